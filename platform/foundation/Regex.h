#pragma once
// Regular expressions in ICU's syntax, without flags, as NSRegularExpression and
// NSPredicate ("SELF MATCHES %@") use them. An invalid pattern matches nothing (and is
// logged); it never throws.
#include "platform/foundation/Text.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The first match anywhere in the text (UTF-16 units); {NSNotFound, 0} for none.
NSRange rangeOfRegex(std::string_view text, std::string_view pattern);
// Whether the pattern matches somewhere in the text.
bool regexFound(std::string_view text, std::string_view pattern);
// Whether the pattern matches the whole text (NSPredicate "SELF MATCHES").
bool regexMatchesWhole(std::string_view text, std::string_view pattern);
// Every match replaced by `replacement` ("$1" names a group); none for an invalid pattern.
std::optional<std::string> replaceRegex(std::string_view text, std::string_view pattern, std::string_view replacement);

}  // namespace platform
