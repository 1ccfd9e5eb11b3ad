#include "platform/foundation/NSURL.h"

#include "platform/foundation/URLEscaping.h"

#include <cctype>
#include <cstring>

namespace {

bool isHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Characters a URL may hold as they are; "%" and "#" are checked on their own, "[" and
// "]" only stand around an IPv6 host.
bool plainCharacter(char ch)
{
    auto c = static_cast<unsigned char>(ch);
    // The nonzero test matters because strchr matches the string's own terminator when given a
    // zero character.
    return c < 0x80 && (std::isalnum(c) || (c && std::strchr("!$&'()*+,-./:;=?@_~", c)));
}

bool validCharacters(std::string_view text, std::size_t authorityEnd)
{
    bool fragment = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both hexadecimal digits must lie inside the text: in "a%4" at i = 1, i + 2 equals
            // the size, so the text fails.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))
                return false;
            i += 2;
        } else if (c == '#') {
            if (fragment)
                return false;
            fragment = true;
        } else if (c == '[' || c == ']') {
            // With no "//" authority, authorityEnd is 0, so any bracket fails.
            if (i >= authorityEnd)
                return false;
        } else if (!plainCharacter(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<NSURL> NSURL::URLWithString(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    NSURL url;
    url.text_ = std::string(text);
    std::string_view rest = text;

    // scheme ":" — letters first, then letters, digits, "+", "-", "."
    std::size_t colon = rest.find(':');
    // The text before the first ":" is a scheme only if it starts with a letter and has only
    // scheme characters. Otherwise, as in "1x:y" or ":foo", no scheme is taken and the colon stays
    // in the path.
    if (colon != std::string_view::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        bool schemeLike = true;
        for (std::size_t i = 0; i < colon; ++i) {
            auto c = static_cast<unsigned char>(rest[i]);
            schemeLike = schemeLike && (std::isalnum(c) || c == '+' || c == '-' || c == '.');
        }
        if (schemeLike) {
            url.scheme_ = std::string(rest.substr(0, colon));
            rest.remove_prefix(colon + 1);
        }
    }

    // The fragment is cut first, so a "?" after "#" stays in the fragment: "a?b#c?d" gives query
    // "b" and fragment "c?d".
    std::size_t fragmentAt = rest.find('#');
    if (fragmentAt != std::string_view::npos) {
        url.fragment_ = std::string(rest.substr(fragmentAt + 1));
        rest = rest.substr(0, fragmentAt);
    }
    std::size_t queryAt = rest.find('?');
    if (queryAt != std::string_view::npos) {
        url.query_ = std::string(rest.substr(queryAt + 1));
        rest = rest.substr(0, queryAt);
    }

    std::size_t authorityEnd = 0;  // in `text`: where "[" and "]" stop being allowed
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        // The authority runs from "//" to the next "/"; with no "/" the path is empty.
        std::size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        // The offset is measured in the full text because validCharacters scans the full text,
        // scheme and "//" included.
        authorityEnd = static_cast<std::size_t>(authority.data() + authority.size() - text.data());
        // Everything up to the last "@" is user information and is left out of the host.
        if (auto at = authority.rfind('@'); at != std::string_view::npos)
            authority.remove_prefix(at + 1);
        std::size_t portColon = authority.rfind(':');
        // A "]" after the last colon means that colon is inside an IPv6 literal: "[::1]" keeps its
        // colons, while "[::1]:80" splits at the last one.
        if (portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
            std::string_view port = authority.substr(portColon + 1);
            authority = authority.substr(0, portColon);
            // An empty port, as in "host:", leaves the port unset but still trims the colon from
            // the host.
            if (!port.empty()) {
                // At most five digits keeps the value within int range; 99999 is accepted.
                if (port.size() > 5)
                    return std::nullopt;
                int value = 0;
                for (char c : port) {
                    if (!std::isdigit(static_cast<unsigned char>(c)))
                        return std::nullopt;
                    value = value * 10 + (c - '0');
                }
                url.port_ = value;
            }
        }
        url.host_ = std::string(authority);
    }
    url.path_ = std::string(rest);

    // The check runs over the whole original text, so a bad character in any part fails the URL
    // even after it has been split up.
    if (!validCharacters(text, authorityEnd))
        return std::nullopt;
    return url;
}

NSURL NSURL::fileURLWithPath(std::string_view path)
{
    // Escaped paths always make a valid URL.
    return *URLWithString("file://" + platform::addingPercentEscapes(path, "#?;"));
}
