/*
 * Holds a recogniser's state machine and its action list, while the subclasses read the fed points
 * and decide when the state moves. The base records the first and last points, and transition asks
 * the delegate before leaving Possible for Began or Ended, then runs the actions for every state
 * except Failed and Possible. Tap and swipe decide when the finger lifts, a pan begins once it has
 * moved hysteresis points and reports Changed on each later move, and an edge pan fails at touch
 * down unless it starts near an allowed edge. Only reset brings a recogniser back to Possible, so
 * it must run between touches.
 */
#include "platform/uikit/UIGestureRecognizer.h"

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIView.h"

#include <cmath>

UIGestureRecognizer::UIGestureRecognizer(Action action)
{
    addTarget(std::move(action));
}

UIGestureRecognizer::UIGestureRecognizer(std::weak_ptr<void> target, Action action)
{
    addTarget(std::move(target), std::move(action));
}

void UIGestureRecognizer::addTarget(Action action)
{
    // Unguarded entries run on every transition; guarded ones keep their target weakly and are
    // skipped once it expires.
    if (action)
        actions_.push_back({false, {}, std::move(action)});
}

void UIGestureRecognizer::addTarget(std::weak_ptr<void> target, Action action)
{
    if (action)
        actions_.push_back({true, std::move(target), std::move(action)});
}

CGPoint UIGestureRecognizer::locationInView(const UIView* view) const
{
    // A null view leaves the point in window coordinates, as it was fed.
    if (!view)
        return last_;
    return view->convertPointFromView(last_, nullptr);
}

void UIGestureRecognizer::touchesBegan(CGPoint point)
{
    start_ = last_ = point;
}

void UIGestureRecognizer::touchesMoved(CGPoint point)
{
    last_ = point;
}

void UIGestureRecognizer::touchesEnded(CGPoint point)
{
    last_ = point;
}

void UIGestureRecognizer::touchesCancelled()
{
    // A recogniser already recognising reports Cancelled to its actions; one still Possible fails
    // without running any action.
    if (state_ == UIGestureRecognizerState::Began || state_ == UIGestureRecognizerState::Changed)
        transition(UIGestureRecognizerState::Cancelled);
    else
        state_ = UIGestureRecognizerState::Failed;
}

void UIGestureRecognizer::reset()
{
    state_ = UIGestureRecognizerState::Possible;
}

bool UIGestureRecognizer::delegateAllowsBegin()
{
    auto delegate = delegate_.lock();
    return !delegate || delegate->gestureRecognizerShouldBegin(this);
}

void UIGestureRecognizer::transition(UIGestureRecognizerState state)
{
    // Only a start from Possible asks the delegate, and Ended counts as a start because discrete
    // recognisers jump straight from Possible to Ended. Changed after Began never asks again, and
    // a refusal fails without running actions.
    bool starting = state_ == UIGestureRecognizerState::Possible &&
        (state == UIGestureRecognizerState::Began || state == UIGestureRecognizerState::Ended);
    if (starting && !delegateAllowsBegin()) {
        state_ = UIGestureRecognizerState::Failed;
        return;
    }
    state_ = state;
    if (state != UIGestureRecognizerState::Failed && state != UIGestureRecognizerState::Possible)
        runActions();
}

void UIGestureRecognizer::runActions()
{
    // Copied: an action may add or remove targets, or drop the recogniser's view.
    auto actions = actions_;
    for (auto& entry : actions) {
        // A dead target's entry is skipped here but stays in the list.
        if (entry.guarded && entry.target.expired())
            continue;
        entry.action(this);
    }
}

// ---- Tap ----

