#include "platform/host/WindowInput.h"

#include "platform/host/HostActions.h"
#include "platform/host/InputClock.h"
#include "platform/services/MapView.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

// While an event is handled, the window's clock reads the event's own time.
class AtEventTime {
public:
    AtEventTime(InputClock* clock, double time)
    {
        if (clock)
            pinned_.emplace(*clock, time);
    }

private:
    std::optional<InputClock::EventTime> pinned_;
};

UIScrollView* scrollViewToMove(UIView* hit, CGPoint delta)
{
    for (UIView* view = hit; view; view = view->superview()) {
        auto* scroll = dynamic_cast<UIScrollView*>(view);
        if (!scroll || !scroll->isScrollEnabled())
            continue;
        if ((delta.y != 0 && scroll->canScrollVertically()) || (delta.x != 0 && scroll->canScrollHorizontally()))
            return scroll;
    }
    return nullptr;
}

MapView* mapUnder(UIView* hit)
{
    for (UIView* view = hit; view; view = view->superview())
        if (auto* map = dynamic_cast<MapView*>(view))
            return map;
    return nullptr;
}

// Escape, the desktop's "never mind": a shown alert is cancelled (an alert without a
// cancel button waits for its answer); else the keyboard goes away and what was typed
// stays (a person leaving a field does not mean to leave the screen); else back.
void escape()
{
    if (auto alert = UIAlertView::topAlert()) {
        if (alert->cancelButtonIndex() >= 0)
            alert->pressButtonAtIndex(alert->cancelButtonIndex());
        return;
    }
    if (UIResponder* focus = UIResponder::currentFirstResponder(); focus && Keyboard::shared().isShown()) {
        focus->resignFirstResponder();
        return;
    }
    goBack();
}

}  // namespace

WindowInput::WindowInput(InputClock* clock) : clock_(clock) {}

WindowInput::~WindowInput() = default;

void WindowInput::press(CGPoint point, double time)
{
    AtEventTime at(clock_, time);
    if (finger_)
        finger_->lift();  // its release was lost (the button went up outside the window)
    finger_.reset();
    // The keyboard's picture takes the touches on it, as the phone's keyboard does: no
    // finger goes down there, what lies under it is out of reach (typing comes from the
    // desktop's keyboard).
    finger_ = Finger::down(point);
    last_ = point;
}

void WindowInput::move(CGPoint point, double time)
{
    if (!finger_)
        return;
    AtEventTime at(clock_, time);
    finger_->moveTo(point);
    last_ = point;
}

void WindowInput::release(CGPoint point, double time)
{
    if (!finger_)
        return;
    AtEventTime at(clock_, time);
    auto finger = std::move(finger_);
    // A release where the finger already is keeps the speed of its last move.
    if (point != last_)
        finger->moveTo(point);
    finger->lift();
}

void WindowInput::wheel(CGPoint point, CGPoint delta, double time)
{
    AtEventTime at(clock_, time);
    UIWindow* window = frontWindowAt(point);
    if (!window)
        return;
    UIView* hit = window->hitTest(window->convertPointFromView(point, nullptr));
    UIScrollView* scroll = scrollViewToMove(hit, delta);
    if (!scroll) {
        // Over a map the wheel zooms about the pointer, as a desktop's map does: a notch
        // towards the content's end widens the span by a half step.
        if (MapView* map = delta.y != 0 ? mapUnder(hit) : nullptr)
            map->zoomAbout(map->convertPointFromView(point, nullptr), std::pow(2.0, delta.y / (2 * wheelStep)));
        return;
    }
    CGPoint low = scroll->minimumContentOffset(), high = scroll->maximumContentOffset();
    CGPoint offset = scroll->contentOffset();
    if (scroll->canScrollHorizontally())
        offset.x = std::clamp(offset.x + delta.x, low.x, std::max(low.x, high.x));
    if (scroll->canScrollVertically())
        offset.y = std::clamp(offset.y + delta.y, low.y, std::max(low.y, high.y));
    scroll->setContentOffset(offset);
}

void WindowInput::key(WindowKey key, double time)
{
    AtEventTime at(clock_, time);
    switch (key) {
    case WindowKey::Return: Keyboard::shared().pressReturn(); break;
    case WindowKey::Backspace: Keyboard::shared().deleteBackward(); break;
    case WindowKey::Escape: escape(); break;
    case WindowKey::Other: break;
    }
}

void WindowInput::text(const std::string& text, double time)
{
    AtEventTime at(clock_, time);
    Keyboard::shared().typeText(text);
}

bool WindowInput::wantsText()
{
    return Keyboard::shared().isShown();
}

}  // namespace platform
