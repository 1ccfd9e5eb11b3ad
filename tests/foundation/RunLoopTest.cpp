#include "tests/support/PlatformTest.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using RunLoopTest = PlatformTest;

TEST_F(RunLoopTest, TimersFireInTimeOrderAsTheClockAdvances)
{
    std::vector<std::string> fired;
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

TEST_F(RunLoopTest, TimerKeepsWhatItCapturedAliveUntilItFires)
{
    auto target = std::make_shared<int>(7);
    std::weak_ptr<int> watch = target;
    loop().addTimer(2, [target] { (void)target; });
    target.reset();
    EXPECT_FALSE(watch.expired());
    advance(2);
    EXPECT_TRUE(watch.expired());
}

TEST_F(RunLoopTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadBeforeIdle)
{
    std::atomic<bool> ranOnMain{false};
    loop().beginExternalWork();
    std::thread worker([&] {
        loop().post([&] { ranOnMain = loop().isMainThread(); });
        loop().endExternalWork();
    });
    EXPECT_TRUE(loop().runUntilIdle(5));
    worker.join();
    EXPECT_TRUE(ranOnMain);
}

TEST_F(RunLoopTest, IdleObserversRunAfterTheQueueDrains)
{
    std::vector<std::string> order;
    loop().addIdleObserver([&] { order.push_back("idle"); });
    loop().post([&] { order.push_back("task"); });
    runUntilIdle();
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "task");
    EXPECT_EQ(order[1], "idle");
}

TEST_F(RunLoopTest, RunUntilIdleGivesUpWhenExternalWorkNeverEnds)
{
    loop().beginExternalWork();
    EXPECT_FALSE(loop().runUntilIdle(0.05));
    loop().endExternalWork();
}
