// The typed flag sets: they combine only with flags of their own kind, and a control's
// registrations keep the events that were not removed.
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Compiles only when |, & and ^ are defined between the two types, so the asserts below check at
// compile time which flag sets can be mixed.
template <class A, class B>
concept Combinable = requires(A a, B b)
{
    a | b;
    a& b;
    a ^ b;
};

static_assert(Combinable<UIControlEvents, UIControlEvents>);
static_assert(Combinable<UIViewAutoresizing, UIViewAutoresizing>);
// Different flag kinds do not combine with each other or with a plain unsigned, and a state does
// not turn into an unsigned implicitly.
static_assert(!Combinable<UIControlEvents, UIControlState>);
static_assert(!Combinable<UIControlState, UIRectEdge>);
static_assert(!Combinable<UIRectEdge, UIViewAutoresizing>);
static_assert(!Combinable<UIControlEvents, unsigned>);
static_assert(!std::is_convertible_v<UIControlState, unsigned>);

// Each concept asks whether a setter accepts a given type, so the asserts below show that each
// setter takes only its own flag kind.
template <class State>
concept ButtonState = requires(UIButton& button, State state)
{
    button.setTitle(std::string(), state);
};
template <class Events>
concept ControlEvents = requires(UIControl& control, Events events)
{
    control.sendActionsForControlEvents(events);
};
template <class Edges>
concept ExtendedEdges = requires(UIViewController& controller, Edges edges)
{
    controller.setEdgesForExtendedLayout(edges);
};

static_assert(ButtonState<UIControlState> && !ButtonState<UIControlEvents> && !ButtonState<unsigned>);
static_assert(ControlEvents<UIControlEvents> && !ControlEvents<UIControlState> && !ControlEvents<int>);
static_assert(ExtendedEdges<UIRectEdge> && !ExtendedEdges<UIControlEvents> && !ExtendedEdges<unsigned>);

// hasFlag: every flag asked for is there; hasAnyFlag: one of them is.
static_assert(hasFlag(UIRectEdgeAll, UIRectEdgeLeft | UIRectEdgeTop));
// hasFlag needs every asked flag, and Left alone lacks Top.
static_assert(!hasFlag(UIRectEdgeLeft, UIRectEdgeLeft | UIRectEdgeTop));
static_assert(hasAnyFlag(UIRectEdgeLeft, UIRectEdgeLeft | UIRectEdgeTop));
static_assert(!hasAnyFlag(UIRectEdgeLeft, UIRectEdgeRight | UIRectEdgeTop));
static_assert((UIRectEdgeAll & ~UIRectEdgeLeft) == (UIRectEdgeTop | UIRectEdgeBottom | UIRectEdgeRight));
static_assert((UIRectEdgeAll ^ UIRectEdgeAll) == UIRectEdgeNone);

TEST(ControlFlagsTest, RemovingEventsKeepsTheRestOfARegistration)
{
    auto button = UIButton::create(CGRectMake(0, 0, 50, 50));
    std::vector<std::string> calls;
    // One registration covers two events; removing one of them below must keep the other.
    button->addTarget([&](UIControl*) { calls.push_back("tap or change"); },
        UIControlEventTouchUpInside | UIControlEventValueChanged);
    button->addTarget([&](UIControl*) { calls.push_back("editing"); }, UIControlEventAllEditingEvents);

    button->removeTargetsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_FALSE(button->hasActionsForControlEvents(UIControlEventTouchUpInside));
    EXPECT_TRUE(button->hasActionsForControlEvents(UIControlEventValueChanged));
    // AllEvents asks whether any event is still registered; ValueChanged and the editing
    // registration still are.
    EXPECT_TRUE(button->hasActionsForControlEvents(UIControlEventAllEvents));

    // TouchUpInside no longer calls anything, ValueChanged calls the first closure, and
    // EditingChanged calls the second, so exactly two calls are recorded, in order.
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    button->sendActionsForControlEvents(UIControlEventValueChanged);
    button->sendActionsForControlEvents(UIControlEventEditingChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"tap or change", "editing"}));

    // Removing the last events of a registration drops it.
    button->removeTargetsForControlEvents(UIControlEventAllEvents);
    EXPECT_FALSE(button->hasActionsForControlEvents(UIControlEventAllEvents));
}

}  // namespace
