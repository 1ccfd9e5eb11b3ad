/*
 * Tests how touches find their view and what they trigger: hit testing over hidden, faint,
 * non-interactive, clipped and overlapping views; a button's target-actions, including targets
 * held weakly; tap and screen-edge pan recognisers and a delegate that refuses them; the
 * cancellation of a view's own touches when a recogniser wins; and a switch flipping on taps.
 * Input goes through platform::tapAt and platform::dragFrom on the window, which hit-test from the
 * window and deliver the touch; tapAt also returns the view it hit. Views are built by the
 * fixture's view helper from a frame, a tag and an optional superview.
 */
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UISwitch.h"
#include "tests/uikit_views/ViewsTest.h"

#include <string>
#include <vector>

namespace {

class TouchTest : public ViewsTest {};

// One hit-testing case: `change` alters the box or its child, then the point (65, 65) is tested;
// when both flags are false the touch lands on neither, falling through to what lies behind.
struct HitCase {
    const char* name;
    std::function<void(UIView& box, UIView& child)> change;
    bool childHit;  // else the box (or nothing, below) takes it
    bool boxHit;
};

TEST_F(TouchTest, HitTestingSkipsHiddenTransparentAndNonInteractiveViews)
{
    // The box spans 50 to 150 on screen and the child 60 to 80, so (65, 65) lies inside both.
    const HitCase cases[] = {
        {"plain", [](UIView&, UIView&) {}, true, false},
        {"child hidden", [](UIView&, UIView& c) { c.setHidden(true); }, false, true},
        {"child nearly transparent", [](UIView&, UIView& c) { c.setAlpha(0.005); }, false, true},
        {"child faint but there", [](UIView&, UIView& c) { c.setAlpha(0.02); }, true, false},
        {"child takes no interaction", [](UIView&, UIView& c) { c.setUserInteractionEnabled(false); }, false, true},
        {"box takes no interaction", [](UIView& b, UIView&) { b.setUserInteractionEnabled(false); }, false, false},
        {"box hidden", [](UIView& b, UIView&) { b.setHidden(true); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh box and removes it at the end, so no change leaks into the next
        // case.
        auto box = view(CGRectMake(50, 50, 100, 100), 1, window.get());
        auto child = view(CGRectMake(10, 10, 20, 20), 2, box.get());
        c.change(*box, *child);
        UIView* hit = window->hitTest(CGPointMake(65, 65));
        EXPECT_EQ(hit == child.get(), c.childHit);
        EXPECT_EQ(hit == box.get(), c.boxHit);
        box->removeFromSuperview();
    }
}

TEST_F(TouchTest, APartOutsideItsSuperviewTakesNoTouchesAndClippingHidesItToo)
{
    auto box = view(CGRectMake(0, 100, 100, 100), 1, window.get());
    // The child spans x 80 to 140 inside a box only 100 wide, and y 100 to 120 on screen.
    auto sticking = view(CGRectMake(80, 0, 60, 20), 2, box.get());  // reaches to x 140 on screen
    // x 90 lies inside both the box and the child.
    EXPECT_EQ(window->hitTest(CGPointMake(90, 110)), sticking.get());
    // x 120 lies inside the child but outside the box, so the touch goes to the window.
    EXPECT_EQ(window->hitTest(CGPointMake(120, 110)), window.get()) << "the superview's bounds bound the touch";
    // Turning on clipping leaves both hit results as they were.
    box->setClipsToBounds(true);
    EXPECT_EQ(window->hitTest(CGPointMake(90, 110)), sticking.get());
    EXPECT_EQ(window->hitTest(CGPointMake(120, 110)), window.get());
}

TEST_F(TouchTest, TheFrontmostSiblingWins)
{
    auto back = view(CGRectMake(0, 0, 100, 100), 1, window.get());
    auto front = view(CGRectMake(50, 50, 100, 100), 2, window.get());
    // Both views contain (75, 75); the later subview is in front and is tested first.
    EXPECT_EQ(window->hitTest(CGPointMake(75, 75)), front.get());
    // Moving back to the end of the subviews puts it in front.
    window->bringSubviewToFront(back.get());
    EXPECT_EQ(window->hitTest(CGPointMake(75, 75)), back.get());
}

TEST_F(TouchTest, ATapOnAButtonRunsTouchUpInsideWithTheSender)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(20, 20, 100, 44));
    window->addSubview(button);
    std::vector<UIControl*> senders;
    std::vector<std::string> events;
    // The action receives the control that sent it.
    button->addTarget([&](UIControl* sender) { senders.push_back(sender); }, UIControlEventTouchUpInside);
    // The handler runs while the button is already highlighted, so highlighting comes before
    // TouchDown is sent.
    button->addTarget([&](UIControl* s) { events.push_back(s->isHighlighted() ? "down highlighted" : "down"); },
        UIControlEventTouchDown);

    platform::tapAt(*window, CGPointMake(70, 42));
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], button.get());
    EXPECT_EQ(events, std::vector<std::string>{"down highlighted"});
    EXPECT_FALSE(button->isHighlighted());

    // A finger that slides off before lifting does not press it.
    platform::dragFrom(*window, CGPointMake(70, 42), CGPointMake(300, 300));
    EXPECT_EQ(senders.size(), 1u);

    // Nor does a tap on a disabled button: the touch goes to what is behind it.
    button->setEnabled(false);
    // A disabled button is skipped by hit testing, so the tap returns the window.
    EXPECT_EQ(platform::tapAt(*window, CGPointMake(70, 42)).get(), window.get());
    EXPECT_EQ(senders.size(), 1u);
}

