#pragma once
// Calendar arithmetic in the Gregorian calendar of a time zone (the device's by default):
// the fields of a date, the difference of two dates in years, months and days, and
// adding months.
#include "platform/foundation/NSDate.h"

#include <string>

struct NSDateComponents {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int weekday = 0;  // 1 = Sunday ... 7 = Saturday; 0 in differences
};

class NSCalendar {
public:
    // Gregorian, in the current device profile's time zone.
    static NSCalendar currentCalendar();
    explicit NSCalendar(std::string timeZone);

    const std::string& timeZone() const { return timeZone_; }

    NSDateComponents components(const NSDate& date) const;
    // Whole years, then months, then days (then hours, minutes, seconds) from `from` to
    // `to`, each counted after the larger units; negative when `to` is earlier.
    NSDateComponents componentsFromDateToDate(const NSDate& from, const NSDate& to) const;
    // The date `months` calendar months later (earlier when negative); the day is clamped to
    // the month's end (31 January + 1 month = 28 or 29 February).
    NSDate dateByAddingMonths(int months, const NSDate& date) const;
    NSDate dateByAddingDays(int days, const NSDate& date) const;
    bool isDateInSameDay(const NSDate& a, const NSDate& b) const;
    // The date that has these fields in this calendar's time zone.
    NSDate dateFromComponents(const NSDateComponents& components) const;

private:
    std::string timeZone_;
};
