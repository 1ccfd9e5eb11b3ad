#pragma once
// The time the status bar shows. Fixed at "9:41" unless told otherwise, so that the
// pictures of scripted runs and of tests are the same from run to run; a person at the
// window sees the clock's time instead.
#include <optional>
#include <string>

namespace platform {

class StatusBarTime {
public:
    static constexpr const char* fixedByDefault = "9:41";

    // The time to draw: the fixed text, or the run loop's clock as H:mm in the device's
    // time zone.
    static std::string text();
    // Shows `time` from now on (the host's --status-time, or the default).
    static void fix(std::string time);
    // Shows the clock's time, and draws the screen again at every new minute (a repeating
    // run-loop timer: the loop's reset ends it).
    static void followClock();
    // Whether `time` reads as a time of day, H:MM or HH:MM.
    static bool isTimeOfDay(const std::string& time);

private:
    static std::optional<std::string>& fixed();
};

}  // namespace platform
