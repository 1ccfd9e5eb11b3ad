/*
 * Decides whether the caret shows from the time since the focus changed or a key was typed.
 */
#include "platform/host/CaretBlink.h"

#include <cmath>

namespace platform {

bool CaretBlink::shown(const void* focus, double now)
{
    if (focus != focus_) {
        focus_ = focus;
        start_ = now;
    }
    if (!focus_)
        return true;
    // A clock set back shows the caret.
    return now < start_ || std::fmod(now - start_, 2 * halfPeriod) < halfPeriod;
}

double CaretBlink::secondsUntilChange(double now) const
{
    if (!focus_)
        return std::numeric_limits<double>::infinity();
    if (now < start_)
        return halfPeriod;
    // At 1.2 seconds since the start, fmod gives 0.2, so the caret flips in 0.3 seconds.
    return halfPeriod - std::fmod(now - start_, halfPeriod);
}

}  // namespace platform
