#include "src/ui/ScreenLeaving.h"

#include "platform/foundation/DelayedCall.h"
#include "platform/uikit/UINavigationController.h"

#include <algorithm>

namespace ScreenLeaving {

void popAfterDelay(UIViewController& screen, double seconds)
{
    std::weak_ptr<UIViewController> weak = screen.weak_from_this();
    performAfterDelay(screen.shared_from_this(), seconds, [weak] {
        auto self = weak.lock();
        UINavigationController* navigation = self ? self->navigationController() : nullptr;
        if (!navigation)
            return;
        auto stack = navigation->viewControllers();
        auto found = std::find(stack.begin(), stack.end(), self);
        if (found == stack.end() || found == stack.begin())
            return;
        if (self.get() == navigation->topViewController()) {
            navigation->popViewControllerAnimated(true);
            return;
        }
        stack.erase(found);
        navigation->setViewControllers(std::move(stack), false);
    });
}

}  // namespace ScreenLeaving
