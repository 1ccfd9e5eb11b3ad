/*
 * Each list request reads the log-in flag and the stored device identifier at the moment it is
 * built, so a screen that asks again after a log-in or log-out gets the fitting code and path.
 * ticketIdentifier turns the three ways a ticket's "id" can arrive into one integer. deletePath
 * builds on it, so a delete request is made only for an identifier it can write.
 */
#include "src/catalogue/tickets/TicketRequests.h"

#include "src/core/Keys.h"
#include "src/core/MessageAnswer.h"
#include "src/core/Records.h"
#include "src/core/RecordsAddresses.h"
#include "src/core/RequestCatalogue.h"
#include "src/core/WyConfig.h"

#include "platform/foundation/NSUserDefaults.h"

#include <charconv>
#include <cmath>

namespace TicketRequests {
namespace {

std::optional<std::int64_t> integerFromText(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes an optional "-" but no "+" or spaces. A value beyond 64 bits sets an error,
    // and a stop before the end rejects trailing characters, so "42" gives 42 and "42a" gives
    // none.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Doubles hold every integer exactly up to 2^53.
constexpr double kLargestExactInteger = 9007199254740992.0;

}  // namespace

bool isLoggedIn()
{
    return WyConfig::currentConfig().isLogin().value_or(false);
}

std::string deviceIdentifier()
{
    return NSUserDefaults::standardUserDefaults().stringForKey(DefaultsKey::uduuid).value_or("");
}

ListRequest usableTickets()
{
    return {kRequestUsablePrizes, Records::usablePrizesPath(isLoggedIn(), deviceIdentifier())};
}

ListRequest unusableTickets()
{
    // Read once, so the code and the path agree even if the log-in state changes between the two
    // calls.
    const bool loggedIn = isLoggedIn();
    return {Records::unusablePrizesCode(loggedIn), Records::unusablePrizesPath(loggedIn, deviceIdentifier())};
}

Json ticketsOf(const ServiceAnswer& answer)
{
    return Records::contentList(answer.value());
}

std::optional<std::int64_t> ticketIdentifier(const Json& ticket)
{
    const Json& id = Records::field(ticket, "id");
    if (id.is_number_integer()) {
        // A value above INT64_MAX would wrap when read as a signed integer.
        if (id.is_number_unsigned() && id.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
            return std::nullopt;
        return id.get<std::int64_t>();
    }
    if (id.is_number_float()) {
        const double value = id.get<double>();
        // 12.0 gives 12; 12.5, or a magnitude past 2^53, gives none.
        if (std::trunc(value) != value || std::fabs(value) > kLargestExactInteger)
            return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (id.is_string())
        return integerFromText(id.get<std::string>());
    return std::nullopt;
}

std::optional<std::string> deletePath(const Json& ticket)
{
    std::optional<std::int64_t> id = ticketIdentifier(ticket);
    if (!id)
        return std::nullopt;
    std::string path = Records::requestPath(kRequestPrizeDelete, {*id});
    if (path.empty())
        return std::nullopt;
    return path;
}

std::optional<std::string> refusalOf(const ServiceAnswer& answer)
{
    const MessageAnswer read = MessageAnswer::of(true, answer);
    if (!read.isRefused())
        return std::nullopt;
    return read.refusal();
}

}  // namespace TicketRequests
