/*
 * Pops a screen by finding it in its navigation controller's stack and popping to the entry just
 * below it, so anything pushed over it goes too; going back to the root needs only the controller.
 */
#include "src/ui/NavigationLeaving.h"

#include "platform/uikit/UINavigationController.h"

#include <algorithm>

namespace NavigationLeaving {

bool popScreen(UIViewController& screen, bool animated)
{
    auto* navigation = screen.navigationController();
    if (!navigation)
        return false;
    const auto& stack = navigation->viewControllers();
    auto found = std::find_if(stack.begin(), stack.end(), [&](const auto& entry) { return entry.get() == &screen; });
    // Not found, or the root, which has nothing below it to pop to.
    if (found == stack.end() || found == stack.begin())
        return false;
    navigation->popToViewController(std::prev(found)->get(), animated);
    return true;
}

bool popToRootFromScreen(UIViewController& screen, bool animated)
{
    auto* navigation = screen.navigationController();
    if (!navigation)
        return false;
    navigation->popToRootViewControllerAnimated(animated);
    return true;
}

}  // namespace NavigationLeaving
