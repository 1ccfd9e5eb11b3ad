#pragma once
// Opening a screen of another module by its class name from a tab's screen: a new one
// from the ControllerRegistry, pushed on the opener's navigation controller without the
// tab bar (which shows again once the user is back on the tab's root).
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <string>

namespace ScreenPushing {

// The new screen, pushed animated with hidesBottomBarWhenPushed; nullptr (and nothing
// pushed) when no class has that name or `from` is in no navigation controller.
std::shared_ptr<UIViewController> pushScreenNamed(UIViewController& from, const std::string& className);

}  // namespace ScreenPushing
