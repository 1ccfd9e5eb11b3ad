/*
 * Turns a tel URL into a number, records every dial attempt with the outside apps, and keeps the
 * accepted numbers in the reset-aware service state.
 */
#include "platform/services/Telephone.h"

#include "platform/services/OutgoingLog.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/ServiceState.h"
#include "platform/services/UrlQuery.h"

#include <algorithm>
#include <cctype>

namespace {

struct PhoneState {
    std::vector<std::string> calls;
};

PhoneState& phoneState()
{
    return platform::serviceState<PhoneState>();
}

// The number of "tel:123", "tel://123" or "telprompt:123"; empty for anything else.
std::string numberOf(const std::string& url)
{
    std::string rest;
    // The scheme match ignores case; a URL with neither scheme leaves rest empty, which then fails
    // the digit check below.
    for (const char* scheme : {"telprompt:", "tel:"}) {
        std::string prefix = scheme;
        if (url.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            rest = url.substr(prefix.size());
            break;
        }
    }
    if (rest.rfind("//", 0) == 0)
        rest = rest.substr(2);
    auto number = platform::percentUnescape(rest).value_or("");
    const bool wellFormed =
        std::any_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }) &&
        std::all_of(number.begin(), number.end(),
            [](unsigned char c) { return std::isdigit(c) || c == '+' || c == '-' || c == ' '; });
    return wellFormed ? number : std::string{};
}

}  // namespace

bool Telephone::dial(const std::string& url)
{
    std::string number = numberOf(url);
    // The attempt is recorded even when the number is rejected.
    OutsideApps::record("phone", "dial", {{"url", url}, {"number", number}});
    if (number.empty())
        return false;
    // The stored number is the unescaped one, so calls() lists "+86 123" rather than the URL's
    // escaped text.
    phoneState().calls.push_back(number);
    OutgoingLog::dial(number);
    return true;
}

const std::vector<std::string>& Telephone::calls()
{
    return phoneState().calls;
}
