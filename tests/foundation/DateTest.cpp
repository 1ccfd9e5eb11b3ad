/*
 * Tests dates against the run loop's test clock, and formatters and calendars in the device locale
 * and time zone. The default-formatter cases show these to be Chinese and Shanghai. Calendar
 * expectations are built with a helper that reads wall-clock components in Shanghai, so each case
 * states local times directly. Cases cover formatting, strict parsing, calendar differences, month
 * arithmetic and same-day tests across zones.
 */
#include "platform/foundation/NSCalendar.h"
#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSDateFormatter.h"
#include "tests/support/PlatformTest.h"

namespace {

// 2016-03-31 14:05:09.123 in Shanghai (UTC+8).
const NSDate afternoon = NSDate::dateWithTimeIntervalSince1970(1459404309.123);

NSDate shanghai(int y, int mo, int d, int h = 0, int mi = 0)
{
    // Reads the components in Shanghai whatever the device zone is, with seconds at zero, so that
    // expected dates match what the default calendar produces.
    return NSCalendar("Asia/Shanghai").dateFromComponents({y, mo, d, h, mi, 0});
}

}  // namespace

using DateTest = PlatformTest;

TEST_F(DateTest, NowIsTheRunLoopClock)
{
    // NSDate::date reads the test clock, so advancing it by 90 seconds moves now by exactly that
    // much.
    EXPECT_EQ(NSDate::date().timeIntervalSince1970(), clock->now());
    advance(90);
    EXPECT_EQ(NSDate::date().timeIntervalSince1970(), clock->now());
    // Epoch milliseconds are the clock's seconds times 1000, truncated toward zero by the cast.
    EXPECT_EQ(platform::currentEpochMilliseconds(), static_cast<std::int64_t>(clock->now() * 1000));
}

TEST_F(DateTest, EpochMillisecondsFromTheServer)
{
    NSDate valid = NSDate::dateWithEpochMilliseconds(1459382400000);
    // Milliseconds divide by 1000 into seconds and convert back without loss.
    EXPECT_EQ(valid.timeIntervalSince1970(), 1459382400.0);
    EXPECT_EQ(valid.epochMilliseconds(), 1459382400000);
}

