/*
 * Checks what every screen gets from BaseViewController: the 64-point title bar and its buttons,
 * navigation behaviour on each appearance and on swipe-back, text tips and alerts, lazily made
 * table and scroll views held through weak delegates, and the memory-warning log. Each test builds
 * its screen in a 375 by 667 window. The screen is shown inside a navigation controller when
 * appearance matters, and the run loop is run until idle before anything is checked.
 */
#include "src/ui/BaseViewController.h"
#include "platform/foundation/Log.h"
#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIWindow.h"
#include "src/ui/BackButton.h"
#include "tests/app_ui/UiTestPrinters.h"
#include "tests/support/PlatformTest.h"

namespace {

// A screen as the application writes them: its title bar set in its initialiser.
class TitledScreen : public BaseViewController {
    // The tests make this screen only through create, passing the title.
    MORAVI_CREATE(TitledScreen)

protected:
    explicit TitledScreen(std::string title) : title_(std::move(title)) {}
    // The title bar is read straight after create in the tests, so this initialiser runs as part
    // of creation, with the base set-up done first.
    void initialize() override
    {
        BaseViewController::initialize();
        setTopViewWithTitle(title_);
    }

private:
    std::string title_;
};

class BaseViewControllerTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = UIWindow::create(CGRectMake(0, 0, 375, 667));
    }
    // Dismisses every alert still showing, without animation, so that none is left over for the
    // next test.
    void TearDown() override
    {
        for (auto& alert : UIAlertView::shownAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        window.reset();
        PlatformTest::TearDown();
    }
    // Running the loop lets the appearance callbacks finish before the test reads the navigation
    // bar or the status bar.
    std::shared_ptr<UINavigationController> showInNavigation(std::shared_ptr<UIViewController> root)
    {
        auto navigation = UINavigationController::create(std::move(root));
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        runUntilIdle();
        return navigation;
    }

    std::shared_ptr<UIWindow> window;
};

// The bar is 64 points high: the 20-point status bar plus a 44-point row.
TEST_F(BaseViewControllerTest, TitleBarShowsBackButtonAndTitleInA64PointBar)
{
    auto screen = TitledScreen::create("联系客服");

    auto bar = screen->topTitleView();
    EXPECT_EQ(bar->frame(), CGRectMake(0, 0, 375, 64));
    EXPECT_EQ(bar->displayedImageName(), "titleBg");
    EXPECT_EQ(bar->backgroundColor(), UIColor::white(247.0 / 255));
    EXPECT_TRUE(bar->isUserInteractionEnabled());
    EXPECT_EQ(bar->superview(), screen->view().get());

    // The hairline is the bar's subview tagged −1.
    auto* line = bar->viewWithTag(-1);
    ASSERT_NE(line, nullptr);
    // At y 63.5 and 0.5 high, the line ends exactly at the bar's bottom edge of 64.
    EXPECT_EQ(line->frame(), CGRectMake(0, 63.5, 375, 0.5));
    EXPECT_EQ(line->backgroundColor(), UIColor::white(216.0 / 255));

    auto back = screen->backBtn();
    EXPECT_EQ(back->frame(), CGRectMake(15, 25, 100, 34));
    EXPECT_EQ(back->superview(), bar.get());
    EXPECT_EQ(back->displayedImageName(), "System_Nav_Back_btn");
    EXPECT_EQ(back->displayedText(), "返回");
    EXPECT_EQ(back->currentTitleColor(), UIColor::whiteColor());

    auto title = screen->topTitleLabel();
    // The title keeps 40 points clear on each side, so its width is 375 − 2 × 40 = 295. It sits
    // under the status bar at y 20 and fills the remaining 44 points.
    EXPECT_EQ(title->frame(), CGRectMake(40, 20, 295, 44));
    EXPECT_EQ(title->superview(), bar.get());
    EXPECT_EQ(title->text(), "联系客服");
    EXPECT_EQ(title->textAlignment(), NSTextAlignment::Center);
    EXPECT_EQ(title->textColor(), UIColor::whiteColor());
    EXPECT_EQ(title->font().pointSize, 18);
}

// The device profile is read when a screen is created, so each screen is made after its profile is
// set.
TEST_F(BaseViewControllerTest, TitleBarSpansTheScreenOfEachDevice)
{
    DeviceProfile::setCurrent(DeviceProfile::iphone6plus());
    auto wide = TitledScreen::create("消息");
    EXPECT_EQ(wide->topTitleView()->frame(), CGRectMake(0, 0, 414, 64));
    // On the 414-point screen the title gets 414 − 80 = 334; the back button keeps its fixed frame
    // on any width.
    EXPECT_EQ(wide->topTitleLabel()->frame(), CGRectMake(40, 20, 334, 44));

    DeviceProfile::setCurrent(DeviceProfile::iphone4s());
    auto narrow = TitledScreen::create("消息");
    EXPECT_EQ(narrow->topTitleView()->frame(), CGRectMake(0, 0, 320, 64));
    EXPECT_EQ(narrow->backBtn()->frame(), CGRectMake(15, 25, 100, 34));
}

