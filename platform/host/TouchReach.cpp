#include "platform/host/TouchReach.h"

#include "platform/host/HostActions.h"
#include "platform/host/LayoutGeometry.h"
#include "platform/host/ViewNames.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    // The touch goes to the hit view's taker. A control answers only the touches that go
    // to itself: a gesture-recognising screen below it, whose touches an overlay in between
    // swallows, does not pass them on to it.
    UIView* taker = touchTaker(hit);
    if (!taker || !target->isDescendantOfView(taker))
        return false;
    if (dynamic_cast<UIControl*>(target) && touchTaker(target) != taker)
        return false;
    for (UIView* view = hit; !target->isDescendantOfView(view); view = view->superview())
        if (paints(*view))
            return false;  // covers the target
    return true;
}

std::optional<CGRect> shownKeyboardFrame()
{
    const Keyboard& keyboard = Keyboard::shared();
    return keyboard.isShown() ? std::optional(keyboard.shownFrame()) : std::nullopt;
}

bool onShownKeyboard(CGPoint point)
{
    const std::optional<CGRect> keyboard = shownKeyboardFrame();
    return keyboard && keyboard->contains(point);
}

std::optional<std::string> touchTakerInstead(CGPoint point, UIView* target)
{
    if (onShownKeyboard(point))
        return std::string("the keyboard");
    UIWindow* window = frontWindowAt(point);
    UIView* hit = window ? window->hitTest(window->convertPointFromView(point, nullptr)) : nullptr;
    if (!hit)
        return std::string("nothing (no view there takes a touch)");
    if (touchReaches(hit, target))
        return std::nullopt;
    // Under a shown alert, the alert's dimmed layer is what keeps the touch from the screen,
    // whichever of the alert's parts lies over the point.
    for (UIView* view = hit; view; view = view->superview())
        if (dynamic_cast<UIAlertView*>(view) && view->superview() && !target->isDescendantOfView(view))
            return nameOf(*view->superview());
    UIView* taker = touchTaker(hit);
    return nameOf(taker ? *taker : *hit);
}

namespace {

// A grid over `area` about 20 points apart (2 to 12 a side), 2 points in from its edges,
// which neighbours may touch unseen.
std::vector<CGPoint> touchSamples(CGRect area)
{
    const CGFloat inX = std::min(2.0, area.width() / 4), inY = std::min(2.0, area.height() / 4);
    const CGRect inner = UIEdgeInsetsInsetRect(area, {inY, inX, inY, inX});
    const int columns = std::clamp(int(std::ceil(inner.width() / 20)), 2, 12);
    const int rows = std::clamp(int(std::ceil(inner.height() / 20)), 2, 12);
    std::vector<CGPoint> points;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            points.push_back({inner.minX() + inner.width() * column / (columns - 1),
                inner.minY() + inner.height() * row / (rows - 1)});
    return points;
}

}  // namespace

std::optional<std::string> touchCover(CGRect area, UIView* target)
{
    if (area.width() <= kLayoutSlack || area.height() <= kLayoutSlack)
        return std::nullopt;
    for (CGPoint point : touchSamples(area))
        if (auto other = touchTakerInstead(point, target))
            return "lies under " + *other + ", which takes its touches";
    return std::nullopt;
}

}  // namespace platform
