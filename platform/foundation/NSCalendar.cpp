/*
 * Answers calendar questions about NSDate values in one named time zone through ICU: each call
 * builds a fresh Gregorian calendar at the date's millisecond time, reads or moves its fields, and
 * turns the result back into an NSDate. No calendar is kept between calls; an NSCalendar holds
 * only its zone name.
 */
#include "platform/foundation/NSCalendar.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/IcuText.h"

#include <memory>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace {

std::unique_ptr<icu::Calendar> makeCalendar(const std::string& timeZone, const NSDate& date)
{
    UErrorCode status = U_ZERO_ERROR;
    // The root locale keeps week rules apart from the user's locale; the calendar takes ownership
    // of the created time zone.
    auto calendar = std::make_unique<icu::GregorianCalendar>(
        icu::TimeZone::createTimeZone(platform::toUnicode(timeZone)), icu::Locale::getRoot(), status);
    calendar->setTime(date.timeIntervalSince1970() * 1000.0, status);
    return calendar;
}

UDate millis(const NSDate& date)
{
    return date.timeIntervalSince1970() * 1000.0;
}

NSDate fromMillis(UDate when)
{
    return NSDate::dateWithTimeIntervalSince1970(when / 1000.0);
}

}  // namespace

NSCalendar NSCalendar::currentCalendar()
{
    return NSCalendar(DeviceProfile::current().timeZone);
}

NSCalendar::NSCalendar(std::string timeZone) : timeZone_(std::move(timeZone)) {}

NSDateComponents NSCalendar::components(const NSDate& date) const
{
    auto calendar = makeCalendar(timeZone_, date);
    UErrorCode status = U_ZERO_ERROR;
    NSDateComponents c;
    c.year = calendar->get(UCAL_YEAR, status);
    // ICU months run from 0 and NSDateComponents months from 1; the weekday keeps ICU's 1 for
    // Sunday to 7 for Saturday.
    c.month = calendar->get(UCAL_MONTH, status) + 1;
    c.day = calendar->get(UCAL_DATE, status);
    c.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    c.minute = calendar->get(UCAL_MINUTE, status);
    c.second = calendar->get(UCAL_SECOND, status);
    c.weekday = calendar->get(UCAL_DAY_OF_WEEK, status);
    return c;
}

NSDateComponents NSCalendar::componentsFromDateToDate(const NSDate& from, const NSDate& to) const
{
    // ICU's fieldDifference moves the calendar forward by each whole unit it counts, so
    // the units come out nested: years, then the months left, then the days left.
    auto calendar = makeCalendar(timeZone_, from);
    UErrorCode status = U_ZERO_ERROR;
    UDate target = millis(to);
    NSDateComponents c;
    c.year = calendar->fieldDifference(target, UCAL_YEAR, status);
    // From 31 January to 1 March of a common year: 0 years, then 1 month (the calendar pins to 28
    // February), then 1 day.
    c.month = calendar->fieldDifference(target, UCAL_MONTH, status);
    c.day = calendar->fieldDifference(target, UCAL_DATE, status);
    c.hour = calendar->fieldDifference(target, UCAL_HOUR_OF_DAY, status);
    c.minute = calendar->fieldDifference(target, UCAL_MINUTE, status);
    c.second = calendar->fieldDifference(target, UCAL_SECOND, status);
    return c;
}

NSDate NSCalendar::dateByAddingMonths(int months, const NSDate& date) const
{
    auto calendar = makeCalendar(timeZone_, date);
    UErrorCode status = U_ZERO_ERROR;
    // ICU pins the day to the target month's length, so 31 January plus one month is the last day
    // of February.
    calendar->add(UCAL_MONTH, months, status);
    return fromMillis(calendar->getTime(status));
}

NSDate NSCalendar::dateByAddingDays(int days, const NSDate& date) const
{
    auto calendar = makeCalendar(timeZone_, date);
    UErrorCode status = U_ZERO_ERROR;
    // Days are added in the zone's local calendar, so the wall-clock time is kept across a
    // daylight-saving change.
    calendar->add(UCAL_DATE, days, status);
    return fromMillis(calendar->getTime(status));
}

bool NSCalendar::isDateInSameDay(const NSDate& a, const NSDate& b) const
{
    auto x = components(a);
    auto y = components(b);
    return x.year == y.year && x.month == y.month && x.day == y.day;
}

NSDate NSCalendar::dateFromComponents(const NSDateComponents& c) const
{
    auto calendar = makeCalendar(timeZone_, NSDate());
    UErrorCode status = U_ZERO_ERROR;
    // Clearing drops the present moment's fields, milliseconds included, so only the given
    // components set the date; out-of-range ones roll over, as ICU calendars are lenient by
    // default.
    calendar->clear();
    calendar->set(c.year, c.month - 1, c.day, c.hour, c.minute, c.second);
    return fromMillis(calendar->getTime(status));
}
