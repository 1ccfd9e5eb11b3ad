/*
 * Checks that a failed MORAVI_ASSERT logs its file, line, message and condition and then stops,
 * and that passing checks log nothing. It also checks that notification, timer and run-loop calls
 * made off the main thread fail their main-thread check.
 */
#include "platform/foundation/Checks.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSTimer.h"
#include "tests/support/CheckDeath.h"
#include "tests/support/PlatformTest.h"

#include <functional>
#include <string>

namespace {

using ChecksTest = PlatformTest;

TEST_F(ChecksTest, AFailedCheckLogsItsMessageFileAndLineEvenInQuietModeAndStops)
{
    // Standard-error logging is off, yet the failure text must still reach the checked output.
    platform::setLogToStandardError(false);
    auto failing = [] { MORAVI_ASSERT(1 + 1 == 3, "sums are off"); };
    // The lambda sits on the line just above, so the expected text names that line; separating the
    // two lines breaks the match.
    const int line = __LINE__ - 1;
    // The expected text is matched as a pattern, so its dots, brackets, plus sign and parentheses
    // are escaped.
    MORAVI_EXPECT_CHECK_FAILS(failing(),
        "ChecksTest\\.cpp \\[Line " + std::to_string(line) + "\\] check failed: sums are off \\(1 \\+ 1 == 3\\)");
    platform::setLogToStandardError(true);
}

TEST_F(ChecksTest, APassingCheckAndTheMainThreadCheckOnTheMainThreadDoNothing)
{
    platform::LogCapture capture;
    MORAVI_ASSERT(1 + 1 == 2, "sums are off");
    MORAVI_ASSERT_MAIN_THREAD();
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(ChecksTest, MainThreadClassesStopWhenUsedFromAnotherThread)
{
    const std::pair<const char*, std::function<void()>> uses[] = {
        {"posting a notification", [] { NSNotificationCenter::defaultCenter().postNotificationName("Ping", nullptr); }},
        {"observing",
            [] { NSNotificationCenter::defaultCenter().addObserverForName("Ping", [](const NSNotification&) {}); }},
        {"scheduling a timer",
            [] {
                NSTimer::scheduledTimerWithTimeInterval(
                    1, [](NSTimer&) {}, false);
            }},
        {"a run loop timer", [] { RunLoop::main().addTimer(1, [] {}); }},
    };
    // Each use runs on another thread and must end in the main-thread failure; SCOPED_TRACE names
    // the use that did not.
    for (const auto& [what, use] : uses) {
        SCOPED_TRACE(what);
        MORAVI_EXPECT_CHECK_FAILS(runOffTheMainThread(use), "main thread only");
    }
}

}  // namespace
