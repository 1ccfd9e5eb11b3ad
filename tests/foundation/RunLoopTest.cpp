/*
 * Tests the main RunLoop, driven by a manual clock. It covers timers ordered by due time, tasks
 * posted from any thread, idle observers, sleep watches that add descriptors to the poll, and a
 * source that run() waits on. advance() fires whatever falls due as the clock moves. runUntilIdle
 * returns false if external work begun with beginExternalWork has not ended within its time limit.
 */
#include "tests/support/PlatformTest.h"

#include <atomic>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using RunLoopTest = PlatformTest;

TEST_F(RunLoopTest, TimersFireInTimeOrderAsTheClockAdvances)
{
    std::vector<std::string> fired;
    // The timers are added out of order but fire by due time; the cancelled one at 2 s never
    // fires.
    loop().addTimer(5, [&] { fired.push_back("five"); });
    loop().addTimer(1, [&] { fired.push_back("one"); });
    auto cancelled = loop().addTimer(2, [&] { fired.push_back("cancelled"); });
    loop().cancelTimer(cancelled);

    advance(4.9);
    EXPECT_EQ(fired, (std::vector<std::string>{"one"}));
    advance(0.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"one", "five"}));
}

TEST_F(RunLoopTest, RepeatingTimerFiresEachIntervalUntilInvalidated)
{
    int count = 0;
    // id is declared first so that the repeating callback can capture it by reference and cancel
    // its own timer.
    RunLoop::TimerId id = 0;
    id = loop().addTimer(
        1,
        [&] {
            if (++count == 3)
                loop().cancelTimer(id);
        },
        1);
    advance(10);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(loop().hasTimer(id));
}

