/*
 * Tests CaretBlink, which decides from the focused object and typed keys whether the caret is
 * drawn at a given moment and how long until that changes. With focus the caret shows for 0.5 s,
 * then hides for 0.5 s, counted from when the focus arrived. A typed key or a new focus restarts
 * the on phase. With no focus it stays shown and the wait is infinite. Worked: a key is typed at
 * 101.7, and at 102.25 it is 0.55 s later, so the caret is off with 0.45 s until it shows again.
 */
#include "platform/host/CaretBlink.h"

#include <gtest/gtest.h>
#include <limits>

using namespace platform;

TEST(CaretBlinkTest, TheCaretBlinksFromTheFocusAndStaysOnWhileAPersonTypes)
{
    CaretBlink blink;
    int field = 0, other = 0;
    constexpr double never = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(blink.shown(nullptr, 10)) << "no focus: steady, as in a screenshot";
    EXPECT_EQ(blink.secondsUntilChange(10), never);

    struct Step {
        const char* what;
        // Focus is compared only by address; field and other serve just as two distinct addresses.
        const void* focus;
        double now;
        bool typed;  // a key typed at `now` before the look
        bool shown;
        double untilChange;
    };
    const Step steps[] = {
        {"focus taken", &field, 100, false, true, 0.5},
        {"still on", &field, 100.3, false, true, 0.2},
        {"off", &field, 100.5, false, false, 0.5},
        {"on again", &field, 101.1, false, true, 0.4},
        {"a key typed while off", &field, 101.7, true, true, 0.5},
        {"off half a second later", &field, 102.25, false, false, 0.45},
        {"another field's focus starts on", &other, 102.3, false, true, 0.5},
        {"focus gone: steady", nullptr, 102.9, false, true, never},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.typed)
            blink.typed(step.now);
        EXPECT_EQ(blink.shown(step.focus, step.now), step.shown);
        // Infinity is compared exactly, because EXPECT_NEAR would subtract infinity from infinity
        // and get NaN.
        if (step.untilChange == never)
            EXPECT_EQ(blink.secondsUntilChange(step.now), never);
        else
            EXPECT_NEAR(blink.secondsUntilChange(step.now), step.untilChange, 1e-9);
    }
}