TEST_F(BaseViewControllerTest, AScreenThatAsksForNothingHasNoTitleBar)
{
    auto screen = BaseViewController::create();
    // This is asked before view() is first called, because that call loads the view.
    EXPECT_FALSE(screen->isViewLoaded());
    EXPECT_TRUE(screen->view()->subviews().empty());
    EXPECT_EQ(screen->view()->backgroundColor(), UIColor::whiteColor());
    EXPECT_FALSE(screen->automaticallyAdjustsScrollViewInsets());
    EXPECT_EQ(screen->edgesForExtendedLayout(), UIRectEdgeNone);
}

// Tapping the back button of a pushed screen leaves the root screen on top.
TEST_F(BaseViewControllerTest, BackButtonPopsTheScreen)
{
    auto root = TitledScreen::create("首页");
    auto navigation = showInNavigation(root);
    auto pushed = TitledScreen::create("详情");
    navigation->pushViewController(pushed, false);
    runUntilIdle();

    // The point (40, 42) lies inside the back button's frame, which runs from x 15 to 115 and from
    // y 25 to 59. The hit view is returned so the test can confirm the button was what received
    // the tap.
    auto tapped = platform::tapAt(*window, CGPointMake(40, 42));
    EXPECT_EQ(tapped.get(), pushed->backBtn().get());
    runUntilIdle();

    EXPECT_EQ(navigation->topViewController(), root.get());
}

TEST_F(BaseViewControllerTest, EveryAppearanceHidesTheNavigationBarAndSetsTheLightStatusBar)
{
    auto root = TitledScreen::create("首页");
    auto navigation = showInNavigation(root);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(navigation->navigationBar().isTranslucent());
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarStyle(), UIStatusBarStyle::LightContent);

    // The bar is shown and the status bar style is reset here so the next push can prove that
    // every appearance sets both again, and not only the first.
    navigation->setNavigationBarHidden(false);
    UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::Default);
    navigation->pushViewController(TitledScreen::create("详情"), false);
    runUntilIdle();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarStyle(), UIStatusBarStyle::LightContent);
}

TEST_F(BaseViewControllerTest, SwipeBackIsRefusedOnTheRootScreenAndWorksOnAPushedOne)
{
    auto root = TitledScreen::create("首页");
    auto navigation = showInNavigation(root);
    auto* gesture = navigation->interactivePopGestureRecognizer();
    // The pop gesture's delegate is the root screen, because the root is the first screen to
    // appear.
    EXPECT_EQ(gesture->delegate().lock().get(), static_cast<UIGestureRecognizerDelegate*>(root.get()));
    // The gesture is refused on the root screen, since there is nothing below it to pop.
    EXPECT_FALSE(root->gestureRecognizerShouldBegin(gesture));

    auto pushed = TitledScreen::create("详情");
    navigation->pushViewController(pushed, false);
    runUntilIdle();
    EXPECT_TRUE(pushed->gestureRecognizerShouldBegin(gesture));

    // The drag starts one point from the left edge, where an edge swipe-back begins.
    platform::dragFrom(*window, CGPointMake(1, 300), CGPointMake(300, 300));
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), root.get());
}

TEST_F(BaseViewControllerTest, TextTipShowsBelowTheCentreAndHidesAfterItsDelay)
{
    auto screen = TitledScreen::create("账户");
    showInNavigation(screen);

    // The tip is given a one-second delay.
    screen->showHUDText("修改成功", 1.0);

    auto huds = ProgressHUD::shownHUDs();
    ASSERT_EQ(huds.size(), 1u);
    ProgressHUD* hud = huds[0];
    EXPECT_EQ(hud->labelText(), "修改成功");
    EXPECT_EQ(hud->mode(), ProgressHUDMode::Text);
    // The tip sits 100 points below the view's centre, with a 10-point margin.
    EXPECT_EQ(hud->yOffset(), 100);
    EXPECT_EQ(hud->margin(), 10);
    EXPECT_EQ(hud->superview(), screen->view().get());

    // At 0.9 seconds the delay has not run out, so the tip still shows.
    advance(0.9);
    EXPECT_TRUE(hud->isShowing());
    // By 1.1 seconds plus the fade, the tip must be gone and also removed from the screen's view.
    advance(0.2 + ProgressHUD::fadeDuration);
    runUntilIdle();
    EXPECT_TRUE(ProgressHUD::shownHUDs().empty());
    for (const auto& subview : screen->view()->subviews())
        EXPECT_EQ(dynamic_cast<ProgressHUD*>(subview.get()), nullptr) << "the tip leaves the view";
}

