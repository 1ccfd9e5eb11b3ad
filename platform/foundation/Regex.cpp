/*
 * Wraps ICU's RegexMatcher with no flags. Each call converts the UTF-8 text to a UnicodeString,
 * builds a matcher over it, and finds, matches or replaces. An invalid pattern is logged once per
 * call and yields no match or none. Positions are UTF-16 units because ICU strings are UTF-16.
 */
#include "platform/foundation/Regex.h"

#include "platform/foundation/IcuText.h"
#include "platform/foundation/Log.h"

#include <memory>
#include <unicode/regex.h>

namespace platform {

namespace {

// The matcher refers to `input` without copying it, so every caller keeps its UnicodeString alive
// in a local for as long as the matcher lives.
std::unique_ptr<icu::RegexMatcher> matcherFor(std::string_view pattern, const icu::UnicodeString& input)
{
    UErrorCode status = U_ZERO_ERROR;
    auto matcher = std::make_unique<icu::RegexMatcher>(toUnicode(pattern), input, 0, status);
    if (U_FAILURE(status)) {
        NSLog("invalid regular expression \"%@\": %@", std::string(pattern), u_errorName(status));
        return nullptr;
    }
    return matcher;
}

}  // namespace

NSRange rangeOfRegex(std::string_view text, std::string_view pattern)
{
    icu::UnicodeString input = toUnicode(text);
    auto matcher = matcherFor(pattern, input);
    UErrorCode status = U_ZERO_ERROR;
    if (!matcher || !matcher->find(status) || U_FAILURE(status))
        return {NSNotFound, 0};
    // Offsets are in UTF-16 units. For example, in "😀a" the pattern "a" gives {2, 1}, because the
    // emoji takes two units.
    int32_t start = matcher->start(status);
    int32_t end = matcher->end(status);
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)};
}

bool regexFound(std::string_view text, std::string_view pattern)
{
    return rangeOfRegex(text, pattern).location != NSNotFound;
}

bool regexMatchesWhole(std::string_view text, std::string_view pattern)
{
    icu::UnicodeString input = toUnicode(text);
    auto matcher = matcherFor(pattern, input);
    UErrorCode status = U_ZERO_ERROR;
    // `matches` requires the pattern to cover the entire input, unlike `find` in `rangeOfRegex`.
    return matcher && matcher->matches(status) && U_SUCCESS(status);
}

std::optional<std::string> replaceRegex(std::string_view text, std::string_view pattern, std::string_view replacement)
{
    icu::UnicodeString input = toUnicode(text);
    auto matcher = matcherFor(pattern, input);
    if (!matcher)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // ICU expands "$1" and similar group references. An error such as a reference to a missing
    // group gives none.
    icu::UnicodeString out = matcher->replaceAll(toUnicode(replacement), status);
    if (U_FAILURE(status))
        return std::nullopt;
    return toUtf8(out);
}

}  // namespace platform
