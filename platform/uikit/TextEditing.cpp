/*
 * Maps UTF-16 positions, as text inputs count them, onto UTF-8 byte offsets through a Utf16Index,
 * either to splice in a replacement or to find the last character.
 */
#include "platform/uikit/TextEditing.h"

#include <algorithm>

namespace platform {

std::string replaceUtf16Range(std::string_view text, NSRange range, std::string_view replacement)
{
    gfx::Utf16Index index = gfx::indexUtf16(text);
    // Clamping both ends turns a location or length that runs past the text into a cut at the
    // text's end.
    std::size_t start = std::min(range.location, index.length());
    std::size_t end = std::min(start + range.length, index.length());
    std::size_t from = index.byteOffset(start), to = index.byteOffset(end);
    return index.utf8.substr(0, from) + std::string(replacement) + index.utf8.substr(to);
}

NSRange lastCharacterRange(std::string_view text)
{
    gfx::Utf16Index index = gfx::indexUtf16(text);
    std::size_t n = index.length();
    if (n == 0)
        return {0, 0};
    // Both units of a surrogate pair map to the same byte offset.
    std::size_t start = n - 1;
    // For "a" followed by one emoji, n is 3 and units 1 and 2 share an offset, so the result is
    // {1, 2}.
    if (start > 0 && index.byteOffsets[start] == index.byteOffsets[start - 1])
        --start;
    return {start, n - start};
}

}  // namespace platform
