#include "platform/foundation/JsonNesting.h"

#include <cstring>

namespace platform {

namespace {
// Where the string opened at `open` ends: the index of its closing quote, or none when the
// text ends first. Answers are mostly string bytes, so the quote is found with memchr and
// only then checked for the backslashes that escape it (an odd run does).
std::size_t stringEnd(std::string_view text, std::size_t open)
{
    std::size_t from = open + 1;
    for (;;) {
        const void* found = std::memchr(text.data() + from, '"', text.size() - from);
        if (!found)
            return std::string_view::npos;
        const std::size_t quote = std::size_t(static_cast<const char*>(found) - text.data());
        std::size_t run = quote;
        while (run > from && text[run - 1] == '\\')
            --run;
        if ((quote - run) % 2 == 0)
            return quote;
        from = quote + 1;
    }
}
}  // namespace

bool jsonNestingWithin(std::string_view text, int limit)
{
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            i = stringEnd(text, i);
            if (i == std::string_view::npos)
                return true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace platform