TEST_F(RunLoopTest, ALongAdvanceStepsThroughItsFirstSpanAndSleepsThroughTheRest)
{
    // Stepping through every firing of a long advance would take as long as the advance;
    // a timer that fires far too often cancels itself so that such a loop ends and fails.
    const int tooMany = 10 * int(RunLoop::steppedSpan);
    // 1e9 is a long jump; 1e308 is near the largest double, so it also tests the end-time
    // arithmetic at that size.
    for (double seconds : {1e9, 1e308}) {
        SCOPED_TRACE(seconds);
        // Resetting the clock each round makes the expected end time 1'800'000'000 plus the
        // advance.
        clock->set(1'800'000'000.0);
        int ticks = 0;
        RunLoop::TimerId ticker = 0;
        ticker = loop().addTimer(
            1,
            [&] {
                if (++ticks == tooMany)
                    loop().cancelTimer(ticker);
            },
            1);
        double firedAt = 0;
        // This timer falls due two days in, inside the part that is slept through, yet it must
        // still fire.
        loop().addTimer(2 * 86400, [&] { firedAt = loop().now(); });

        advance(seconds);

        EXPECT_EQ(ticks, int(RunLoop::steppedSpan) + 1);  // each second of the span, then once after the sleep
        EXPECT_EQ(firedAt, loop().now());                 // the timer due in the sleep fires at its end
        EXPECT_EQ(loop().now(), 1'800'000'000.0 + seconds);
        loop().cancelTimer(ticker);
    }
}

TEST_F(RunLoopTest, TimerKeepsWhatItCapturedAliveUntilItFires)
{
    auto target = std::make_shared<int>(7);
    std::weak_ptr<int> watch = target;
    loop().addTimer(2, [target] { (void)target; });
    target.reset();
    EXPECT_FALSE(watch.expired());
    advance(2);
    // The timer releases its callback after its single firing, which frees the captured
    // shared_ptr.
    EXPECT_TRUE(watch.expired());
}

TEST_F(RunLoopTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadBeforeIdle)
{
    std::atomic<bool> ranOnMain{false};
    // External work begins before the thread starts, so runUntilIdle cannot find the loop idle and
    // return before the post arrives.
    loop().beginExternalWork();
    std::thread worker([&] {
        loop().post([&] { ranOnMain = loop().isMainThread(); });
        // Ending the work after posting means the loop can go idle only once the task is queued.
        loop().endExternalWork();
    });
    EXPECT_TRUE(loop().runUntilIdle(5));
    worker.join();
    EXPECT_TRUE(ranOnMain);
}

namespace {

// A sleep watch on a pipe: its descriptor turns readable when another thread writes.
class PipeSource : public RunLoop::SleepWatch {
public:
    PipeSource()
    {
        // ends_[0] is the read end and ends_[1] the write end.
        if (::pipe(ends_) != 0)
            throw std::runtime_error("no pipe");
        // Registering here and removing in the destructor ties the watch to the object's lifetime.
        RunLoop::main().addSleepWatch(this);
    }
    ~PipeSource() override
    {
        RunLoop::main().removeSleepWatch(this);
        ::close(ends_[0]);
        ::close(ends_[1]);
    }
    void write() { ASSERT_EQ(::write(ends_[1], "x", 1), 1); }

    std::vector<bool> wakes;  // `ready` of each wake-up
    bool allOnMain = true;
    std::function<void()> onReady;

private:
    void prepareToSleep(std::vector<pollfd>& polled) override { polled.push_back({ends_[0], POLLIN, 0}); }
    void wokeUp(std::span<const pollfd> polled) override
    {
        // A wake with ready false is recorded when the loop woke while the pipe held no data.
        bool ready = (polled[0].revents & POLLIN) != 0;
        allOnMain = allOnMain && RunLoop::main().isMainThread();
        wakes.push_back(ready);
        if (ready) {
            char byte;
            // Reading the byte empties the pipe, so the next poll does not report it ready again.
            ASSERT_EQ(::read(ends_[0], &byte, 1), 1);
            onReady();
        }
    }
    int ends_[2];
};

}  // namespace

TEST_F(RunLoopTest, ASleepWatchThatTurnsReadableWakesTheLoopAndGoesOnOnTheMainThread)
{
    PipeSource source;
    bool answered = false;
    source.onReady = [&] {
        loop().post([&] { answered = true; });
        loop().endExternalWork();
    };
    loop().beginExternalWork();
    // The writer only writes to the pipe. The post and endExternalWork happen in onReady on the
    // main thread, so the readable descriptor alone must wake the loop.
    std::thread writer([&] { source.write(); });  // nothing posted from there
    EXPECT_TRUE(loop().runUntilIdle(5));
    writer.join();
    EXPECT_TRUE(answered);
    ASSERT_FALSE(source.wakes.empty());
    EXPECT_TRUE(source.wakes.back());
    EXPECT_TRUE(source.allOnMain);
}

TEST_F(RunLoopTest, IdleObserversRunAfterTheQueueDrains)
{
    std::vector<std::string> order;
    loop().addIdleObserver([&] { order.push_back("idle"); });
    loop().post([&] { order.push_back("task"); });
    runUntilIdle();
    ASSERT_GE(order.size(), 2u);
    // The posted task runs first; the idle observer runs once the queue has drained.
    EXPECT_EQ(order[0], "task");
    EXPECT_EQ(order[1], "idle");
}

TEST_F(RunLoopTest, RunUntilIdleGivesUpWhenExternalWorkNeverEnds)
{
    loop().beginExternalWork();
    // The external work does not end within 0.05 s, so runUntilIdle returns false. Ending the work
    // afterwards keeps begin and end balanced.
    EXPECT_FALSE(loop().runUntilIdle(0.05));
    loop().endExternalWork();
}

// A source that lets the time pass it is asked to wait (the clock is the test's) and
// stops the loop on its third wait.
class SteppingSource : public RunLoopSource {
public:
    explicit SteppingSource(platform::ManualClock& clock) : clock_(clock) {}
    void wait(double seconds) override
    {
        waits.push_back(seconds);
        // The third wait stops the loop so that run() returns. An infinite wait is not skipped,
        // since the clock cannot move by infinity.
        if (waits.size() == 3)
            RunLoop::main().stop();
        else if (seconds != std::numeric_limits<double>::infinity())
            clock_.skip(seconds);
    }
    void wake() override { ++wakes; }

    std::vector<double> waits;
    std::atomic<int> wakes{0};

private:
    platform::ManualClock& clock_;
};

TEST_F(RunLoopTest, TheRealRunWaitsOnItsSourceUntilTheNextTimerAndPostsWakeIt)
{
    // The source gets the fixture's clock, so each finite wait moves time forward at once.
    auto source = std::make_shared<SteppingSource>(*clock);
    loop().setSource(source);
    std::vector<std::string> fired;
    loop().addTimer(5, [&] { fired.push_back("timer"); });
    // A post from another thread must call the source's wake, counted once before run starts.
    std::thread([&] { loop().post([&] { fired.push_back("posted"); }); }).join();
    EXPECT_EQ(source->wakes, 1);

    const auto before = loop().tasksRun();
    loop().run();
    EXPECT_EQ(fired, (std::vector<std::string>{"posted", "timer"}));
    ASSERT_EQ(source->waits.size(), 3u);
    // The first wait lasts until the 5 s timer. Once it has fired nothing is timed, so the second
    // wait is infinite.
    EXPECT_DOUBLE_EQ(source->waits[0], 5) << "until the timer is due";
    EXPECT_EQ(source->waits[1], std::numeric_limits<double>::infinity()) << "nothing left to time";
    // tasksRun grows by two: the posted task and the timer callback.
    EXPECT_EQ(loop().tasksRun(), before + 2);
}
