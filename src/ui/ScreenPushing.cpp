/*
 * Pushes with hidesBottomBarWhenPushed set before an animated push. pushScreenNamed checks for a
 * navigation controller before asking the registry, so no screen is made when there is nowhere to
 * push it.
 */
#include "src/ui/ScreenPushing.h"

#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/UINavigationController.h"

namespace ScreenPushing {

bool pushHidingTabBar(UIViewController& from, const std::shared_ptr<UIViewController>& screen)
{
    auto* navigation = from.navigationController();
    if (!screen || !navigation)
        return false;
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
    return true;
}

std::shared_ptr<UIViewController> pushScreenNamed(UIViewController& from, const std::string& className)
{
    if (!from.navigationController())
        return nullptr;
    auto screen = ControllerRegistry::shared().make(className);
    return pushHidingTabBar(from, screen) ? screen : nullptr;
}

}  // namespace ScreenPushing
