#pragma once
// Text operations with the platform string's semantics: lengths, positions and ranges
// count UTF-16 code units (so a Chinese character is 1 and an emoji 2), white space is
// Unicode white space. Texts are UTF-8 std::strings.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

struct NSRange {
    std::size_t location = 0;
    std::size_t length = 0;
    bool operator==(const NSRange&) const = default;
};
inline constexpr std::size_t NSNotFound = static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max());
inline NSRange NSMakeRange(std::size_t location, std::size_t length)
{
    return {location, length};
}

namespace platform {

// The length in UTF-16 code units.
std::size_t utf16Length(std::string_view text);
// The part of the text in `range` (UTF-16 units); none when the range reaches past the end.
// A range that cuts a surrogate pair keeps the half as U+FFFD.
std::optional<std::string> substringWithRange(std::string_view text, NSRange range);
std::optional<std::string> substringFromIndex(std::string_view text, std::size_t index);
std::optional<std::string> substringToIndex(std::string_view text, std::size_t index);
// Where `needle` first occurs, in UTF-16 units; {NSNotFound, 0} when nowhere or empty.
NSRange rangeOfString(std::string_view text, std::string_view needle);

// Without white space and line breaks (Unicode: Z categories, tab, CR, LF, VT, FF, U+0085)
// at both ends.
std::string trimWhitespaceAndNewlines(std::string_view text);
// Without white space (Zs and tab, not line breaks) at both ends.
std::string trimWhitespace(std::string_view text);

// The text transformed by an ICU transform ("Any-Latin; Latin-ASCII; [:^ASCII:] Remove");
// none when the transform id is not valid.
std::optional<std::string> transliterate(std::string_view text, const std::string& transformId);
// Whether the text is pure ASCII (convertible to ASCII without loss).
bool isAscii(std::string_view text);

}  // namespace platform
