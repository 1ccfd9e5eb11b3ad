#pragma once
// A screen that leaves its navigation stack by itself: after the user's action, often some
// time later, when the user may have gone back already or something else may have opened
// over it. It never takes away the screen the user is looking at instead: on top, it is
// popped; covered by another screen, it is taken out of the stack quietly; no longer in
// the stack, or its root, it leaves nothing.
#include "platform/uikit/UIViewController.h"

namespace ScreenLeaving {

// `screen` leaves its stack now: popped (animated as asked) when on top, taken out
// without animation when covered. False, and nothing changes, when it is in no stack or
// is the root.
bool pop(UIViewController& screen, bool animated);
// `screen`'s stack goes back to its root: all above the root when `screen` is on top
// (animated as asked); when covered, only the screens from `screen` down to the root are
// taken out, quietly, and those over it stay. False, and nothing changes, when it is in no
// stack or is the root.
bool popToRoot(UIViewController& screen, bool animated);
// pop(screen, animated) after `seconds` on the main run loop, if the screen still lives.
void popAfterDelay(UIViewController& screen, double seconds);

}  // namespace ScreenLeaving
