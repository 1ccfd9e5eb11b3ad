/*
 * Copies UTF-8 text with each invalid byte replaced by U+FFFD, and records for every UTF-16 unit
 * the byte offset in that copy where its character starts. utf16Length counts the same units
 * without building anything. Both step through the text with decode, so a bad byte counts as one
 * unit in each.
 */
#include "platform/graphics/Utf16Index.h"

#include <algorithm>

namespace platform::gfx {
namespace {

// Decodes one code point at `i`; returns its byte length, or 0 for an invalid sequence.
std::size_t decode(std::string_view s, std::size_t i, char32_t& out)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    std::size_t length;
    char32_t cp;
    if (b0 < 0x80) {
        out = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // The least code point each length may encode rejects overlong forms: C0 80 decodes to 0,
    // which is below 0x80, so it is invalid.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    out = cp;
    return length;
}

}  // namespace

std::size_t Utf16Index::byteOffset(std::size_t utf16Index) const
{
    return byteOffsets[std::min(utf16Index, length())];
}

Utf16Index indexUtf16(std::string_view text)
{
    Utf16Index index;
    index.utf8.reserve(text.size());
    index.byteOffsets.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = index.utf8.size();
        char32_t cp = 0;
        std::size_t n = decode(text, i, cp);
        if (n == 0) {
            // The offsets refer to this copy, not to the input: one bad byte becomes three bytes
            // here but still one UTF-16 unit.
            index.utf8 += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no character
            n = 1;
        } else {
            index.utf8.append(text.substr(i, n));
        }
        index.byteOffsets.push_back(start);
        // For "a" then U+1F600 the offsets are 0, 1, 1 and the end 5, so length() is 3.
        if (cp >= 0x10000)
            index.byteOffsets.push_back(start);  // the low surrogate starts no character of its own
        i += n;
    }
    index.byteOffsets.push_back(index.utf8.size());
    return index;
}

std::size_t utf16Length(std::string_view text)
{
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t n = decode(text, i, cp);
        length += (n != 0 && cp >= 0x10000) ? 2 : 1;
        i += n == 0 ? 1 : n;
    }
    return length;
}

}  // namespace platform::gfx
