/*
 * Builds dates from epoch seconds or milliseconds and reads "now" from the main run loop's clock,
 * which every current time here, currentEpochMilliseconds included, follows.
 */
#include "platform/foundation/NSDate.h"

#include "platform/foundation/RunLoop.h"

#include <cmath>

NSDate NSDate::date()
{
    return NSDate(RunLoop::main().now());
}

NSDate NSDate::dateWithTimeIntervalSince1970(double seconds)
{
    return NSDate(seconds);
}

NSDate NSDate::dateWithEpochMilliseconds(std::int64_t milliseconds)
{
    return NSDate(static_cast<double>(milliseconds) / 1000.0);
}

std::int64_t NSDate::epochMilliseconds() const
{
    // Rounds to the nearest millisecond. 1234 ms, stored as 1.234 s, may multiply back to a hair
    // below 1234, which truncation would turn into 1233.
    return static_cast<std::int64_t>(std::llround(seconds_ * 1000.0));
}

double NSDate::timeIntervalSinceNow() const
{
    return seconds_ - RunLoop::main().now();
}

namespace platform {
std::int64_t currentEpochMilliseconds()
{
    return NSDate::date().epochMilliseconds();
}
}  // namespace platform
