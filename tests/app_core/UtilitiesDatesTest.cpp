// Dates of Utilities in the device's calendar and time zone (Asia/Shanghai), with the
// run loop's clock standing for "now".
#include "src/core/Utilities.h"

#include "platform/foundation/NSCalendar.h"
#include "tests/support/PlatformTest.h"

namespace {

// "Now" is the run loop's clock, set through setNow, so the relative descriptions do not depend on
// when the test runs.
class UtilitiesDatesTest : public PlatformTest {
protected:
    static NSDate at(int year, int month, int day, int hour, int minute, int second = 0)
    {
        NSDateComponents fields;
        fields.year = year;
        fields.month = month;
        fields.day = day;
        fields.hour = hour;
        fields.minute = minute;
        fields.second = second;
        // Builds the date from the fields in the current calendar, so the expected strings below
        // are local times.
        return NSCalendar::currentCalendar().dateFromComponents(fields);
    }
    void setNow(const NSDate& date) { clock->set(date.timeIntervalSince1970()); }
};

TEST_F(UtilitiesDatesTest, FixedFormats)
{
    NSDate date = at(2026, 3, 5, 14, 7, 9);
    EXPECT_EQ(Utilities::getCurrentYearMonth(date), "202603");
    EXPECT_EQ(Utilities::getCurrentYear(date), 2026);
    EXPECT_EQ(Utilities::getCurrentDate(date), "20260305");
    EXPECT_EQ(Utilities::getTime4Date(date), "20260305140709");
    // Gives the same digits as getTime4Date with six zeros appended: 20260305140709 becomes
    // 20260305140709000000.
    EXPECT_EQ(Utilities::getTimeInterValDate(date), "20260305140709000000");
    EXPECT_EQ(Utilities::dateToNSString(date), "2026-03-05");
    EXPECT_EQ(Utilities::getStrForDate(date, "yyyy年MM月dd日"), "2026年03月05日");
}

TEST_F(UtilitiesDatesTest, ReadingDates)
{
    EXPECT_EQ(Utilities::stringToNSDate("20260305"), at(2026, 3, 5, 0, 0));
    // Only the eight-digit form is read; the dashed form gives an empty result.
    EXPECT_FALSE(Utilities::stringToNSDate("2026-03-05"));
    EXPECT_EQ(Utilities::getDateForString("05/03/2026 14:07", "dd/MM/yyyy HH:mm"), at(2026, 3, 5, 14, 7));
}

TEST_F(UtilitiesDatesTest, AddingMonthsInBothDirections)
{
    // January 31 plus one month clamps to February 28 in 2026, a non-leap year, and the time of
    // day is kept.
    EXPECT_EQ(Utilities::getNewDateFromDate(at(2026, 1, 31, 8, 0), 1), at(2026, 2, 28, 8, 0));
    // Three months back from March 15 crosses into December of the year before.
    EXPECT_EQ(Utilities::getNewDateFromDate(at(2026, 3, 15, 8, 0), -3), at(2025, 12, 15, 8, 0));
}

TEST_F(UtilitiesDatesTest, RelativeDescriptionWithinTwoDays)
{
    // Now is 10:30 on March 5. Dates on March 5, 4 and 3 get a day word and HH:mm, while March 2
    // and earlier get the full date.
    setNow(at(2026, 3, 5, 10, 30));
    EXPECT_EQ(Utilities::getExactDescription4Date(at(2026, 3, 5, 9, 15)), "今天 09:15");
    EXPECT_EQ(Utilities::getExactDescription4Date(at(2026, 3, 4, 8, 5)), "昨天 08:05");
    EXPECT_EQ(Utilities::getExactDescription4Date(at(2026, 3, 3, 8, 5)), "前天 08:05");
    EXPECT_EQ(Utilities::getExactDescription4Date(at(2026, 3, 2, 8, 5)), "2026-03-02 08:05");
    EXPECT_EQ(Utilities::getExactDescription4Date(at(2026, 3, 6, 8, 5)), "今天 08:05");  // later than now
    EXPECT_EQ(Utilities::getExactDescription4Date(at(2026, 2, 4, 8, 5)), "2026-02-04 08:05");
}

TEST(UtilitiesDaysOfMonth, GregorianLeapYears)
{
    struct Case {
        int year, month, days;
    };
    for (const auto& c : {Case{2026, 1, 31}, Case{2026, 4, 30}, Case{2026, 12, 31}, Case{2000, 2, 29},
             Case{1900, 2, 28}, Case{2016, 2, 29}, Case{2015, 2, 28}, Case{2016, 13, 29}, Case{2015, 0, 28}}) {
        // 2000 is divisible by 400, so it gets 29 days; 1900 is divisible by 100 but not by 400,
        // so it gets 28. Months 13 and 0 get the February count of their year, as the last two
        // cases show.
        EXPECT_EQ(Utilities::getDaysOfMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    }
}

}  // namespace
