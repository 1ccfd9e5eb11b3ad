// The server's workers: one more for each task that finds none free, up to the limit;
// tasks past it wait in line and still run.
#include "demo/GrowingThreadPool.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

TEST(GrowingThreadPool, growsForTasksThatHoldTheirWorkerUpToItsLimit)
{
    constexpr int kLimit = 4;
    constexpr int kTasks = 10;
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int finished = 0;
    bool released = false;

    demo::GrowingThreadPool pool(kLimit);
    for (int i = 0; i < kTasks; ++i)
        pool.enqueue([&] {
            std::unique_lock lock(mutex);
            ++running;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
            ++finished;
        });
    {
        // Each of the first tasks holds its worker, as an open connection does: the pool
        // has to start one worker per task to get this far.
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return running >= kLimit; });
        EXPECT_EQ(running, kLimit);
        EXPECT_EQ(pool.workerCount(), static_cast<std::size_t>(kLimit));
        released = true;
    }
    changed.notify_all();
    pool.shutdown();
    EXPECT_EQ(finished, kTasks);
    EXPECT_EQ(running, kTasks);
}

}  // namespace
