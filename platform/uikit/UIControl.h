#pragma once
// UIControl: target-action per control event, and the enabled/selected/highlighted state.
#include "platform/uikit/UIKitTypes.h"
#include "platform/uikit/UIView.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

enum class UIControlContentHorizontalAlignment { Center, Left, Right, Fill };
enum class UIControlContentVerticalAlignment { Center, Top, Bottom, Fill };

class UIControl : public UIView {
    MORAVI_CREATE(UIControl)
    using Action = std::function<void(UIControl* sender)>;

    // Target-action: runs `object`'s `method` on `events` while the object lives. The
    // control holds the object weakly (a screen owns its buttons, never the reverse) and
    // keeps it alive for the length of the call. The method takes nothing, or the control
    // as a pointer or reference to a class of its own (a `UIButton&`, say); it is called
    // only when the control is of that class.
    template <class Object, class Method>
    void addTarget(std::weak_ptr<Object> object, Method method, UIControlEvents events)
    {
        addTarget(targetAction(std::move(object), method), events);
    }
    template <class Object, class Method>
    void addTarget(const std::shared_ptr<Object>& object, Method method, UIControlEvents events)
    {
        addTarget(std::weak_ptr<Object>(object), method, events);
    }
    // The same call as an action, for a part that wires a button its caller's method runs on.
    template <class Object, class Owner, class... Sender>
    static Action targetAction(std::weak_ptr<Object> object, void (Owner::*method)(Sender...));
    // Registers `action` for `events`, unguarded: for actions that reach nothing but the
    // control (and what it leads to), and for a `targetAction`.
    void addTarget(Action action, UIControlEvents events);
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

template <class Object, class Owner, class... Sender>
UIControl::Action UIControl::targetAction(std::weak_ptr<Object> object, void (Owner::*method)(Sender...))
{
    static_assert(std::is_base_of_v<Owner, Object>, "the method is one of the object's class");
    static_assert(sizeof...(Sender) <= 1, "the method takes nothing or the control");
    return [object = std::move(object), method](UIControl* control) {
        auto self = object.lock();
        if (!self)
            return;
        Owner& owner = *self;
        if constexpr (sizeof...(Sender) == 0) {
            (owner.*method)();
        } else {
            using Parameter = std::tuple_element_t<0, std::tuple<Sender...>>;
            using Control = std::remove_cvref_t<std::remove_pointer_t<Parameter>>;
            static_assert(std::is_base_of_v<UIControl, Control>, "the method's parameter is a control");
            auto* sender = dynamic_cast<Control*>(control);
            if (!sender)
                return;
            if constexpr (std::is_pointer_v<Parameter>)
                (owner.*method)(sender);
            else
                (owner.*method)(*sender);
        }
    };
}
