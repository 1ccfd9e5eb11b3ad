#pragma once
// The dates a granted gift shows, as "yyyy-MM-dd" in the device's calendar and time zone:
// the day of the share and the last day the gift can be fetched (or the credit arrives).
#include "platform/foundation/NSDate.h"

#include <cstdint>
#include <string>

namespace GiftDates {

// The calendar day of `now`.
std::string shareDay(const NSDate& now);

// The calendar day `validDays` days after the day of `now`, counted in calendar days so
// that a day with a daylight-saving change counts as one day; 0 gives the same day.
std::string lastValidDay(const NSDate& now, std::int64_t validDays);

}  // namespace GiftDates
