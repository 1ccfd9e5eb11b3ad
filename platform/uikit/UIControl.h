#pragma once
// UIControl: target-action per control event, and the enabled/selected/highlighted state.
#include "platform/uikit/UIKitTypes.h"
#include "platform/uikit/UIView.h"

#include <functional>
#include <memory>
#include <vector>

enum class UIControlContentHorizontalAlignment { Center, Left, Right, Fill };
enum class UIControlContentVerticalAlignment { Center, Top, Bottom, Fill };

class UIControl : public UIView {
    MORAVI_CREATE(UIControl)
    using Action = std::function<void(UIControl* sender)>;

    // Registers `action` for `events`. The guarded form skips the action once `target`
    // has expired (the platform's weak target).
    void addTarget(Action action, UIControlEvents events);
    void addTarget(std::weak_ptr<void> target, Action action, UIControlEvents events);
    // Drops every action registered for any of `events`.
    void removeTargetsForControlEvents(UIControlEvents events);
    bool hasActionsForControlEvents(UIControlEvents events) const;
    // Runs the actions of `events` in the order they were added (a disabled control too:
    // callers decide; touches on a disabled control never get here).
    void sendActionsForControlEvents(UIControlEvents events);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    UIControlState state() const;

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
        UIControlEvents events;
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