// A target of a control's events. Its methods write through pointers into the test, so
// a call after the target's owner has gone shows up as a count, not as a read of freed memory.
struct TapTarget {
    int* calls;
    std::vector<UIControl*>* senders;
    void tapped() { ++*calls; }
    void tappedBy(UIControl* sender) { senders->push_back(sender); }
    void buttonTapped(const UIButton& button) { senders->push_back(const_cast<UIButton*>(&button)); }
    void switchFlipped(UISwitch& toggle) { senders->push_back(&toggle); }
};

TEST_F(TouchTest, ATargetMethodRunsWithTheControlOnlyWhileItsObjectLives)
{
    auto button = UIButton::create(CGRectMake(0, 0, 50, 50));
    int calls = 0;
    std::vector<UIControl*> senders;
    // The object stays in memory; only its owner goes.
    TapTarget object{&calls, &senders};
    auto life = std::make_shared<int>(0);
    // The aliasing constructor shares `life`'s control block but points at the stack object, so
    // resetting both owners expires every weak reference without destroying the object.
    std::shared_ptr<TapTarget> owner(life, &object);
    button->addTarget(owner, &TapTarget::tapped, UIControlEventTouchUpInside);
    button->addTarget(std::weak_ptr<TapTarget>(owner), &TapTarget::tappedBy, UIControlEventTouchUpInside);
    // TouchUpInside now reaches three methods: tapped adds 1 to `calls`, tappedBy and buttonTapped
    // each add the button to `senders`.
    button->addTarget(owner, &TapTarget::buttonTapped, UIControlEventTouchUpInside);
    // The method takes a switch: a button is none, so it is not called.
    button->addTarget(owner, &TapTarget::switchFlipped, UIControlEventTouchUpInside);
    button->addTarget(owner, &TapTarget::tapped, UIControlEventTouchDown);

    // Only TouchUpInside is sent, so the TouchDown target does not add a second call.
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(senders, (std::vector<UIControl*>{button.get(), button.get()}));

    std::weak_ptr<TapTarget> watch = owner;
    owner.reset();
    life.reset();
    EXPECT_TRUE(watch.expired()) << "the control holds its target weakly";
    // With the owner gone, neither event reaches any of the five targets.
    button->sendActionsForControlEvents(UIControlEventTouchUpInside | UIControlEventTouchDown);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(senders.size(), 2u);
}

TEST_F(TouchTest, ATapRecogniserFiresOnATapButNotOnADragNorForAButtonInside)
{
    auto panel = view(CGRectMake(0, 0, 375, 300), 1, window.get());
    int taps = 0;
    CGPoint where{};
    // The action reads the tap's location in the panel; the panel sits at the window's origin, so
    // it equals the tapped point.
    auto tap = std::make_shared<UITapGestureRecognizer>([&](UIGestureRecognizer* r) {
        ++taps;
        where = r->locationInView(r->view());
    });
    panel->addGestureRecognizer(tap);
    auto button = UIButton::create(CGRectMake(200, 200, 80, 40));
    int presses = 0;
    button->addTarget([&](UIControl*) { ++presses; }, UIControlEventTouchUpInside);
    panel->addSubview(button);

    platform::tapAt(*window, CGPointMake(30, 40));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(where, CGPointMake(30, 40));
    EXPECT_EQ(tap->view(), panel.get());

    platform::dragFrom(*window, CGPointMake(30, 40), CGPointMake(30, 140));
    EXPECT_EQ(taps, 1) << "a drag is no tap";

    // (240, 220) lies inside the button, which spans 200 to 280 and 200 to 240.
    platform::tapAt(*window, CGPointMake(240, 220));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(taps, 1) << "the button keeps its tap from the panel's recogniser";
}

