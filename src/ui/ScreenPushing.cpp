#include "src/ui/ScreenPushing.h"

#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/UINavigationController.h"

namespace ScreenPushing {

std::shared_ptr<UIViewController> pushScreenNamed(UIViewController& from, const std::string& className)
{
    auto* navigation = from.navigationController();
    if (!navigation)
        return nullptr;
    auto screen = ControllerRegistry::shared().make(className);
    if (!screen)
        return nullptr;
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
    return screen;
}

}  // namespace ScreenPushing
