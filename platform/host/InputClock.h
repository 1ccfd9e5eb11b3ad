#pragma once
// The window's clock: another clock's time (the real one), except while an input event
// is handled, when it reads the moment the event happened. So a finger's speed is taken
// between the moments it moved, not between the moments its events were read (a frame
// may have been drawing meanwhile).
#include "platform/foundation/Clock.h"

#include <memory>

namespace platform {

class InputClock : public Clock {
public:
    explicit InputClock(std::shared_ptr<Clock> base) : base_(std::move(base)) {}

    double now() const override;
    void skip(double seconds) override { base_->skip(seconds); }
    bool followsRealTime() const override { return base_->followsRealTime(); }
    // The base clock's time, event or not.
    double realNow() const { return base_->now(); }

    // Reads `time` until the guard goes: never later than the real time, nor earlier than
    // the event handled before.
    class EventTime {
    public:
        EventTime(InputClock& clock, double time);
        ~EventTime();
        EventTime(const EventTime&) = delete;
        EventTime& operator=(const EventTime&) = delete;

    private:
        InputClock& clock_;
    };

private:
    std::shared_ptr<Clock> base_;
    bool pinned_ = false;
    double eventTime_ = 0;  // the last event's, kept so that times never go back
};

}  // namespace platform
