// Utilities: dates formatted and read with the device's locale, calendar and time zone.
#include "src/core/Utilities.h"

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSCalendar.h"
#include "platform/foundation/NSDateFormatter.h"

#include <cstdlib>

namespace {

// Builds a new formatter on each call, so no formatter state carries over from one call to the
// next.
std::string formatted(const NSDate& date, const std::string& format)
{
    return NSDateFormatter(format).stringFromDate(date);
}

}  // namespace

std::string Utilities::getCurrentYearMonth(const NSDate& date)
{
    return formatted(date, "yyyyMM");
}

std::int32_t Utilities::getCurrentYear(const NSDate& date)
{
    // Reads the leading digits of the four-digit year text; strtol yields 0 when the text has no
    // leading digits.
    return static_cast<std::int32_t>(std::strtol(formatted(date, "yyyy").c_str(), nullptr, 10));
}

std::string Utilities::getCurrentDate(const NSDate& date)
{
    return formatted(date, "yyyyMMdd");
}

std::string Utilities::getTime4Date(const NSDate& date)
{
    return formatted(date, "yyyyMMddHHmmss");
}

std::string Utilities::getTimeInterValDate(const NSDate& date)
{
    // The six S letters ask for the fraction of a second to six places, written straight after the
    // seconds field.
    return formatted(date, "yyyyMMddHHmmssSSSSSS");
}

std::string Utilities::dateToNSString(const NSDate& date)
{
    return formatted(date, "yyyy-MM-dd");
}

std::optional<NSDate> Utilities::stringToNSDate(const std::string& text)
{
    return NSDateFormatter("yyyyMMdd").dateFromString(text);
}

std::string Utilities::getStrForDate(const NSDate& date, const std::string& format)
{
    return formatted(date, format);
}

std::optional<NSDate> Utilities::getDateForString(const std::string& text, const std::string& format)
{
    return NSDateFormatter(format).dateFromString(text);
}

NSDate Utilities::getNewDateFromDate(const NSDate& date, std::int32_t months)
{
    return NSCalendar::currentCalendar().dateByAddingMonths(months, date);
}

std::string Utilities::getExactDescription4Date(const NSDate& date)
{
    // Splits the span from the given date to now into calendar parts; only the year, month and day
    // parts are tested below.
    NSDateComponents difference = NSCalendar::currentCalendar().componentsFromDateToDate(date, NSDate::date());
    // A span of a month or more, or a day part of 3 or more, shows the full date with hour and
    // minute; e.g. a day part of 3 gives the yyyy-MM-dd HH:mm form.
    if (difference.year != 0 || difference.month != 0 || difference.day > 2) {
        return formatted(date, "yyyy-MM-dd HH:mm");
    }
    // Day parts 1 and 2 each pick their own word; any other day part that reaches here, such as 0,
    // takes the third word.
    const char* word = difference.day == 1 ? "昨天" : difference.day == 2 ? "前天" : "今天";
    // The word stays outside the pattern, so no letter of it is read as a pattern field.
    return NSBundle::mainBundle().localizedStringForKey(word) + " " + formatted(date, "HH:mm");
}

std::int32_t Utilities::getDaysOfMonth(std::int32_t year, std::int32_t month)
{
    // Month 2, and any number outside 1 to 12, reaches the default and gets the February count.
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return 31;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    // Gregorian rule: year 100 is divisible by 100 but not by 400, so it gets 28; year 400 gets
    // 29; year 4 gets 29.
    default: bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; return leap ? 29 : 28;
    }
}
