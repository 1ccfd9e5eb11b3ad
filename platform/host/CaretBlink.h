#pragma once
// The caret's blinking in the desktop window, as the phone blinks it: on for half a
// second, off for half a second, counted from the moment a text input took the focus or
// a key was typed (while a person types the caret stays on). Without a focused input the
// caret shows steadily, as screenshots draw it.
#include <limits>

namespace platform {

class CaretBlink {
public:
    static constexpr double halfPeriod = 0.5;

    // Whether the caret shows at `now` with `focus` the focused text input (null: none);
    // a new focus starts the blink again.
    bool shown(const void* focus, double now);
    // A key was typed at `now`.
    void typed(double now) { start_ = now; }
    // Seconds from `now` until the caret turns on or off; infinity without a focus.
    double secondsUntilChange(double now) const;

private:
    const void* focus_ = nullptr;
    double start_ = 0;
};

}  // namespace platform
