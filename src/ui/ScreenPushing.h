#pragma once
// Opening a screen from a tab's screen: pushed animated on the opener's navigation
// controller without the tab bar (which shows again once the user is back on the tab's
// root). Every screen that hides the tab bar on a push goes through here.
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <string>

namespace ScreenPushing {

// Pushes `screen` with hidesBottomBarWhenPushed; false (and nothing pushed) for no screen
// or when `from` is in no navigation controller.
bool pushHidingTabBar(UIViewController& from, const std::shared_ptr<UIViewController>& screen);

// A new screen of that class from the ControllerRegistry, pushed as above; nullptr (and
// nothing pushed) when no class has that name or `from` is in no navigation controller.
std::shared_ptr<UIViewController> pushScreenNamed(UIViewController& from, const std::string& className);

}  // namespace ScreenPushing
