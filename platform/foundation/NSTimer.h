#pragma once
// Timers on the main run loop (NSTimer). A scheduled timer is held by the run loop until
// it is invalidated (a one-shot timer invalidates itself after firing); the timer holds
// its target and action, so the target lives at least as long as the timer is valid.
#include "platform/foundation/RunLoop.h"

#include <functional>
#include <memory>

class NSTimer : public std::enable_shared_from_this<NSTimer> {
public:
    using Action = std::function<void(NSTimer&)>;

    // Fires `action` after `interval` seconds; with `repeats`, again every `interval`
    // seconds until invalidated. `target` (may be null) is kept alive while the timer is valid.
    static std::shared_ptr<NSTimer> scheduledTimerWithTimeInterval(
        double interval, std::shared_ptr<void> target, Action action, bool repeats);
    static std::shared_ptr<NSTimer> scheduledTimerWithTimeInterval(double interval, Action action, bool repeats);

    // Stops the timer for good and lets go of its target and action.
    void invalidate();
    bool isValid() const { return valid_; }
    double timeInterval() const { return interval_; }
    // Runs the action now, outside the schedule; a one-shot timer is then invalidated.
    void fire();

    NSTimer(double interval, std::shared_ptr<void> target, Action action, bool repeats);

private:
    void schedule();

    double interval_;
    std::shared_ptr<void> target_;
    Action action_;
    bool repeats_;
    bool valid_ = true;
    RunLoop::TimerId id_ = 0;
};