// Counts how often a recogniser asks to begin and answers with `allow`, false by default.
class RefusingDelegate : public UIGestureRecognizerDelegate {
public:
    bool allow = false;
    int asked = 0;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer*) override
    {
        ++asked;
        return allow;
    }
};

TEST_F(TouchTest, AnEdgePanBeginsAtTheLeftEdgeOnlyAndItsDelegateCanRefuse)
{
    auto screen = view(CGRectMake(0, 0, 375, 667), 1, window.get());
    std::vector<UIGestureRecognizerState> states;
    CGPoint translation{};
    auto pan = std::make_shared<UIScreenEdgePanGestureRecognizer>([&](UIGestureRecognizer* r) {
        states.push_back(r->state());
        translation = static_cast<UIPanGestureRecognizer*>(r)->translationInView(nullptr);
    });
    screen->addGestureRecognizer(pan);

    // The drag starts at x 100, far from the left edge, so the pan never begins.
    platform::dragFrom(*window, CGPointMake(100, 300), CGPointMake(300, 300));
    EXPECT_TRUE(states.empty()) << "a drag from the middle is no edge pan";

    platform::dragFrom(*window, CGPointMake(5, 300), CGPointMake(205, 300), 4);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), UIGestureRecognizerState::Began);
    EXPECT_EQ(states.back(), UIGestureRecognizerState::Ended);
    // The translation is the whole move: 205 − 5 = 200 across and 0 down.
    EXPECT_EQ(translation, CGPointMake(200, 0));

    auto delegate = std::make_shared<RefusingDelegate>();
    pan->setDelegate(delegate);
    states.clear();
    platform::dragFrom(*window, CGPointMake(5, 300), CGPointMake(205, 300));
    // The delegate is asked once per gesture; its refusal keeps the action from running at all.
    EXPECT_EQ(delegate->asked, 1);
    EXPECT_TRUE(states.empty());
}

// Logs each touch callback the view receives, so a test can tell an ended touch from a cancelled
// one.
class TouchLog : public UIView {
    MORAVI_CREATE(TouchLog)
    std::vector<std::string> log;
    void touchesBegan(const std::vector<CGPoint>&) override { log.push_back("began"); }
    void touchesEnded(const std::vector<CGPoint>&) override { log.push_back("ended"); }
    void touchesCancelled(const std::vector<CGPoint>&) override { log.push_back("cancelled"); }

protected:
    TouchLog() = default;
};

TEST_F(TouchTest, ARecogniserThatWinsCancelsTheViewsTouches)
{
    auto plain = TouchLog::create();
    plain->setFrame(CGRectMake(0, 0, 100, 100));
    window->addSubview(plain);
    platform::tapAt(*window, CGPointMake(50, 50));
    EXPECT_EQ(plain->log, (std::vector<std::string>{"began", "ended"}));

    plain->log.clear();
    plain->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([](UIGestureRecognizer*) {}));
    platform::tapAt(*window, CGPointMake(50, 50));
    // Once the tap recogniser recognises, the view gets touchesCancelled in place of touchesEnded.
    EXPECT_EQ(plain->log, (std::vector<std::string>{"began", "cancelled"}));
}

TEST_F(TouchTest, ASwitchFlipsOnATapAndSaysSo)
{
    auto toggle = UISwitch::create(CGRectMake(10, 10, 200, 200));
    // The switch keeps its fixed size whatever frame it was created with.
    EXPECT_EQ(toggle->frame().size, UISwitch::fixedSize);
    window->addSubview(toggle);
    std::vector<bool> values;
    toggle->addTarget(
        [&](UIControl* c) { values.push_back(static_cast<UISwitch*>(c)->isOn()); }, UIControlEventValueChanged);
    // Two taps flip the switch on then off, each sending ValueChanged with the new value.
    platform::tapAt(*window, CGPointMake(30, 25));
    platform::tapAt(*window, CGPointMake(30, 25));
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    toggle->setOn(true);
    // setOn from code sends no ValueChanged.
    EXPECT_EQ(values.size(), 2u) << "setting from code sends nothing";
}

}  // namespace
