/*
 * Percent-encodes text byte by byte, keeping ASCII characters from a fixed set of characters
 * allowed in URLs (each call can add to or remove from it) and writing every other byte as % and
 * two upper-case hex digits. It also decodes such escapes, rejecting a malformed escape or a
 * result that isValidUtf8 refuses.
 */
#include "platform/foundation/URLEscaping.h"

#include "platform/foundation/NSData.h"

#include <cctype>
#include <cstring>

namespace platform {

namespace {

// The characters that may stand in a URL as they are.
bool legalInURL(unsigned char c)
{
    // The c != 0 test is needed because strchr also finds the string's terminating NUL, which
    // would make byte 0 look legal.
    return std::isalnum(c) || (c != 0 && std::strchr("!#$&'()*+,-./:;=?@_~", c) != nullptr);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool contains(std::string_view set, unsigned char c)
{
    return set.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string addingPercentEscapes(std::string_view text)
{
    return addingPercentEscapes(text, {}, {});
}

std::string addingPercentEscapes(std::string_view text, std::string_view alsoEscape, std::string_view leaveUnescaped)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        // leaveUnescaped wins over alsoEscape, but bytes 0x80 and above are escaped whatever the
        // sets hold, so each byte of a multibyte UTF-8 character is encoded on its own.
        bool keep = c < 0x80 && (contains(leaveUnescaped, c) || (legalInURL(c) && !contains(alsoEscape, c)));
        if (keep) {
            out += ch;
        } else {
            out += '%';
            // e.g. byte 0xC3 picks hex[12] and hex[3], giving "%C3".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> replacingPercentEscapes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape needs two more characters after the %, so a trailing "%4" makes the whole
        // decode fail.
        if (i + 2 >= text.size())
            return std::nullopt;
        int high = hexValue(text[i + 1]);
        int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // e.g. "%2F" gives 2 * 16 + 15 = 47, which is '/'.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    if (!isValidUtf8(out))
        return std::nullopt;
    return out;
}

}  // namespace platform
