#pragma once
// A finger on the screen: hit testing picks the view, the gesture recognisers of that
// view and its ancestors see the touch, and the view gets its touches unless a
// recogniser took them. The host and the tests drive taps and drags through this.
#include "platform/foundation/Geometry.h"

#include <memory>
#include <vector>

class UIView;
class UIGestureRecognizer;

namespace platform {

// One finger from down to up. Points are in `root`'s coordinates (the window's).
class TouchSession {
public:
    TouchSession(UIView& root, CGPoint point);
    ~TouchSession();
    TouchSession(const TouchSession&) = delete;
    TouchSession& operator=(const TouchSession&) = delete;

    void moveTo(CGPoint point);
    void end();
    void cancel();
    // The view hit testing chose, none when the point hit nothing that takes touches.
    UIView* touchedView() const { return view_.get(); }

private:
    void deliverToRecognizers(void (UIGestureRecognizer::*method)(CGPoint), CGPoint point);
    void afterRecognizers();

    std::shared_ptr<UIView> view_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
    UIGestureRecognizer* winner_ = nullptr;
    bool viewCancelled_ = false;
    bool finished_ = false;
    CGPoint last_{};
};

// A tap at `point`: down and up in place. Returns the view that was touched (or none).
std::shared_ptr<UIView> tapAt(UIView& root, CGPoint point);
// A drag from `from` to `to` in `steps` moves, then the finger lifts.
void dragFrom(UIView& root, CGPoint from, CGPoint to, int steps = 10);

}  // namespace platform
