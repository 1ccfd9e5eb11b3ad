#pragma once
// A screen that leaves on its own, some time after the user's action, leaves only while it
// is still in its navigation stack: by then the user may have gone back already, and a
// plain pop would take away whatever screen is on top instead.
class UIViewController;

namespace NavigationLeaving {

// Takes `screen` and any screen pushed over it off its navigation stack. False, and
// nothing changes, when it is in no stack or is the stack's root.
bool popScreen(UIViewController& screen, bool animated);
// Returns `screen`'s navigation stack to its root. False, and nothing changes, when the
// screen is in no stack.
bool popToRootFromScreen(UIViewController& screen, bool animated);

}  // namespace NavigationLeaving
