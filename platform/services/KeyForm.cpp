/*
 * Checks an identifier's exact length and prefix, and that every character after the prefix lies
 * in the alphabet; for example, "wx" with 16 lower hex digits needs exactly 18 characters.
 */
#include "platform/services/KeyForm.h"

namespace platform {

bool hasKeyForm(std::string_view text, std::string_view prefix, std::size_t count, std::string_view alphabet)
{
    return text.size() == prefix.size() + count && text.starts_with(prefix) &&
        text.find_first_not_of(alphabet, prefix.size()) == std::string_view::npos;
}

}  // namespace platform
