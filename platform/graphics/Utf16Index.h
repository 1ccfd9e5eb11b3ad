#pragma once
// Maps a UTF-8 text onto the UTF-16 indices the platform counts text ranges in, so that
// attribute ranges can become Pango byte offsets (CJK: 3 bytes, 1 unit; emoji: 4 bytes,
// 2 units).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gfx {

struct Utf16Index {
    std::string utf8;                      // the text as valid UTF-8 (bad bytes became U+FFFD)
    std::vector<std::size_t> byteOffsets;  // UTF-16 index -> byte offset in utf8; one past the end too

    std::size_t length() const { return byteOffsets.size() - 1; }
    // The byte offset of a UTF-16 index, clamped to the text; an index inside a surrogate
    // pair gives the start of its character.
    std::size_t byteOffset(std::size_t utf16Index) const;
};

Utf16Index indexUtf16(std::string_view text);
std::size_t utf16Length(std::string_view text);

}  // namespace platform::gfx