TEST_F(DateTest, FormatsInTheDeviceLocaleAndTimeZone)
{
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // SSSSSS prints the fraction to six digits, so 123 milliseconds become 123000; hh is the
    // 12-hour clock, so 14 prints as 02.
    const Case cases[] = {
        {"yyyy年MM月dd日", "2016年03月31日"},
        {"yyyy-MM-dd hh:mm:ss", "2016-03-31 02:05:09"},  // 12-hour clock, no day period
        {"yyyy-MM-dd HH:mm:ss", "2016-03-31 14:05:09"},
        {"yyyyMMddHHmmssSSSSSS", "20160331140509123000"},
        {"HH:mm", "14:05"},
        {"MM-dd HH:mm", "03-31 14:05"},
        {"yyyy'-'MM'-'dd", "2016-03-31"},
        {"EEEE", "星期四"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NSDateFormatter(c.pattern).stringFromDate(afternoon), c.expected) << c.pattern;
}

TEST_F(DateTest, LocaleAndTimeZoneCanBeSetPerFormatter)
{
    NSDateFormatter formatter("EEEE HH:mm");
    formatter.setLocaleIdentifier("en_US_POSIX");
    formatter.setTimeZone("UTC");
    // UTC is eight hours behind Shanghai, so 14:05 becomes 06:05, and the POSIX English locale
    // names the weekday in English.
    EXPECT_EQ(formatter.stringFromDate(afternoon), "Thursday 06:05");
}

TEST_F(DateTest, ValidTimeOfATicketShowsItsShanghaiDay)
{
    // 2016-03-30 23:30 UTC is already the 31st in Shanghai.
    EXPECT_EQ(NSDateFormatter("yyyy年MM月dd日").stringFromDate(NSDate::dateWithEpochMilliseconds(1459380600000)),
        "2016年03月31日");
}

TEST_F(DateTest, ParsesOnlyTextsThatFitThePatternWhole)
{
    NSDateFormatter formatter("yyyyMMdd");
    EXPECT_EQ(formatter.dateFromString("20160331"), shanghai(2016, 3, 31));
    // Each of these yields no date: empty text, a short text, month 13, trailing text, letters, or
    // separators the pattern lacks.
    for (const char* bad : {"", "2016033", "20161301", "20160331x", "abcdefgh", "2016-03-31"})
        EXPECT_FALSE(formatter.dateFromString(bad).has_value()) << "[" << bad << "]";
    EXPECT_EQ(NSDateFormatter("yyyy-MM-dd HH:mm").dateFromString("2016-03-31 14:05"), shanghai(2016, 3, 31, 14, 5));
}

TEST_F(DateTest, CalendarDifferenceCountsYearsThenMonthsThenDays)
{
    NSCalendar calendar = NSCalendar::currentCalendar();
    struct Case {
        NSDate from, to;
        int years, months, days;
    };
    // Differences count whole years, then whole months, then whole days. From 15:00 to 14:00 three
    // days later is two days, since the third is not complete. From a month's 31st to the first of
    // the month after next is one month, clamped to the short month's end, plus one day. An
    // earlier end gives negative days.
    const Case cases[] = {
        {shanghai(2016, 3, 30, 9), shanghai(2016, 3, 31, 14), 0, 0, 1},   // yesterday morning
        {shanghai(2016, 3, 28, 15), shanghai(2016, 3, 31, 14), 0, 0, 2},  // not three whole days
        {shanghai(2016, 1, 31), shanghai(2016, 3, 1), 0, 1, 1}, {shanghai(2014, 2, 1), shanghai(2016, 3, 31), 2, 1, 30},
        {shanghai(2016, 4, 2), shanghai(2016, 3, 31), 0, 0, -2},  // a later date
    };
    for (const Case& c : cases) {
        auto d = calendar.componentsFromDateToDate(c.from, c.to);
        EXPECT_EQ(d.year, c.years);
        EXPECT_EQ(d.month, c.months);
        EXPECT_EQ(d.day, c.days);
    }
}

TEST_F(DateTest, AddingMonthsKeepsTheDayOrClampsItToTheMonthsEnd)
{
    NSCalendar calendar = NSCalendar::currentCalendar();
    // A 31st moved into a shorter month lands on that month's last day, the 29th in a leap year;
    // moving by twelve months keeps the day and the hour.
    EXPECT_EQ(calendar.dateByAddingMonths(1, shanghai(2016, 1, 31)), shanghai(2016, 2, 29));
    EXPECT_EQ(calendar.dateByAddingMonths(-1, shanghai(2016, 3, 31)), shanghai(2016, 2, 29));
    EXPECT_EQ(calendar.dateByAddingMonths(12, shanghai(2015, 6, 15, 8)), shanghai(2016, 6, 15, 8));
}

TEST_F(DateTest, ComponentsAndSameDayFollowTheTimeZone)
{
    NSCalendar calendar = NSCalendar::currentCalendar();
    auto c = calendar.components(afternoon);
    EXPECT_EQ(c.year, 2016);
    EXPECT_EQ(c.month, 3);
    EXPECT_EQ(c.day, 31);
    EXPECT_EQ(c.hour, 14);
    // Weekdays count from Sunday as 1, so Thursday is 5.
    EXPECT_EQ(c.weekday, 5);  // Thursday
    EXPECT_TRUE(calendar.isDateInSameDay(shanghai(2016, 3, 31, 0), shanghai(2016, 3, 31, 23, 59)));
    EXPECT_FALSE(calendar.isDateInSameDay(shanghai(2016, 3, 31, 23, 59), shanghai(2016, 4, 1)));
    // In UTC, 07:00 and 09:00 Shanghai time are 23:00 and 01:00, on either side of midnight, so
    // they fall on different days.
    EXPECT_FALSE(NSCalendar("UTC").isDateInSameDay(shanghai(2016, 3, 31, 7), shanghai(2016, 3, 31, 9)));
}
