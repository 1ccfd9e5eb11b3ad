#pragma once
// Percent escapes in URLs, UTF-8 based, with upper-case hexadecimal digits.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The whole-URL escape (stringByAddingPercentEscapesUsingEncoding: with UTF-8): letters,
// digits and !#$&'()*+,-./:;=?@_~ stay; everything else (space, %, ", <, >, [, \, ], ^,
// `, {, |, }, control characters, every byte of a non-ASCII character) becomes %XX.
std::string addingPercentEscapes(std::string_view text);

// The component escape (CFURLCreateStringByAddingPercentEscapes): as above, but the
// characters of `alsoEscape` are escaped too and those of `leaveUnescaped` never are.
std::string addingPercentEscapes(
    std::string_view text, std::string_view alsoEscape, std::string_view leaveUnescaped = {});

// Every %XX replaced by its byte, the result read as UTF-8; none when a "%" is not
// followed by two hexadecimal digits or the bytes are not UTF-8.
std::optional<std::string> replacingPercentEscapes(std::string_view text);

}  // namespace platform
