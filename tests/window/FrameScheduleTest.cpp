/*
 * Tests FrameSchedule, which paces drawing, and changedRows, which finds the rows to upload. A
 * frame is due the first time, and after that only once invalidate is called or sawTasksRun
 * reports work. It comes no sooner than 1/60 s after the last drew, and that wait is capped when
 * the clock goes backwards. changedRows compares two buffers row by row and returns the band from
 * the first changed row to one past the last.
 */
#include "platform/host/FrameSchedule.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace platform;

TEST(FrameScheduleTest, AFrameIsDrawnOnlyAfterAChangeAndAtMostSixtyTimesASecond)
{
    FrameSchedule schedule;
    constexpr double never = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(schedule.due(100)) << "the first frame";
    schedule.drew(100);
    EXPECT_EQ(schedule.secondsUntilDue(100.5), never) << "nothing changed";

    // A count of 0 asks for no frame and 3 does; the same 3 reported again after drew no longer
    // does.
    schedule.sawTasksRun(0);
    EXPECT_FALSE(schedule.wanted()) << "no work ran since";
    schedule.sawTasksRun(3);
    EXPECT_TRUE(schedule.wanted());
    schedule.drew(101);
    schedule.sawTasksRun(3);
    EXPECT_FALSE(schedule.wanted()) << "the same work, seen again";

    schedule.invalidate();  // input came at once after a frame
    // Worked: drew at 101 and asked at 101.004, so 1/60 - 0.004, about 0.0127 s, remains.
    EXPECT_NEAR(schedule.secondsUntilDue(101.004), 1.0 / 60 - 0.004, 1e-9);
    EXPECT_FALSE(schedule.due(101.004));
    EXPECT_TRUE(schedule.due(101 + 1.0 / 60));
    // The time asked about lies before the last drawing, yet the wait stays at one frame interval.
    EXPECT_EQ(schedule.secondsUntilDue(90), 1.0 / 60) << "a clock set back waits one frame at most";
}

TEST(FrameScheduleTest, OnlyTheRowsBetweenTheFirstAndLastChangeAreUploaded)
{
    constexpr int stride = 8, height = 5;
    struct Case {
        std::vector<int> changedRows;
        int first, end;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{2}, 2, 3},
        {{0, 4}, 0, 5},
        {{1, 3}, 1, 4},
        {{4}, 4, 5},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> before(stride * height, 7), after = before;
        for (int row : c.changedRows)
            after[std::size_t(row * stride + stride - 1)] = 9;  // the last byte of the row
        RowBand band = changedRows(before.data(), after.data(), height, stride);
        // With no changed rows the band is empty, and first and end are not checked.
        EXPECT_EQ(band.empty(), c.changedRows.empty());
        if (!c.changedRows.empty()) {
            EXPECT_EQ(band.first, c.first);
            EXPECT_EQ(band.end, c.end);
        }
    }
}
