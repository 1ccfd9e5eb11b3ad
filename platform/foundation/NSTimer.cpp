#include "platform/foundation/NSTimer.h"

#include "platform/foundation/Checks.h"

#include <algorithm>

namespace {
// The platform's floor for a repeating interval: a zero interval must not spin.
constexpr double minimumRepeat = 0.0001;
}  // namespace

NSTimer::NSTimer(double interval, std::shared_ptr<void> target, Action action, bool repeats)
    : interval_(std::max(0.0, interval)), target_(std::move(target)), action_(std::move(action)), repeats_(repeats)
{
}

std::shared_ptr<NSTimer> NSTimer::scheduledTimerWithTimeInterval(
    double interval, std::shared_ptr<void> target, Action action, bool repeats)
{
    auto timer = std::make_shared<NSTimer>(interval, std::move(target), std::move(action), repeats);
    timer->schedule();
    return timer;
}

std::shared_ptr<NSTimer> NSTimer::scheduledTimerWithTimeInterval(double interval, Action action, bool repeats)
{
    return scheduledTimerWithTimeInterval(interval, nullptr, std::move(action), repeats);
}

void NSTimer::schedule()
{
    MORAVI_ASSERT_MAIN_THREAD();
    // The run loop's task holds the timer, and so its target, until the timer ends.
    auto self = shared_from_this();
    double repeat = repeats_ ? std::max(interval_, minimumRepeat) : 0;
    id_ = RunLoop::main().addTimer(
        repeats_ ? repeat : interval_, [self] { self->fire(); }, repeat);
}

void NSTimer::fire()
{
    if (!valid_)
        return;
    auto keepAlive = shared_from_this();
    Action action = action_;  // the action may invalidate this timer while it runs
    if (action)
        action(*this);
    if (!repeats_)
        invalidate();
}

void NSTimer::invalidate()
{
    MORAVI_ASSERT_MAIN_THREAD();
    if (!valid_)
        return;
    valid_ = false;
    if (id_)
        RunLoop::main().cancelTimer(id_);
    id_ = 0;
    action_ = nullptr;
    target_.reset();
}
