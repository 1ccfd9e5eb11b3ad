#pragma once
// UIControl: target-action per control event, and the enabled/selected/highlighted state.
#include "platform/uikit/UIView.h"

#include <functional>
#include <memory>
#include <vector>

enum UIControlEvents : unsigned {
    UIControlEventTouchDown = 1 << 0,
    UIControlEventTouchDownRepeat = 1 << 1,
    UIControlEventTouchDragInside = 1 << 2,
    UIControlEventTouchDragOutside = 1 << 3,
    UIControlEventTouchUpInside = 1 << 6,
    UIControlEventTouchUpOutside = 1 << 7,
    UIControlEventTouchCancel = 1 << 8,
    UIControlEventValueChanged = 1 << 12,
    UIControlEventEditingDidBegin = 1 << 16,
    UIControlEventEditingChanged = 1 << 17,
    UIControlEventEditingDidEnd = 1 << 18,
    UIControlEventEditingDidEndOnExit = 1 << 19,
    UIControlEventAllTouchEvents = 0x00000FFF,
    UIControlEventAllEditingEvents = 0x000F0000,
    UIControlEventAllEvents = 0xFFFFFFFF,
};

// A control's state as a set of flags; Normal is the empty set.
enum UIControlState : unsigned {
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1 << 0,
    UIControlStateDisabled = 1 << 1,
    UIControlStateSelected = 1 << 2,
};

enum class UIControlContentHorizontalAlignment { Center, Left, Right, Fill };
enum class UIControlContentVerticalAlignment { Center, Top, Bottom, Fill };

class UIControl : public UIView {
    MORAVI_CREATE(UIControl)
    using Action = std::function<void(UIControl* sender)>;


    // Registers `action` for `events`. The guarded form skips the action once `target`
    // has expired (the platform's weak target).
    void addTarget(Action action, unsigned events);
    void addTarget(std::weak_ptr<void> target, Action action, unsigned events);
    // Drops every action registered for any of `events`.
    void removeTargetsForControlEvents(unsigned events);
    bool hasActionsForControlEvents(unsigned events) const;
    // Runs the actions of `events` in the order they were added (a disabled control too:
    // callers decide; touches on a disabled control never get here).
    void sendActionsForControlEvents(unsigned events);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;

    UIControlContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(UIControlContentHorizontalAlignment a);
    UIControlContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(UIControlContentVerticalAlignment a);

    // A finger: highlight on touch down, touch-up-inside when it lifts inside the bounds.
    void touchesBegan(const std::vector<CGPoint>& points) override;
    void touchesMoved(const std::vector<CGPoint>& points) override;
    void touchesEnded(const std::vector<CGPoint>& points) override;
    void touchesCancelled(const std::vector<CGPoint>& points) override;
    // A disabled control lets touches through to what is behind it.
    UIView* hitTest(CGPoint point) override;

protected:
    UIControl() = default;
    explicit UIControl(CGRect frame) : UIView(frame) {}
    // State changed (enabled, selected, highlighted): subclasses refresh their look.
    virtual void stateDidChange() {}

private:
    struct Registration {
        unsigned events;
        bool guarded;
        std::weak_ptr<void> target;
        Action action;
    };
    std::vector<Registration> actions_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    UIControlContentHorizontalAlignment horizontalAlignment_ = UIControlContentHorizontalAlignment::Center;
    UIControlContentVerticalAlignment verticalAlignment_ = UIControlContentVerticalAlignment::Center;
};