namespace {
CGFloat distance(CGPoint a, CGPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

void UITapGestureRecognizer::touchesMoved(CGPoint point)
{
    UIGestureRecognizer::touchesMoved(point);
    // Measured from the touch-down point: a move from (0,0) to (8,7) is about 10.6 points, over
    // the limit of 10, so the tap fails.
    if (distance(start_, point) > allowableMovement)
        fail();
}

void UITapGestureRecognizer::touchesEnded(CGPoint point)
{
    UIGestureRecognizer::touchesEnded(point);
    // A tap that already failed on a move stays failed when the finger lifts.
    if (state() != UIGestureRecognizerState::Possible)
        return;
    if (distance(start_, point) > allowableMovement || numberOfTapsRequired() > 1) {
        fail();  // one finger, one tap: more taps never come together here
        return;
    }
    // Possible goes straight to Ended, so the delegate is asked and the actions run once.
    transition(UIGestureRecognizerState::Ended);
}

// ---- Pan ----

void UIPanGestureRecognizer::touchesBegan(CGPoint point)
{
    UIGestureRecognizer::touchesBegan(point);
    origin_ = point;
    velocity_ = {};
    // The clock and velocity restart here, so the first move's speed is measured from touch down.
    lastTime_ = RunLoop::main().now();
    if (!mayBeginAt(point))
        fail();
}

void UIPanGestureRecognizer::touchesMoved(CGPoint point)
{
    // The previous point is read before the base class overwrites last_ with the new one.
    CGPoint previous = last_;
    UIGestureRecognizer::touchesMoved(point);
    double now = RunLoop::main().now();
    // A hand-moved clock may not have moved: take one frame (1/60 s) per move then.
    double dt = now - lastTime_ > 0 ? now - lastTime_ : 1.0 / 60;
    // For example, 5 points in x over one frame of 1/60 s gives a velocity of 300 points per
    // second.
    velocity_ = CGPoint{(point.x - previous.x) / dt, (point.y - previous.y) / dt};
    lastTime_ = now;
    switch (state()) {
    case UIGestureRecognizerState::Possible:
        // The origin is the touch-down point, so the translation includes the hysteresis: from
        // (0,0), a move to (12,0) begins with translation (12,0).
        if (distance(start_, point) >= hysteresis) {
            origin_ = start_;
            transition(UIGestureRecognizerState::Began);
        }
        break;
    case UIGestureRecognizerState::Began:
    case UIGestureRecognizerState::Changed: transition(UIGestureRecognizerState::Changed); break;
    default: break;
    }
}

void UIPanGestureRecognizer::touchesEnded(CGPoint point)
{
    UIGestureRecognizer::touchesEnded(point);
    // A finger lifted before the pan began fails it, so no action runs.
    if (state() == UIGestureRecognizerState::Began || state() == UIGestureRecognizerState::Changed)
        transition(UIGestureRecognizerState::Ended);
    else
        fail();
}

void UIPanGestureRecognizer::touchesCancelled()
{
    UIGestureRecognizer::touchesCancelled();
}

// The view is ignored: both points are in window coordinates.
CGPoint UIPanGestureRecognizer::translationInView(const UIView*) const
{
    return CGPoint{last_.x - origin_.x, last_.y - origin_.y};
}

void UIPanGestureRecognizer::setTranslation(CGPoint translation, const UIView*)
{
    // translationInView then returns exactly `translation`; passing {0,0} makes later translations
    // count from the current point.
    origin_ = CGPoint{last_.x - translation.x, last_.y - translation.y};
}

CGPoint UIPanGestureRecognizer::velocityInView(const UIView*) const
{
    return velocity_;
}

bool UIScreenEdgePanGestureRecognizer::mayBeginAt(CGPoint start) const
{
    // Window coordinates: the window's size is the screen's bounds.
    const UIView* root = view();
    // The topmost superview's bounds stand in for the screen; with no view, the size is zero.
    while (root && root->superview())
        root = root->superview();
    CGSize screen = root ? root->bounds().size : CGSizeZero;
    // On a 375-point-wide screen, the right edge accepts starts at x ≥ 355, and the left edge
    // accepts x ≤ 20.
    return (hasFlag(edges_, UIRectEdgeLeft) && start.x <= edgeWidth) ||
        (hasFlag(edges_, UIRectEdgeRight) && start.x >= screen.width - edgeWidth) ||
        (hasFlag(edges_, UIRectEdgeTop) && start.y <= edgeWidth) ||
        (hasFlag(edges_, UIRectEdgeBottom) && start.y >= screen.height - edgeWidth);
}

// ---- Swipe ----

void UISwipeGestureRecognizer::touchesEnded(CGPoint point)
{
    UIGestureRecognizer::touchesEnded(point);
    if (state() != UIGestureRecognizerState::Possible)
        return;
    CGFloat dx = point.x - start_.x, dy = point.y - start_.y;
    // Ties count as horizontal: dx 30 and dy -30 give a swipe to the right.
    bool horizontal = std::fabs(dx) >= std::fabs(dy);
    unsigned moved = horizontal
        ? (dx > 0 ? UISwipeGestureRecognizerDirectionRight : UISwipeGestureRecognizerDirectionLeft)
        : (dy > 0 ? UISwipeGestureRecognizerDirectionDown : UISwipeGestureRecognizerDirectionUp);
    CGFloat length = horizontal ? std::fabs(dx) : std::fabs(dy);
    // direction_ is a bit mask, so several directions may be allowed at once; the length is taken
    // along the dominant axis only, so (60, 40) is a rightward swipe of 60.
    if ((direction_ & moved) && length >= minimumDistance)
        transition(UIGestureRecognizerState::Ended);
    else
        fail();
}
