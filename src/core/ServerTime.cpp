/*
 * Turns a server time value, a JSON number of any kind or a text holding one, into whole
 * milliseconds since 1970, and turns such milliseconds back into text. epochMilliseconds picks a
 * path by JSON type. Texts go through fromText, which tries an exact integer parse before a
 * floating one. Every fractional path ends in wholeMilliseconds, which drops the fraction and
 * refuses what an int64 cannot hold.
 */
#include "src/core/ServerTime.h"

#include "src/core/Utilities.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/NSDate.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ServerTime {
namespace {

// Within the range of a 64-bit integer, so that the conversion is defined.
std::optional<std::int64_t> wholeMilliseconds(double value)
{
    // As a double this constant rounds to 2^63, so `>=` refuses 2^63 itself while -limit, the
    // smallest int64, stays allowed; 1.5e19 gives none.
    constexpr double limit = 9223372036854775807.0;
    if (!std::isfinite(value) || value >= limit || value < -limit)
        return std::nullopt;
    // The cast truncates toward zero: 1700000000000.9 gives 1700000000000 and -0.5 gives 0.
    return static_cast<std::int64_t>(value);
}

std::optional<std::int64_t> fromText(const std::string& text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    std::int64_t integer = 0;
    // Accepts a leading '-' but no '+' or blanks. An integer text too large for int64 fails here
    // with result_out_of_range and falls through to the double parse, where wholeMilliseconds
    // refuses it.
    auto [integerStop, integerError] = std::from_chars(begin, end, integer);
    if (!text.empty() && integerError == std::errc() && integerStop == end)
        return integer;
    double real = 0;
    auto [realStop, realError] = std::from_chars(begin, end, real);
    if (text.empty() || realError != std::errc() || realStop != end)
        return std::nullopt;
    return wholeMilliseconds(real);
}

}  // namespace

std::optional<std::int64_t> epochMilliseconds(const Json& value)
{
    // Tested before is_number_integer, which in this JSON library is also true for unsigned
    // values; reading one above 2^63-1 as int64 would not keep its value.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return std::int64_t(unsignedValue);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float())
        return wholeMilliseconds(value.get<double>());
    if (value.is_string())
        return fromText(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::string text(std::int64_t milliseconds, const std::string& format)
{
    // 1700000000123 becomes 1700000000.123 seconds.
    return Utilities::getStrForDate(NSDate::dateWithTimeIntervalSince1970(double(milliseconds) / 1000.0), format);
}

}  // namespace ServerTime
