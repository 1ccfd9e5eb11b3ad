#pragma once
// A screen that leaves by itself some time after it showed its result (a change saved).
// By then the user may have gone back already, or something else may have opened over
// it: the screen then never takes away the screen the user is looking at instead.
#include "platform/uikit/UIViewController.h"

namespace ScreenLeaving {

// After `seconds` on the main run loop, `screen` leaves its navigation stack: popped
// (animated) when it is on top, taken out of the stack quietly (no animation) when
// another screen covers it; nothing when it is no longer in the stack or is its root.
void popAfterDelay(UIViewController& screen, double seconds);

}  // namespace ScreenLeaving