TEST_F(BaseViewControllerTest, LazyViewsAreMadeOnceAndConfigured)
{
    auto screen = BaseViewController::create();
    // Each lazy getter must return the same object on every call.
    auto table = screen->tableView();
    EXPECT_EQ(screen->tableView(), table);
    EXPECT_EQ(table->style(), UITableViewStyle::Plain);
    EXPECT_EQ(table->frame(), CGRectZero);
    EXPECT_EQ(table->separatorStyle(), UITableViewCellSeparatorStyle::None);
    EXPECT_EQ(table->indicatorStyle(), UIScrollViewIndicatorStyle::White);
    EXPECT_EQ(table->backgroundColor(), UIColor::white(246.0 / 255));
    // The table's data source and delegate are the screen itself.
    EXPECT_EQ(table->dataSource().lock().get(), static_cast<UITableViewDataSource*>(screen.get()));
    EXPECT_EQ(table->delegate().lock().get(), static_cast<UITableViewDelegate*>(screen.get()));
    // With no rows given, the table has no sections.
    EXPECT_EQ(table->numberOfSections(), 0);

    auto grouped = screen->groupTableView();
    EXPECT_EQ(screen->groupTableView(), grouped);
    EXPECT_EQ(grouped->style(), UITableViewStyle::Grouped);

    auto scroll = screen->scrollView();
    EXPECT_EQ(screen->scrollView(), scroll);
    EXPECT_FALSE(scroll->showsVerticalScrollIndicator());
    EXPECT_FALSE(scroll->autoresizesSubviews());
    EXPECT_EQ(scroll->delegate().lock().get(), static_cast<UIScrollViewDelegate*>(screen.get()));

    // The three subviews are the plain table, the grouped table and the scroll view: each getter
    // added its view once, and no title bar was asked for.
    EXPECT_EQ(screen->view()->subviews().size(), 3u);
}

// The table's data source and delegate are weak references. The test's pointer keeps the table
// alive after the screen is destroyed, so both references must read as expired.
TEST_F(BaseViewControllerTest, DelegatesExpireWithTheScreen)
{
    auto screen = BaseViewController::create();
    auto table = screen->tableView();
    screen.reset();
    EXPECT_TRUE(table->dataSource().expired());
    EXPECT_TRUE(table->delegate().expired());
}

TEST_F(BaseViewControllerTest, RightButtonVariantsPlaceTheRightButton)
{
    auto withText = BaseViewController::create();
    withText->setTopViewWithTitleWithRightText("消息", "编辑");
    auto right = withText->rightBtn();
    // The text variant puts the 34-point button at 375 − 54 = 321, so it ends 20 points from the
    // right edge.
    EXPECT_EQ(right->frame(), CGRectMake(375 - 54, 25, 34, 34));
    EXPECT_EQ(right->displayedText(), "编辑");
    EXPECT_EQ(right->currentTitleColor(), UIColor::rgb255(65, 151, 231));
    EXPECT_EQ(right->superview(), withText->topTitleView().get());

    auto withImage = BaseViewController::create();
    withImage->setTopViewWithTitleWithRightImage("消息", "titleBg");
    // The image variant puts its button at 335, which is 375 − 40.
    EXPECT_EQ(withImage->rightBtn()->frame(), CGRectMake(335, 25, 34, 34));
    EXPECT_EQ(withImage->rightBtn()->displayedImageName(), "titleBg");

    auto noLeft = BaseViewController::create();
    noLeft->setTopViewWithTitleWithLeftImageWithRightImage("消息", std::nullopt, "titleBg");
    // Passing no left image takes the back button out of the bar.
    EXPECT_EQ(noLeft->backBtn()->superview(), nullptr);

    auto coloured = BaseViewController::create();
    coloured->setTopViewWithTitleWithColor("消息", UIColor::redColor());
    EXPECT_EQ(coloured->topTitleView()->backgroundColor(), UIColor::redColor());
}

TEST_F(BaseViewControllerTest, GiveTipStringShowsAnAlertOnlyForAText)
{
    auto screen = BaseViewController::create();
    // An empty string and no string both show no alert.
    screen->giveTipString(std::string());
    screen->giveTipString(std::nullopt);
    EXPECT_TRUE(UIAlertView::shownAlerts().empty());

    screen->giveTipString(std::string("网络不给力"));
    auto alert = UIAlertView::topAlert();
    ASSERT_NE(alert, nullptr);
    // A non-empty text appears as the alert's message, under a fixed title and with one button.
    EXPECT_EQ(alert->title(), std::optional<std::string>("提示"));
    EXPECT_EQ(alert->message(), std::optional<std::string>("网络不给力"));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), std::optional<std::string>("确定"));
}

TEST_F(BaseViewControllerTest, MemoryWarningIsLogged)
{
    // The capture records log output while it exists, so it is made before the warning is sent.
    platform::LogCapture capture;
    auto screen = BaseViewController::create();
    screen->didReceiveMemoryWarning();
    // The expected text matches the logged line character for character.
    EXPECT_TRUE(capture.contains("Commmon didReceiveMemoryWarning"));
}

}  // namespace
