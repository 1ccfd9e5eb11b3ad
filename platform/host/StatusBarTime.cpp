/*
 * Holds the time text the status bar shows: either a fixed string kept in one function-local
 * static, or the clock's time formatted as H:mm. fix and followClock switch between the two, and
 * followClock also starts a repeating timer whose only effect is to wake the loop at each new
 * minute.
 */
#include "platform/host/StatusBarTime.h"

#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSDateFormatter.h"
#include "platform/foundation/RunLoop.h"

#include <cctype>
#include <cmath>

namespace platform {

std::optional<std::string>& StatusBarTime::fixed()
{
    // A function-local static, so the default is in place on first use whichever caller comes
    // first.
    static std::optional<std::string> time = std::string(fixedByDefault);
    return time;
}

std::string StatusBarTime::text()
{
    if (fixed())
        return *fixed();
    return NSDateFormatter("H:mm").stringFromDate(NSDate::date());
}

void StatusBarTime::fix(std::string time)
{
    fixed() = std::move(time);
}

void StatusBarTime::followClock()
{
    fixed().reset();
    constexpr double minute = 60;
    RunLoop& loop = RunLoop::main();
    // Lines the first firing up with the next whole minute of the loop's clock: at 125 s, 5 s into
    // the minute, the timer first fires after 55 s and then every 60 s.
    const double intoMinute = std::fmod(loop.now(), minute);
    // The timer's work is nothing: that it ran tells the window the screen may have changed.
    loop.addTimer(
        minute - intoMinute, [] {}, minute);
}

bool StatusBarTime::isTimeOfDay(const std::string& time)
{
    const std::size_t colon = time.find(':');
    // Needs one or two characters before the colon and exactly two after it: "9:41" and "23:05"
    // pass, while "941", ":41", "123:45" and "9:5" fail.
    if (colon == std::string::npos || colon == 0 || colon > 2 || time.size() != colon + 3)
        return false;
    for (std::size_t i = 0; i < time.size(); ++i)
        if (i != colon && !std::isdigit(static_cast<unsigned char>(time[i])))
            return false;
    // Only digits reach stoi here, so it cannot throw; the hours must be 0–23 and the minutes
    // 0–59.
    const int hours = std::stoi(time.substr(0, colon)), minutes = std::stoi(time.substr(colon + 1));
    return hours < 24 && minutes < 60;
}

}  // namespace platform
