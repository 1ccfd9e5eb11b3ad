#pragma once
// How deeply a JSON text's arrays and objects nest, measured on the text. The parser
// builds any depth, but copying, comparing and writing a value recurse once per level:
// an answer nested some thousand levels deep would overflow the stack there, far from
// where it came in. Such a text is refused when read.
#include <string_view>

namespace platform {

// The deepest nesting any JSON text we read may have.
constexpr int maxJsonNesting = 512;

// True when no array or object of `text` lies more than `limit` containers deep (the
// outermost counts as 1). Brackets inside strings do not count; a malformed text is
// measured as far as it goes, its other faults left to the parser.
bool jsonNestingWithin(std::string_view text, int limit);

}  // namespace platform
