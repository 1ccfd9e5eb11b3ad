#pragma once
// Delayed calls on the main run loop (performSelector:withObject:afterDelay: and
// cancelPreviousPerformRequestsWithTarget:). The pending call holds its target until it
// has run or is cancelled.
#include <cstdint>
#include <functional>
#include <memory>

class DelayedCall {
public:
    // Stops the call if it has not run yet and lets go of its target.
    void cancel();
    bool isPending() const;

    DelayedCall(std::weak_ptr<void> target, std::uint64_t timer);
    const std::weak_ptr<void>& target() const { return target_; }

private:
    std::weak_ptr<void> target_;
    std::uint64_t timer_;
};

// Runs `call` on the main run loop `seconds` from now, keeping `target` alive until then.
std::shared_ptr<DelayedCall> performAfterDelay(
    std::shared_ptr<void> target, double seconds, std::function<void()> call);

// Cancels every pending delayed call made with `target`.
void cancelPreviousPerformRequests(const std::shared_ptr<void>& target);
