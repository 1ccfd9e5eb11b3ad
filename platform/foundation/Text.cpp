/*
 * Implements the UTF-16-unit text operations by converting each UTF-8 input to an ICU
 * UnicodeString, working on its 16-bit indices and converting the result back. Trimming walks
 * whole code points in from each end with a predicate. Ranges are bounds-checked before ICU
 * extracts them. ICU transliterators are built on first use and cached per id under one mutex.
 */
#include "platform/foundation/Text.h"

#include "platform/foundation/IcuText.h"

#include <map>
#include <memory>
#include <mutex>
#include <unicode/translit.h>
#include <unicode/uchar.h>

namespace platform {

namespace {

bool isWhitespace(UChar32 c)
{
    return c == 0x09 || u_charType(c) == U_SPACE_SEPARATOR;
}

bool isWhitespaceOrNewline(UChar32 c)
{
    // 0x09 to 0x0D are tab, LF, VT, FF and CR; 0x85 is NEL.
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85)
        return true;
    auto type = u_charType(c);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

template <typename Predicate>
std::string trim(std::string_view text, Predicate isSpace)
{
    icu::UnicodeString u = toUnicode(text);
    int32_t start = 0, end = u.length();
    // moveIndex32 steps over a surrogate pair as one character, so an emoji is never split.
    while (start < end && isSpace(u.char32At(start)))
        start = u.moveIndex32(start, 1);
    while (end > start) {
        // Stepping back from `end` lands on the start of the previous code point; trimWhitespace("
        // ab\n") gives "ab\n", since a newline is not in its set.
        int32_t previous = u.moveIndex32(end, -1);
        if (!isSpace(u.char32At(previous)))
            break;
        end = previous;
    }
    return toUtf8(u.tempSubStringBetween(start, end));
}

}  // namespace

std::size_t utf16Length(std::string_view text)
{
    return static_cast<std::size_t>(toUnicode(text).length());
}

std::optional<std::string> substringWithRange(std::string_view text, NSRange range)
{
    icu::UnicodeString u = toUnicode(text);
    auto length = static_cast<std::size_t>(u.length());
    // Written as a subtraction so that location + length cannot overflow: for "a😀" (length 3), {1,
    // 2} gives the emoji, {3, 0} gives "" and {4, 0} none.
    if (range.location > length || range.length > length - range.location)
        return std::nullopt;
    return toUtf8(u.tempSubString(static_cast<int32_t>(range.location), static_cast<int32_t>(range.length)));
}

std::optional<std::string> substringFromIndex(std::string_view text, std::size_t index)
{
    std::size_t length = utf16Length(text);
    if (index > length)
        return std::nullopt;
    return substringWithRange(text, {index, length - index});
}

std::optional<std::string> substringToIndex(std::string_view text, std::size_t index)
{
    // An index past the end fails the range check and gives none.
    return substringWithRange(text, {0, index});
}

NSRange rangeOfString(std::string_view text, std::string_view needle)
{
    if (needle.empty())
        return {NSNotFound, 0};
    icu::UnicodeString u = toUnicode(text);
    icu::UnicodeString n = toUnicode(needle);
    int32_t at = u.indexOf(n);
    if (at < 0)
        return {NSNotFound, 0};
    // The length is the needle's in UTF-16 units, not its UTF-8 bytes.
    return {static_cast<std::size_t>(at), static_cast<std::size_t>(n.length())};
}

std::string trimWhitespaceAndNewlines(std::string_view text)
{
    return trim(text, isWhitespaceOrNewline);
}

std::string trimWhitespace(std::string_view text)
{
    return trim(text, isWhitespace);
}

std::optional<std::string> transliterate(std::string_view text, const std::string& transformId)
{
    // Building a transform is costly; each id is built once. ICU transforms are not safe to
    // share between threads, so one lock guards them all.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<icu::Transliterator>> transforms;
    std::lock_guard lock(mutex);
    auto found = transforms.find(transformId);
    if (found == transforms.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance(toUnicode(transformId), UTRANS_FORWARD, status));
        // A failed id is not stored, so each later call with it tries to build it again.
        if (U_FAILURE(status) || !made)
            return std::nullopt;
        found = transforms.emplace(transformId, std::move(made)).first;
    }
    icu::UnicodeString u = toUnicode(text);
    // The lock is still held here, so calls with different ids also wait for each other.
    found->second->transliterate(u);
    return toUtf8(u);
}

bool isAscii(std::string_view text)
{
    // Any byte 0x80 or above belongs to a multi-byte UTF-8 sequence; an empty text counts as
    // ASCII.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

}  // namespace platform
