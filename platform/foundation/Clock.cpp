/*
 * SystemClock's time is the system clock's seconds since the epoch, as a double, plus the skipped
 * offset.
 */
#include "platform/foundation/Clock.h"

#include <chrono>

namespace platform {

double SystemClock::now() const
{
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count() + offset_.load();
}

void SystemClock::skip(double seconds)
{
    offset_ = offset_.load() + seconds;
}

}  // namespace platform
