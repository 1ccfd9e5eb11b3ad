/*
 * Tests UINavigationController through RecordingController logs. The cases cover the order of
 * appearance calls on push and pop, animated transitions that finish on the run loop, a stack
 * changed off screen, layout under an opaque or hidden bar, the left-edge swipe back with its
 * delegate, and the check that refuses pushing a screen twice. Each test builds its own stack, and
 * most call show() so the log starts after the root has appeared.
 */
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UINavigationController.h"
#include "tests/support/CheckDeath.h"
#include "tests/uikit_controllers/ControllerTestSupport.h"

using NavigationControllerTest = ControllerTest;

TEST_F(NavigationControllerTest, PushCallsTheAppearanceMethodsInThePlatformsOrder)
{
    auto root = RecordingController::make("root", log);
    auto navigation = UINavigationController::create(root);
    show(navigation);
    auto next = RecordingController::make("next", log);

    navigation->pushViewController(next, false);

    // The new screen loads first; each "will" call of the pair comes before either "did" call.
    EXPECT_EQ(log,
        (CallLog{"next.viewDidLoad", "root.viewWillDisappear", "next.viewWillAppear", "root.viewDidDisappear",
            "next.viewDidAppear"}));
    EXPECT_EQ(navigation->topViewController(), next.get());
    EXPECT_EQ(next->navigationController(), navigation.get());
    EXPECT_TRUE(next->view()->isVisibleOnScreen());
    EXPECT_FALSE(root->view()->isVisibleOnScreen());
}

