#pragma once
// Gesture recognisers: tap, pan, screen-edge pan (the swipe back) and swipe, with
// target-action and a delegate that may refuse to begin. The touch dispatcher
// (TouchDispatch.h) feeds them the finger's points in window coordinates.
#include "platform/foundation/Geometry.h"
#include "platform/uikit/UIKitTypes.h"

#include <functional>
#include <memory>
#include <vector>

class UIView;
class UIGestureRecognizer;

enum class UIGestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed };
inline constexpr UIGestureRecognizerState UIGestureRecognizerStateRecognized = UIGestureRecognizerState::Ended;

class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    // gestureRecognizerShouldBegin: false keeps the recogniser from recognising.
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) { return true; }
    // gestureRecognizer:shouldReceiveTouch: (the view the finger went down on).
    virtual bool shouldReceiveTouch(UIGestureRecognizer* recognizer, UIView* touchedView) { return true; }
    virtual bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        UIGestureRecognizer* recognizer, UIGestureRecognizer* other)
    {
        return false;
    }
};

class UIGestureRecognizer {
public:
    using Action = std::function<void(UIGestureRecognizer* recognizer)>;

    UIGestureRecognizer() = default;
    explicit UIGestureRecognizer(Action action);
    // The guarded form skips the action once `target` has expired.
    UIGestureRecognizer(std::weak_ptr<void> target, Action action);
    virtual ~UIGestureRecognizer() = default;
    UIGestureRecognizer(const UIGestureRecognizer&) = delete;
    UIGestureRecognizer& operator=(const UIGestureRecognizer&) = delete;

    void addTarget(Action action);
    void addTarget(std::weak_ptr<void> target, Action action);
    void removeAllTargets() { actions_.clear(); }

    // The view it is attached to (cleared when it is removed or the view dies).
    UIView* view() const { return view_; }
    UIGestureRecognizerState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool on) { cancelsTouchesInView_ = on; }
    std::weak_ptr<UIGestureRecognizerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UIGestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }

    // Where the finger is (last seen) in `view`'s coordinates (nullptr: the window's).
    CGPoint locationInView(const UIView* view) const;

    // ---- Fed by the touch dispatcher (points in window coordinates) ----
    virtual void touchesBegan(CGPoint point);
    virtual void touchesMoved(CGPoint point);
    virtual void touchesEnded(CGPoint point);
    virtual void touchesCancelled();
    // Back to Possible for the next touch.
    virtual void reset();
    // A discrete recogniser (tap, swipe) recognises at most once a touch; a continuous
    // one (pan) goes Began, Changed..., Ended.
    virtual bool isContinuous() const { return false; }
    // Made to fail (another recogniser won).
    void fail() { state_ = UIGestureRecognizerState::Failed; }

    void attachToView(UIView* view) { view_ = view; }

protected:
    // Moves to `state` (asking the delegate before Began or a discrete recognition) and
    // runs the actions for Began, Changed, Ended and Cancelled.
    void transition(UIGestureRecognizerState state);
    bool delegateAllowsBegin();

    CGPoint start_{};
    CGPoint last_{};

private:
    struct Registration {
        bool guarded;
        std::weak_ptr<void> target;
        Action action;
    };
    void runActions();

    UIView* view_ = nullptr;
    UIGestureRecognizerState state_ = UIGestureRecognizerState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    std::weak_ptr<UIGestureRecognizerDelegate> delegate_;
    std::vector<Registration> actions_;
};

// A tap: the finger goes down and up without moving more than a few points.
class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int taps) { taps_ = taps; }
    int numberOfTouchesRequired() const { return 1; }
    void setNumberOfTouchesRequired(int) {}

    void touchesMoved(CGPoint point) override;
    void touchesEnded(CGPoint point) override;

    // How far the finger may move and still tap.
    static constexpr CGFloat allowableMovement = 10;

private:
    int taps_ = 1;
};

// A drag: begins once the finger has moved a few points; reports the translation.
class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    bool isContinuous() const override { return true; }

    // The finger's movement since the pan began (or since setTranslation).
    CGPoint translationInView(const UIView* view) const;
    void setTranslation(CGPoint translation, const UIView* view);
    // Points per second, from the last move.
    CGPoint velocityInView(const UIView* view) const;

    void touchesBegan(CGPoint point) override;
    void touchesMoved(CGPoint point) override;
    void touchesEnded(CGPoint point) override;
    void touchesCancelled() override;

    static constexpr CGFloat hysteresis = 10;

protected:
    // Whether a pan starting at `start` may begin at all (edge pans look at the edge).
    virtual bool mayBeginAt(CGPoint start) const { return true; }

private:
    CGPoint origin_{};  // translation zero point
    CGPoint velocity_{};
    double lastTime_ = 0;
};

// A pan that starts at an edge of the window (the navigation's swipe back: left).
class UIScreenEdgePanGestureRecognizer : public UIPanGestureRecognizer {
public:
    using UIPanGestureRecognizer::UIPanGestureRecognizer;
    UIRectEdge edges() const { return edges_; }
    void setEdges(UIRectEdge edges) { edges_ = edges; }
    static constexpr CGFloat edgeWidth = 20;

protected:
    bool mayBeginAt(CGPoint start) const override;

private:
    UIRectEdge edges_ = UIRectEdgeLeft;
};

enum UISwipeGestureRecognizerDirection : unsigned {
    UISwipeGestureRecognizerDirectionRight = 1 << 0,
    UISwipeGestureRecognizerDirectionLeft = 1 << 1,
    UISwipeGestureRecognizerDirectionUp = 1 << 2,
    UISwipeGestureRecognizerDirectionDown = 1 << 3,
};

// A quick stroke in one of the allowed directions (recognised when the finger lifts).
class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    unsigned direction() const { return direction_; }
    void setDirection(unsigned direction) { direction_ = direction; }
    void touchesEnded(CGPoint point) override;

    static constexpr CGFloat minimumDistance = 50;

private:
    unsigned direction_ = UISwipeGestureRecognizerDirectionRight;
};
