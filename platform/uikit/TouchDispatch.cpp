/*
 * Runs one finger through the view tree. The constructor hit-tests the point and collects the
 * enabled recognisers of the hit view and its ancestors that no control shields and no delegate
 * refuses. It then sends the start to the view and to those recognisers. Each later move or lift
 * goes to the recognisers first: the first one to begin or end becomes the winner, the others
 * still possible fail, and the view loses the touch if the winner cancels touches in view. A
 * session finishes once, through end, cancel or its destructor.
 */
#include "platform/uikit/TouchDispatch.h"

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIView.h"

#include <algorithm>

namespace platform {
namespace {

// A control under the finger keeps its taps from the taps of the views around it, as on
// the platform: a button in a view with a tap recogniser is pressed, not the view.
bool controlShieldsTap(const UIView* touched, const UIGestureRecognizer& recognizer)
{
    // Only tap recognisers are shielded; pans and the rest still see touches that start on a
    // control.
    if (!dynamic_cast<const UITapGestureRecognizer*>(&recognizer))
        return false;
    // The walk stops before the recogniser's own view, so a tap recogniser attached to the control
    // itself is not shielded.
    for (const UIView* v = touched; v && v != recognizer.view(); v = v->superview())
        if (dynamic_cast<const UIControl*>(v))
            return true;
    return false;
}

}  // namespace

TouchSession::TouchSession(UIView& root, CGPoint point) : last_(point)
{
    UIView* hit = root.hitTest(point);
    // When nothing is hit, view_ stays empty, and moveTo, end and cancel deliver nothing.
    if (!hit)
        return;
    view_ = hit->shared_from_this();
    // Nearest view first, so in every delivery the hit view's recognisers are asked before its
    // ancestors'.
    for (UIView* v = hit; v; v = v->superview()) {
        for (auto& recognizer : v->gestureRecognizers()) {
            if (!recognizer->isEnabled() || controlShieldsTap(hit, *recognizer))
                continue;
            auto delegate = recognizer->delegate().lock();
            if (delegate && !delegate->shouldReceiveTouch(recognizer.get(), hit))
                continue;
            // Reset on entry so that state left over from an earlier touch cannot keep a
            // recogniser out.
            recognizer->reset();
            recognizers_.push_back(recognizer);
        }
    }
    // The view hears of the touch before any recogniser can win, so it may later get
    // touchesCancelled.
    view_->touchesBegan({point});
    deliverToRecognizers(&UIGestureRecognizer::touchesBegan, point);
    afterRecognizers();
}

TouchSession::~TouchSession()
{
    if (!finished_)
        end();
}

void TouchSession::deliverToRecognizers(void (UIGestureRecognizer::*method)(CGPoint), CGPoint point)
{
    // A copy is iterated, which keeps each recogniser alive and the loop intact even if the list
    // changes during a call.
    for (auto& recognizer : std::vector(recognizers_)) {
        if (winner_ && winner_ != recognizer.get())
            continue;
        auto state = recognizer->state();
        if (state == UIGestureRecognizerState::Failed || state == UIGestureRecognizerState::Cancelled)
            continue;
        // An ended discrete recogniser is done; a continuous one keeps receiving touches.
        if (state == UIGestureRecognizerState::Ended && !recognizer->isContinuous())
            continue;
        ((*recognizer).*method)(point);
        auto now = recognizer->state();
        // The first to reach Began or Ended in list order wins, and later ones in the same pass
        // are then skipped.
        if (!winner_ && (now == UIGestureRecognizerState::Began || now == UIGestureRecognizerState::Ended))
            winner_ = recognizer.get();
    }
}

void TouchSession::afterRecognizers()
{
    if (!winner_)
        return;
    // The winner makes the others fail and, by default, takes the touch from the view.
    for (auto& recognizer : recognizers_)
        if (recognizer.get() != winner_ && recognizer->state() == UIGestureRecognizerState::Possible)
            recognizer->fail();
    // viewCancelled_ makes the view's cancellation happen at most once over the whole session.
    if (winner_->cancelsTouchesInView() && !viewCancelled_ && view_) {
        viewCancelled_ = true;
        view_->touchesCancelled({last_});
    }
}

void TouchSession::moveTo(CGPoint point)
{
    if (finished_ || !view_)
        return;
    last_ = point;
    deliverToRecognizers(&UIGestureRecognizer::touchesMoved, point);
    afterRecognizers();
    if (!viewCancelled_)
        view_->touchesMoved({point});
}

void TouchSession::end()
{
    if (finished_)
        return;
    finished_ = true;
    if (!view_)
        return;
    deliverToRecognizers(&UIGestureRecognizer::touchesEnded, last_);
    afterRecognizers();
    if (!viewCancelled_)
        view_->touchesEnded({last_});
    // Resetting after the lift leaves the recognisers ready for the next touch.
    for (auto& recognizer : recognizers_)
        recognizer->reset();
}

void TouchSession::cancel()
{
    if (finished_)
        return;
    finished_ = true;
    if (!view_)
        return;
    for (auto& recognizer : recognizers_) {
        recognizer->touchesCancelled();
        recognizer->reset();
    }
    if (!viewCancelled_)
        view_->touchesCancelled({last_});
}

std::shared_ptr<UIView> tapAt(UIView& root, CGPoint point)
{
    TouchSession touch(root, point);
    touch.end();
    return touch.touchedView() ? touch.touchedView()->shared_from_this() : nullptr;
}

void dragFrom(UIView& root, CGPoint from, CGPoint to, int steps)
{
    TouchSession touch(root, from);
    // Fewer than one step becomes a single move straight to `to`. With 4 steps from (0,0) to
    // (8,0), the moves go to x 2, 4, 6 and 8.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        touch.moveTo(CGPoint{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    touch.end();
}

}  // namespace platform