TEST_F(NavigationControllerTest, AnimatedPopFinishesOnTheRunLoopAndReleasesTheScreen)
{
    auto root = RecordingController::make("root", log);
    auto navigation = UINavigationController::create(root);
    show(navigation);
    navigation->pushViewController(RecordingController::make("next", log), false);
    log.clear();

    // Held weakly, so expiry shows the navigation controller let go of the screen once the
    // transition ended.
    std::weak_ptr<UIViewController> popped = navigation->popViewControllerAnimated(true);

    // Before the run loop runs, only the "will" calls have happened; the "did" calls come when the
    // animation finishes.
    EXPECT_EQ(log, (CallLog{"next.viewWillDisappear", "root.viewWillAppear"}));
    EXPECT_TRUE(navigation->isTransitioning());
    runUntilIdle();
    EXPECT_EQ(
        log, (CallLog{"next.viewWillDisappear", "root.viewWillAppear", "next.viewDidDisappear", "root.viewDidAppear"}));
    EXPECT_TRUE(popped.expired());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(NavigationControllerTest, PopOnTheRootDoesNothingAndPopToRootDropsEveryPushedScreen)
{
    auto root = RecordingController::make("root", log);
    auto navigation = UINavigationController::create(root);
    show(navigation);
    // Popping the root returns nullptr and makes no appearance calls.
    EXPECT_EQ(navigation->popViewControllerAnimated(true), nullptr);
    EXPECT_TRUE(log.empty());

    navigation->pushViewController(RecordingController::make("a", log), true);
    navigation->pushViewController(RecordingController::make("b", log), true);  // finishes the first
    runUntilIdle();
    log.clear();
    auto popped = navigation->popToRootViewControllerAnimated(false);

    // Both pushed screens come back.
    ASSERT_EQ(popped.size(), 2u);
    // Only the screen on top disappears; the one below it was never shown again.
    EXPECT_EQ(log, (CallLog{"b.viewWillDisappear", "root.viewWillAppear", "b.viewDidDisappear", "root.viewDidAppear"}));
    // Popped screens no longer point to the navigation controller.
    EXPECT_EQ(popped[0]->navigationController(), nullptr);
    EXPECT_EQ(navigation->topViewController(), root.get());
}

TEST_F(NavigationControllerTest, AStackOffScreenChangesWithoutAppearanceCalls)
{
    auto root = RecordingController::make("root", log);
    auto navigation = UINavigationController::create(root);
    // Pushed before the stack is shown: no appearance calls, and the covered root's view is not
    // even loaded.
    navigation->pushViewController(RecordingController::make("next", log), true);
    runUntilIdle();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(root->isViewLoaded());

    show(navigation);
    window->setRootViewController(nullptr);
    // show() cleared the log, so only the top screen's disappearance remains.
    EXPECT_EQ(log, (CallLog{"next.viewWillDisappear", "next.viewDidDisappear"}));
}

TEST_F(NavigationControllerTest, OpaqueBarPutsTheScreenBelowItAndAHiddenBarGivesTheWholeView)
{
    auto root = RecordingController::make("root", log);
    root->setTitle("首页");
    auto navigation = UINavigationController::create(root);
    navigation->navigationBar().setTranslucent(false);
    show(navigation);
    // Under an opaque bar the screen starts at y 64, and its height is 667 − 64 = 603.
    EXPECT_EQ(root->view()->frame(), CGRectMake(0, 64, 375, 603));
    EXPECT_EQ(navigation->navigationBar().title(), "首页");

    navigation->setNavigationBarHidden(true);
    EXPECT_EQ(root->view()->frame(), CGRectMake(0, 0, 375, 667));
    EXPECT_FALSE(navigation->navigationBar().isVisibleOnScreen());
}

// The swipe back: a drag from the left edge pops the top screen unless the pop gesture's
// delegate refuses to begin, as the application's screens do on a tab's root.
class RefusingOnRoot : public UIGestureRecognizerDelegate {
public:
    explicit RefusingOnRoot(UINavigationController* navigation) : navigation(navigation) {}
    bool gestureRecognizerShouldBegin(UIGestureRecognizer*) override
    {
        ++asked;
        // Refuses while only the root is on the stack.
        return navigation->viewControllers().size() != 1;
    }
    UINavigationController* navigation;
    int asked = 0;
};

TEST_F(NavigationControllerTest, SwipeFromTheLeftEdgePopsUnlessItsDelegateRefuses)
{
    struct Case {
        int pushed;
        CGFloat startX;
        CGFloat endX;
        std::size_t stackAfter;
    };
    // The cases cover an edge start at x 5 with a long drag, the root, a start at x 100 away from
    // the edge, and a drag that ends at x 60.
    const Case cases[] = {
        {1, 5, 300, 1},    // a pushed screen: popped
        {0, 5, 300, 1},    // the root: the delegate refuses, nothing happens
        {1, 100, 350, 2},  // not from the edge: no swipe back
        {1, 5, 60, 2},     // too short a swipe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pushed " << c.pushed << " from x " << c.startX << " to " << c.endX);
        // A fresh stack per case, so earlier cases leave nothing behind; the shared log is not
        // checked here.
        auto navigation = UINavigationController::create(RecordingController::make("root", log));
        show(navigation);
        auto delegate = std::make_shared<RefusingOnRoot>(navigation.get());
        navigation->interactivePopGestureRecognizer()->setDelegate(delegate);
        for (int i = 0; i < c.pushed; ++i)
            navigation->pushViewController(RecordingController::make("pushed", log), false);

        platform::dragFrom(*window, CGPointMake(c.startX, 300), CGPointMake(c.endX, 300));
        runUntilIdle();

        EXPECT_EQ(navigation->viewControllers().size(), c.stackAfter);
        if (c.pushed == 0) {
            // The delegate was asked, so the refusal came from it rather than from the gesture
            // never starting.
            EXPECT_GE(delegate->asked, 1);
        }
    }
}

TEST_F(NavigationControllerTest, PushingAScreenAlreadyOnTheStackStopsOnACheck)
{
    auto root = RecordingController::make("root", log);
    auto navigation = UINavigationController::create(root);
    auto next = RecordingController::make("next", log);
    navigation->pushViewController(next, false);
    // Both the root and a pushed screen fail the check, and the stack keeps its two screens.
    for (auto& again : {root, next}) {
        SCOPED_TRACE(again->name());
        MORAVI_EXPECT_CHECK_FAILS(
            navigation->pushViewController(again, false), "pushing a screen that is already on the navigation stack");
    }
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}
