#pragma once
// Edits of UTF-8 texts by UTF-16 ranges, as text inputs and their delegates count.
#include "platform/graphics/NSRange.h"
#include "platform/graphics/Utf16Index.h"

#include <string>
#include <string_view>

namespace platform {

// The text with `range` (clipped to the text) replaced by `replacement`.
std::string replaceUtf16Range(std::string_view text, NSRange range, std::string_view replacement);
// The range of the last character (a surrogate pair counts as one); empty text: {0, 0}.
NSRange lastCharacterRange(std::string_view text);

}  // namespace platform
