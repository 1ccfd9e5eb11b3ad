/*
 * Checks how a window hosts and swaps its root controller and where views added straight to the
 * window sit. It also checks the base controller's rules: the view loads once and lazily, touches
 * pass up the responder chain, memory warnings reach every screen, presentation is modal, a
 * registry builds controllers by class name, and a check stops a view load before the controller
 * is owned. Every appearance expectation compares the ordered log that RecordingController writes.
 */
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITabBarController.h"
#include "tests/support/CheckDeath.h"
#include "tests/uikit_controllers/ControllerTestSupport.h"

using WindowTest = ControllerTest;

TEST_F(WindowTest, ChangingTheRootSwapsTheViewsWithTheAppearanceCalls)
{
    auto guide = RecordingController::make("guide", log);
    show(guide);
    EXPECT_EQ(UIWindow::keyWindow(), window.get());
    auto shell = RecordingController::make("shell", log);

    // On a swap the new root loads first, the old root's will-disappear precedes the new one's
    // will-appear, and the did-calls follow in the same order. The old view leaves the window and
    // the new one fills its bounds.
    window->setRootViewController(shell);

    EXPECT_EQ(log,
        (CallLog{"shell.viewDidLoad", "guide.viewWillDisappear", "shell.viewWillAppear", "guide.viewDidDisappear",
            "shell.viewDidAppear"}));
    EXPECT_EQ(guide->view()->superview(), nullptr);
    EXPECT_EQ(shell->view()->superview(), window.get());
    EXPECT_EQ(shell->view()->frame(), window->bounds());
}

TEST_F(WindowTest, AHiddenWindowShowsItsRootOnlyWhenMadeKeyAndVisible)
{
    window->setRootViewController(RecordingController::make("root", log));
    // Setting the root loads its view and inserts it at once. Appearance calls wait for
    // makeKeyAndVisible.
    EXPECT_EQ(log, (CallLog{"root.viewDidLoad"}));  // the view goes into the window at once
    window->makeKeyAndVisible();
    EXPECT_EQ(log, (CallLog{"root.viewDidLoad", "root.viewWillAppear", "root.viewDidAppear"}));
}

TEST_F(WindowTest, ViewsAddedToTheWindowLieAboveEveryScreen)
{
    auto tabs = UITabBarController::create();
    tabs->setViewControllers({UINavigationController::create(RecordingController::make("home", log))});
    show(tabs);
    auto floating = UIView::create(CGRectMake(300, 600, 60, 60));
    window->addSubview(floating);
    // The point (330, 630) lies inside the floating view (300–360 by 600–660) and over the bar.
    // Hit testing returns the floating view because it was added last.
    EXPECT_EQ(window->hitTest(CGPointMake(330, 630)), floating.get());  // over the tab bar

    auto next = RecordingController::make("next", log);
    static_cast<UINavigationController*>(tabs->selectedViewController())->pushViewController(next, false);
    // Pushing on the selected stack does not move the floating view below the screens: it stays
    // the last subview.
    EXPECT_EQ(window->subviews().back(), floating);
    // topViewController looks through the tab and the navigation stack to the pushed screen.
    EXPECT_EQ(window->topViewController(), next.get());
}

using ViewControllerTest = ControllerTest;

namespace {
class Screen : public RecordingController {
    MORAVI_CREATE(Screen)
    void loadView() override
    {
        // Counts real loads, so the test can prove a second view() call does not load again.
        ++loads;
        setView(UIView::create(CGRectMake(0, 0, 10, 10)));
    }
    int loads = 0;

protected:
    using RecordingController::RecordingController;
};
}  // namespace

TEST_F(ViewControllerTest, ViewLoadsOnceOnFirstAccessAndPassesTouchesToItsController)
{
    auto screen = Screen::create("screen", log);
    EXPECT_FALSE(screen->isViewLoaded());
    auto view = screen->view();
    // A second access returns the loaded view: loads stays at 1 and only one viewDidLoad is
    // logged.
    screen->view();
    EXPECT_EQ(screen->loads, 1);
    EXPECT_EQ(log, (CallLog{"screen.viewDidLoad"}));
    // The view's next responder is its controller, so touches the view leaves unhandled go to the
    // controller.
    EXPECT_EQ(view->nextResponder(), screen.get());
    EXPECT_EQ(screen->className(), "Screen");
}

TEST_F(ViewControllerTest, MemoryWarningReachesEveryScreenOfTheWindow)
{
    auto tabs = UITabBarController::create();
    tabs->setViewControllers({UINavigationController::create(RecordingController::make("a", log)),
        UINavigationController::create(RecordingController::make("b", log))});
    show(tabs);
    UIApplication::sharedApplication()->simulateMemoryWarning();
    // The warning reaches both roots in tab order, including b, whose tab is not on screen.
    EXPECT_EQ(log, (CallLog{"a.didReceiveMemoryWarning", "b.didReceiveMemoryWarning"}));
}

TEST_F(ViewControllerTest, PresentedScreenCoversThePresenterUntilDismissed)
{
    auto base = RecordingController::make("base", log);
    show(base);
    auto sheet = RecordingController::make("sheet", log);
    bool shown = false;
    // The completion has run by the next line even with animation on, since no loop run comes
    // between.
    base->presentViewController(sheet, true, [&] { shown = true; });

    EXPECT_TRUE(shown);
    EXPECT_EQ(log,
        (CallLog{"sheet.viewDidLoad", "base.viewWillDisappear", "sheet.viewWillAppear", "base.viewDidDisappear",
            "sheet.viewDidAppear"}));
    EXPECT_EQ(window->topViewController(), sheet.get());
    EXPECT_EQ(sheet->presentingViewController(), base.get());
    log.clear();

    sheet->dismissViewControllerAnimated(false);
    // Dismissal reverses the calls. base gets no viewDidLoad because its view is already loaded.
    EXPECT_EQ(log,
        (CallLog{"sheet.viewWillDisappear", "base.viewWillAppear", "sheet.viewDidDisappear", "base.viewDidAppear"}));
    EXPECT_EQ(window->topViewController(), base.get());
    EXPECT_EQ(base->presentedViewController(), nullptr);
}

namespace {
class RegisteredScreen : public UIViewController {
    MORAVI_CREATE(RegisteredScreen)

protected:
    RegisteredScreen() = default;
};
// Registration lets ControllerRegistry build this class from its name.
MORAVI_REGISTER_CONTROLLER(RegisteredScreen);
}  // namespace

TEST(ControllerRegistryTest, MakesAControllerByItsClassNameAndNothingForAnUnknownName)
{
    auto made = ControllerRegistry::shared().make("RegisteredScreen");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->className(), "RegisteredScreen");
    // Each make returns a new instance, never a shared one.
    EXPECT_NE(made, ControllerRegistry::shared().make("RegisteredScreen"));  // a new one each time
    EXPECT_EQ(ControllerRegistry::shared().make("NoSuchViewController"), nullptr);
    // An empty name yields null, just like an unknown one.
    EXPECT_EQ(ControllerRegistry::shared().make(""), nullptr);
}

namespace {
// Loads its view in its constructor, before anything owns it.
class EagerScreen : public UIViewController {
    MORAVI_CREATE(EagerScreen)

protected:
    // view() runs inside the constructor, before create has put the object under a shared_ptr.
    EagerScreen() { view(); }
};
}  // namespace

TEST_F(ViewControllerTest, LoadingTheViewBeforeTheScreenIsOwnedStopsOnACheck)
{
    MORAVI_EXPECT_CHECK_FAILS(EagerScreen::create(), "loads its view only once it is owned");
}
