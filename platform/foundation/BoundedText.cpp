/*
 * Each append counts every byte first, then keeps only what still fits under the limit. With limit
 * 4 and "ab" kept, appending "xyz" keeps "xy" and brings bytes() to 5.
 */
#include "platform/foundation/BoundedText.h"

#include <algorithm>

namespace platform {

void BoundedText::append(std::string_view piece)
{
    bytes_ += piece.size();
    if (!full())
        text_.append(piece.substr(0, limit_ - text_.size()));
}

void BoundedText::append(std::size_t count, char c)
{
    bytes_ += count;
    if (!full())
        text_.append(std::min(count, limit_ - text_.size()), c);
}

}  // namespace platform
