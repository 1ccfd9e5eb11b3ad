/*
 * Keeps a list of action registrations, each with its own event mask, and runs every one whose
 * mask shares a bit with the events being sent. The touch handlers turn a finger's begin, move,
 * end and cancel into highlight changes and the matching control events. A sequence must open with
 * touchesBegan on an enabled control, which sets tracking_; the other handlers do nothing without
 * it, and touchesEnded or touchesCancelled clear it. The enabled, selected and highlighted flags
 * make up state(), and each setter calls stateDidChange only when its value really changes.
 */
#include "platform/uikit/UIControl.h"

#include <algorithm>

void UIControl::addTarget(Action action, UIControlEvents events)
{
    // An empty action is dropped here, so every stored action can later be called without a check.
    if (action)
        actions_.push_back({events, std::move(action)});
}

void UIControl::removeTargetsForControlEvents(UIControlEvents events)
{
    // Only the given bits are cleared: an entry for TouchDown|TouchUpInside removed for TouchDown
    // still fires on TouchUpInside, and the erase below drops entries left with no events at all.
    for (auto& entry : actions_)
        entry.events &= ~events;
    std::erase_if(actions_, [](const Registration& r) { return r.events == UIControlEvents{}; });
}

bool UIControl::hasActionsForControlEvents(UIControlEvents events) const
{
    return std::any_of(
        actions_.begin(), actions_.end(), [&](const Registration& r) { return hasAnyFlag(r.events, events); });
}

void UIControl::sendActionsForControlEvents(UIControlEvents events)
{
    // Copied, and the control kept alive: an action may remove targets or the control.
    auto actions = actions_;
    std::shared_ptr<UIView> keep = weak_from_this().lock();
    for (auto& entry : actions) {
        // Any shared bit matches, so an entry registered for UIControlEventAllTouchEvents runs on
        // a plain TouchDown.
        if (!hasAnyFlag(entry.events, events))
            continue;
        entry.action(this);
    }
}

void UIControl::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // A disabled control is never highlighted; the field is set directly so that stateDidChange
    // runs once for both changes.
    if (!enabled)
        highlighted_ = false;
    stateDidChange();
}

void UIControl::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    stateDidChange();
}

void UIControl::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    stateDidChange();
}

UIControlState UIControl::state() const
{
    UIControlState s = UIControlStateNormal;
    if (highlighted_)
        s |= UIControlStateHighlighted;
    if (!enabled_)
        s |= UIControlStateDisabled;
    if (selected_)
        s |= UIControlStateSelected;
    return s;
}

void UIControl::setContentHorizontalAlignment(UIControlContentHorizontalAlignment a)
{
    horizontalAlignment_ = a;
    setNeedsLayout();
}

void UIControl::setContentVerticalAlignment(UIControlContentVerticalAlignment a)
{
    verticalAlignment_ = a;
    setNeedsLayout();
}

UIView* UIControl::hitTest(CGPoint point)
{
    return enabled_ ? UIView::hitTest(point) : nullptr;
}

// Touches: a control keeps them (they do not travel on to the superview).

void UIControl::touchesBegan(const std::vector<CGPoint>& points)
{
    if (!enabled_ || points.empty())
        return;
    tracking_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(UIControlEventTouchDown);
}

void UIControl::touchesMoved(const std::vector<CGPoint>& points)
{
    if (!tracking_ || points.empty())
        return;
    // Only the first point counts; it arrives in window coordinates and is converted into the
    // control's own before the bounds test.
    bool inside = pointInside(convertPointFromView(points.front(), nullptr));
    setHighlighted(inside);
    sendActionsForControlEvents(inside ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside);
}

void UIControl::touchesEnded(const std::vector<CGPoint>& points)
{
    if (!tracking_ || points.empty())
        return;
    // Tracking and highlight end before the actions run, so a TouchUpInside action already sees an
    // unhighlighted control.
    tracking_ = false;
    setHighlighted(false);
    bool inside = pointInside(convertPointFromView(points.front(), nullptr));
    sendActionsForControlEvents(inside ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside);
}

void UIControl::touchesCancelled(const std::vector<CGPoint>&)
{
    if (!tracking_)
        return;
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(UIControlEventTouchCancel);
}
