/*
 * Delayed calls become timers on the main run loop. A registry of handles, one per call, lets
 * calls be found and cancelled by their target; ended calls are pruned from it on each new call
 * and after each cancel. The handle holds its target only weakly, while the timer's closure holds
 * it strongly.
 */
#include "platform/foundation/DelayedCall.h"

#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <vector>

namespace {

// Every pending call, for cancelPreviousPerformRequests; pruned of those that ended.
std::vector<std::shared_ptr<DelayedCall>>& pendingCalls()
{
    static std::vector<std::shared_ptr<DelayedCall>> calls;
    return calls;
}

void prune()
{
    auto& calls = pendingCalls();
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                    [](const std::shared_ptr<DelayedCall>& call) { return !call->isPending(); }),
        calls.end());
}

// Targets match by owner rather than by address, so two shared_ptrs of one object match, and the
// comparison still works after the handle's weak target has expired.
bool sameTarget(const std::weak_ptr<void>& a, const std::shared_ptr<void>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

DelayedCall::DelayedCall(std::weak_ptr<void> target, std::uint64_t timer) : target_(std::move(target)), timer_(timer) {}

void DelayedCall::cancel()
{
    RunLoop::main().cancelTimer(timer_);
}

bool DelayedCall::isPending() const
{
    return RunLoop::main().hasTimer(timer_);
}

std::shared_ptr<DelayedCall> performAfterDelay(std::shared_ptr<void> target, double seconds, std::function<void()> call)
{
    prune();
    std::weak_ptr<void> weakTarget = target;
    // The closure's copy of `target` is what keeps the target alive until the timer goes; the
    // handle's weak copy does not.
    auto id = RunLoop::main().addTimer(seconds, [target = std::move(target), call = std::move(call)] {
        if (call)
            call();
    });
    auto handle = std::make_shared<DelayedCall>(weakTarget, id);
    pendingCalls().push_back(handle);
    return handle;
}

void cancelPreviousPerformRequests(const std::shared_ptr<void>& target)
{
    // A null target matches nothing, so calls made with no target cannot be cancelled here.
    if (!target)
        return;
    // Matches are gathered first and cancelled afterwards, so the registry is not changed while it
    // is being searched.
    std::vector<std::shared_ptr<DelayedCall>> matching;
    for (auto& call : pendingCalls())
        if (sameTarget(call->target(), target))
            matching.push_back(call);
    for (auto& call : matching)
        call->cancel();
    prune();
}
