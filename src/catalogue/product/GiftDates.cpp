/*
 * Formats two dates in the device's calendar: the share day, and the last valid day counted from
 * today's midnight.
 */
#include "src/catalogue/product/GiftDates.h"

#include "platform/foundation/NSCalendar.h"
#include "platform/foundation/NSDateFormatter.h"

#include <algorithm>

namespace GiftDates {
namespace {

constexpr const char* kDayFormat = "yyyy-MM-dd";
// Far beyond any validity the server gives, well within the calendar's range.
constexpr std::int64_t kMostDays = 1'000'000;

}  // namespace

std::string shareDay(const NSDate& now)
{
    return NSDateFormatter(kDayFormat).stringFromDate(now);
}

std::string lastValidDay(const NSDate& now, std::int64_t validDays)
{
    const NSCalendar calendar = NSCalendar::currentCalendar();
    NSDateComponents today = calendar.components(now);
    // Counting from midnight makes the result depend only on today's calendar day, not on the time
    // of `now`.
    today.hour = today.minute = today.second = 0;
    const NSDate midnight = calendar.dateFromComponents(today);
    // The clamp keeps the cast to int in range; 3 gives the day three calendar days after today.
    const auto days = static_cast<int>(std::clamp(validDays, -kMostDays, kMostDays));
    return NSDateFormatter(kDayFormat).stringFromDate(calendar.dateByAddingDays(days, midnight));
}

}  // namespace GiftDates
