/*
 * Drives a tab bar controller that holds three navigation stacks, both by real taps and from code.
 * It checks which screens get appearance calls, when the delegate is asked and told, how the bar
 * lays out and hides for pushed screens, and that a bar outliving its controller does nothing. The
 * fixture builds and shows the tabs before each test. tapTab converts an item's bounds to window
 * coordinates, taps its centre and runs the loop, so selection and transitions are finished before
 * any expectation.
 */
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITabBarController.h"
#include "tests/uikit_controllers/ControllerTestSupport.h"

namespace {

// Refuses exactly one controller, matched by pointer, and records the index after each accepted
// change. A test can then tell whether shouldSelect or didSelect ran at all.
class TabDelegate : public UITabBarControllerDelegate {
public:
    bool shouldSelectViewController(UITabBarController*, UIViewController* controller) override
    {
        // With refused left null, every tab is allowed, since no tab's controller pointer is null.
        return controller != refused;
    }
    void didSelectViewController(UITabBarController* tabs, UIViewController*) override
    {
        // Reads the index from the tab controller, not the argument, so the record also proves the
        // selection took effect before the delegate is told.
        selections.push_back(tabs->selectedIndex());
    }
    UIViewController* refused = nullptr;
    std::vector<long> selections;
};

class TabBarControllerTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        for (const char* name : {"home", "tickets", "union"}) {
            auto root = RecordingController::make(name, log);
            auto navigation = UINavigationController::create(root);
            navigation->setNavigationBarHidden(true);
            // The prefix lets a test see that an item's text comes from the navigation
            // controller's title rather than the root's log name.
            navigation->setTitle(std::string("title-") + name);
            roots.push_back(root);
            navigations.push_back(navigation);
        }
        tabs = UITabBarController::create();
        // This order fixes the indexes: 0 home, 1 tickets, 2 union. Index 0 is the one shown after
        // show(), as the refusal test relies on.
        tabs->setViewControllers({navigations[0], navigations[1], navigations[2]});
        tabs->tabBar().setTranslucent(false);
        tabs->setDelegate(delegate);
        show(tabs);
    }

    // A finger on the tab bar's item, as a person taps it.
    void tapTab(std::size_t index)
    {
        UIView* item = tabs->tabBar().itemView(index);
        ASSERT_NE(item, nullptr);
        // A null target view converts to window coordinates, so the tap lands on the item's centre
        // as a finger's would.
        CGRect frame = item->convertRect(item->bounds(), nullptr);
        platform::tapAt(*window, CGPointMake(frame.midX(), frame.midY()));
        runUntilIdle();
    }

    std::vector<std::shared_ptr<RecordingController>> roots;
    std::vector<std::shared_ptr<UINavigationController>> navigations;
    std::shared_ptr<UITabBarController> tabs;
    std::shared_ptr<TabDelegate> delegate = std::make_shared<TabDelegate>();
};

}  // namespace

TEST_F(TabBarControllerTest, TappingATabSwitchesScreensWithTheAppearanceCalls)
{
    // Tickets loads its view only now, on first selection, so viewDidLoad comes before the
    // interleaved will/did pairs of home leaving and tickets arriving.
    tapTab(1);

    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(log,
        (CallLog{"tickets.viewDidLoad", "home.viewWillDisappear", "tickets.viewWillAppear", "home.viewDidDisappear",
            "tickets.viewDidAppear"}));
    EXPECT_EQ(delegate->selections, (std::vector<long>{1}));
    EXPECT_TRUE(roots[1]->view()->isVisibleOnScreen());
    EXPECT_FALSE(roots[0]->view()->isVisibleOnScreen());
    // A root two levels down, inside navigation inside tabs, still finds the tab controller.
    EXPECT_EQ(roots[1]->tabBarController(), tabs.get());
}

TEST_F(TabBarControllerTest, TheDelegateMayRefuseATab)
{
    // The refused object is the navigation controller the tab holds, not its root.
    delegate->refused = navigations[2].get();
    tapTab(2);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    // A refused tap changes nothing: no view load, no appearance calls and no didSelect.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(delegate->selections.empty());
}

