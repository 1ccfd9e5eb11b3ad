#pragma once
// Death tests of the platform's checks (platform/foundation/Checks.h), skipped when the
// build has checks off. The dying statement runs in a fresh copy of the test process
// (the threadsafe style), so threads the fixture started do not matter.
#include <gtest/gtest.h>

#include <thread>

#ifdef MORAVI_CHECKS
#define MORAVI_EXPECT_CHECK_FAILS(statement, message)                                                                  \
    do {                                                                                                               \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                                                \
        EXPECT_DEATH(statement, message);                                                                              \
    } while (false)
#else
#define MORAVI_EXPECT_CHECK_FAILS(statement, message)                                                                  \
    do {                                                                                                               \
        if (false) {                                                                                                   \
            statement;                                                                                                 \
            (void)(message);                                                                                           \
        }                                                                                                              \
        GTEST_SKIP() << "checks are off in this build";                                                                \
    } while (false)
#endif

// Runs `work` on a thread of its own and waits for it to end.
template <class Work>
void runOffTheMainThread(Work work)
{
    std::thread(std::move(work)).join();
}
