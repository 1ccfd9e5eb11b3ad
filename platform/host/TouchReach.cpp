#include "platform/host/TouchReach.h"

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UITableViewCell.h"

namespace platform {

UIView* touchTaker(UIView* hit)
{
    for (UIView* view = hit; view; view = view->superview())
        if (dynamic_cast<UIControl*>(view) || dynamic_cast<UITableViewCell*>(view) ||
            !view->gestureRecognizers().empty())
            return view;
    return nullptr;
}

bool paints(const UIView& view)
{
    const auto& background = view.backgroundColor();
    return (background && background->alpha >= 0.01) || !view.displayedText().empty() ||
        !view.displayedImageName().empty();
}

bool touchReaches(UIView* hit, UIView* target)
{
    if (hit == target || hit->isDescendantOfView(target) || target->isDescendantOfView(hit))
        return true;
    UIView* taker = touchTaker(hit);
    if (!taker || !target->isDescendantOfView(taker))
        return false;
    for (UIView* view = hit; !target->isDescendantOfView(view); view = view->superview())
        if (paints(*view))
            return false;  // covers the target
    return true;
}

}  // namespace platform