TEST_F(TabBarControllerTest, ItemsShowTheNavigationTitlesAndTheSelectedOneTakesTheTint)
{
    tabs->tabBar().setTintColor(UIColor::redColor());
    ASSERT_EQ(tabs->tabBar().itemCount(), 3u);
    EXPECT_EQ(tabs->tabBar().itemView(1)->displayedText(), "title-tickets");
    tapTab(1);
    EXPECT_EQ(tabs->tabBar().selectedIndex(), 1);
    EXPECT_EQ(tabs->tabBar().selectedTintColor(), UIColor::redColor());
}

TEST_F(TabBarControllerTest, BarHidesWhileAPushedScreenAsksAndShowsAgainOnTheRoot)
{
    // The root's area is the window minus the bottom 49 points taken by the bar. A screen that
    // hides the bar gets the whole height.
    const CGRect aboveBar = CGRectMake(0, 0, 375, 667 - 49);
    const CGRect wholeScreen = CGRectMake(0, 0, 375, 667);
    EXPECT_EQ(navigations[0]->view()->frame(), aboveBar);

    auto keepsBar = RecordingController::make("keeps", log);
    navigations[0]->pushViewController(keepsBar, false);
    EXPECT_TRUE(tabs->tabBar().isVisibleOnScreen());

    auto hidesBar = RecordingController::make("hides", log);
    hidesBar->setHidesBottomBarWhenPushed(true);
    // The bar is already gone right after the animated push, with no run of the loop in between.
    navigations[0]->pushViewController(hidesBar, true);
    EXPECT_FALSE(tabs->tabBar().isVisibleOnScreen());
    EXPECT_EQ(navigations[0]->view()->frame(), wholeScreen);
    EXPECT_EQ(hidesBar->view()->frame(), wholeScreen);

    // After the pop animation has run, the bar is back and the root gets its shorter frame again.
    navigations[0]->popToRootViewControllerAnimated(true);
    runUntilIdle();
    EXPECT_TRUE(tabs->tabBar().isVisibleOnScreen());
    EXPECT_EQ(roots[0]->view()->frame(), aboveBar);
}

TEST_F(TabBarControllerTest, SelectingInCodeAsksNoDelegateAndOffScreenTabsKeepTheirStacks)
{
    // Refusing tab 1 here shows that selecting from code never consults shouldSelect.
    delegate->refused = navigations[1].get();
    // Pushing onto an off-screen stack loads nothing. Its top screen loads only when the tab is
    // shown.
    navigations[1]->pushViewController(RecordingController::make("pushed", log), false);
    EXPECT_TRUE(log.empty());  // the tab is not shown: no appearance calls

    tabs->setSelectedIndex(1);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    // The pushed screen on top of stack 1 is what appears, not that stack's root.
    EXPECT_EQ(log,
        (CallLog{"pushed.viewDidLoad", "home.viewWillDisappear", "pushed.viewWillAppear", "home.viewDidDisappear",
            "pushed.viewDidAppear"}));
    EXPECT_TRUE(delegate->selections.empty());
}

TEST_F(TabBarControllerTest, ABarOutlivingItsControllerTakesTapsAndCallsNothing)
{
    // Holds the tabs' view so it survives the controller: it is detached as root and then added to
    // the window directly.
    std::shared_ptr<UIView> container = tabs->view();
    window->setRootViewController(nullptr);
    window->addSubview(container);
    std::weak_ptr<UITabBarController> gone = tabs;
    // Once the window no longer holds it, this was the last strong reference, as the expiry check
    // confirms.
    tabs.reset();
    runUntilIdle();
    ASSERT_TRUE(gone.expired());

    UIView* item = nullptr;
    // The bar is found among the container's direct subviews by its dynamic type, since no
    // controller is left to ask.
    for (auto& view : container->subviews())
        if (auto* bar = dynamic_cast<UITabBar*>(view.get()))
            item = bar->itemView(1);
    ASSERT_NE(item, nullptr);
    CGRect frame = item->convertRect(item->bounds(), nullptr);
    platform::tapAt(*window, CGPointMake(frame.midX(), frame.midY()));
    runUntilIdle();
    // A tap on an orphaned bar must reach no delegate.
    EXPECT_TRUE(delegate->selections.empty());
}
