/*
 * Reads the base clock, except while an EventTime guard pins it to an event's moment; the pin
 * lifts when the guard goes.
 */
#include "platform/host/InputClock.h"

#include <algorithm>

namespace platform {

double InputClock::now() const
{
    return pinned_ ? eventTime_ : base_->now();
}

InputClock::EventTime::EventTime(InputClock& clock, double time) : clock_(clock)
{
    // Take a last event at 5.0 and a base clock at 6.0: a time of 7.0 reads as 6.0, and 4.0 reads
    // as 5.0.
    clock.eventTime_ = std::max(clock.eventTime_, std::min(time, clock.base_->now()));
    clock.pinned_ = true;
}

InputClock::EventTime::~EventTime()
{
    clock_.pinned_ = false;
}

}  // namespace platform
