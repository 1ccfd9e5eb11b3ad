/*
 * Tests NSTimer and the performAfterDelay helpers on the fixture's run loop, whose manual clock
 * moves forward with advance(). One-shot and repeating timers fire at their interval and become
 * invalid when done or when invalidated. Scheduled timers and their targets stay alive until
 * invalidation. Delayed calls keep their target alive until they run or are cancelled.
 */
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/DelayedCall.h"
#include "tests/support/PlatformTest.h"

#include <memory>
#include <vector>

using NSTimerTest = PlatformTest;

TEST_F(NSTimerTest, OneShotTimerFiresOnceAtItsTimeAndThenIsInvalid)
{
    int fired = 0;
    auto timer = NSTimer::scheduledTimerWithTimeInterval(
        6.0, [&](NSTimer&) { ++fired; }, false);
    // 5.9 s is just short of the 6 s interval, so nothing fires yet; the next 0.1 s reaches it
    // exactly.
    advance(5.9);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer->isValid());
    advance(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
    advance(60);
    EXPECT_EQ(fired, 1);
}

TEST_F(NSTimerTest, RepeatingTimerFiresEveryIntervalUntilInvalidatedFromItsOwnAction)
{
    std::vector<double> times;
    double start = clock->now();
    auto timer = NSTimer::scheduledTimerWithTimeInterval(
        5.0,
        [&](NSTimer& t) {
            times.push_back(clock->now() - start);
            if (times.size() == 3)
                t.invalidate();
        },
        true);
    advance(100);
    // A 100 s advance would give twenty firings at 5 s, but invalidating inside the third action
    // stops them at 5, 10 and 15.
    EXPECT_EQ(times, (std::vector<double>{5, 10, 15}));
    EXPECT_FALSE(timer->isValid());
}

TEST_F(NSTimerTest, TimerKeepsItsTargetUntilInvalidated)
{
    auto target = std::make_shared<int>(1);
    std::weak_ptr<int> watch = target;
    auto timer = NSTimer::scheduledTimerWithTimeInterval(
        5.0, target, [](NSTimer&) {}, true);
    target.reset();
    advance(20);
    EXPECT_FALSE(watch.expired()) << "a repeating timer holds its target while it is valid";
    timer->invalidate();
    // Invalidation drops the timer's hold on the target, and the test's own reference is already
    // gone, so the int is freed.
    EXPECT_TRUE(watch.expired());
}

TEST_F(NSTimerTest, ScheduledTimerLivesOnWithoutTheCallerHoldingIt)
{
    int fired = 0;
    // The returned timer is discarded, yet it fires at 1, 2 and 3 s, so the run loop itself holds
    // scheduled timers.
    NSTimer::scheduledTimerWithTimeInterval(
        1.0, [&](NSTimer&) { ++fired; }, true);
    advance(3);
    EXPECT_EQ(fired, 3);
}

TEST_F(NSTimerTest, DelayedCallRunsOnceAfterTheDelayKeepingItsTargetAliveUntilThen)
{
    auto screen = std::make_shared<int>(0);
    std::weak_ptr<int> watch = screen;
    // The lambda holds only a weak pointer, so after screen is reset only the delayed call's
    // target keeps the int alive.
    performAfterDelay(screen, 3.0, [watch] { *watch.lock() += 1; });
    screen.reset();
    advance(2.9);
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(*watch.lock(), 0);
    // held is taken before the call runs so that the incremented value can still be read once the
    // run loop lets go.
    std::shared_ptr<int> held = watch.lock();
    advance(0.1);
    EXPECT_EQ(*held, 1);
    held.reset();
    EXPECT_TRUE(watch.expired()) << "the run loop lets go of the target once the call has run";
}

TEST_F(NSTimerTest, CancelledDelayedCallNeverRunsAndReleasesItsTarget)
{
    auto target = std::make_shared<int>(0);
    std::weak_ptr<int> watch = target;
    int runs = 0;
    auto call = performAfterDelay(target, 1.0, [&] { ++runs; });
    target.reset();
    // cancel releases the target at once, without waiting for the due time.
    EXPECT_TRUE(call->isPending());
    call->cancel();
    EXPECT_FALSE(call->isPending());
    EXPECT_TRUE(watch.expired());
    advance(5);
    EXPECT_EQ(runs, 0);
}

TEST_F(NSTimerTest, CancelPreviousPerformRequestsCancelsOnlyThatTargetsCalls)
{
    auto a = std::make_shared<int>(0);
    auto b = std::make_shared<int>(0);
    std::vector<std::string> ran;
    performAfterDelay(a, 1.0, [&] { ran.push_back("a1"); });
    performAfterDelay(b, 1.0, [&] { ran.push_back("b"); });
    performAfterDelay(a, 2.0, [&] { ran.push_back("a2"); });
    // Only a's two calls are removed; b's call at 1 s still runs.
    cancelPreviousPerformRequests(a);
    advance(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"b"}));
}
