#pragma once
// The forms of the outside services' identifiers and keys ("wx" and 16 hexadecimal digits,
// 10 digits, ...), checked when the application registers them at every launch. A plain
// character check: std::regex would build a matcher (with the stream and collation code
// of the standard library behind it) to read a few bytes once.
#include <cstddef>
#include <string_view>

namespace platform {

inline constexpr std::string_view decimalDigits = "0123456789";
inline constexpr std::string_view lowerHexDigits = "0123456789abcdef";

// Whether `text` is `prefix` followed by exactly `count` characters of `alphabet`.
bool hasKeyForm(std::string_view text, std::string_view prefix, std::size_t count, std::string_view alphabet);

}  // namespace platform
