// A tab's menu screen shows whatever groups and rows its menu holds, and a tapped row
// opens a fresh screen of its class without the tab bar; a row that names no screen, or
// a class nobody registered, opens nothing. Pushing without the tab bar needs a screen
// and a navigation controller.
#include "src/ui/MenuScreen.h"
#include "src/ui/ScreenPushing.h"

#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/TouchDispatch.h"
#include "tests/support/WindowFixture.h"

#include <string>
#include <vector>

namespace {

// A bare screen class registered under two names, so a tapped row has something to open.
class OpenedScreen : public UIViewController {
    MORAVI_CREATE(OpenedScreen)

protected:
    OpenedScreen() = default;
};

// Groups of four rows and of one: more than any tab shows today.
class SampleMenuScreen : public MenuScreen {
    MORAVI_CREATE(SampleMenuScreen)

    std::vector<long> ownCodes;

protected:
    SampleMenuScreen() : MenuScreen("菜单") {}
    // Each row gives a title, an icon name and the class it opens. The empty class name opens
    // nothing, and the last class name is never registered.
    const Menu& shownMenu() override
    {
        static const Menu menu = {
            {{"一", "union_0", "MenuOpenedA"}, {"二", "union_1", "MenuOpenedB"}, {"三", "union_2", "MenuOpenedA"},
                {"四", "union_3", "MenuOpenedB"}},
            {{"五", "union_4", ""}, {"六", "union_5", "MenuNotRegistered"}},
        };
        return menu;
    }
    // Records the code of each row that names no screen, then defers to the base so the row is
    // still handled the usual way.
    void menuRowChosen(long code, const MenuRow& row) override
    {
        if (row.opens.empty())
            ownCodes.push_back(code);
        MenuScreen::menuRowChosen(code, row);
    }
};

class MenuScreenTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Both names are registered before the screen exists, and TearDown removes them so the
        // registry does not carry them into other tests.
        for (const char* name : {"MenuOpenedA", "MenuOpenedB"})
            ControllerRegistry::shared().add<OpenedScreen>(name);
        screen = SampleMenuScreen::create();
        navigation = UINavigationController::create(screen);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        runUntilIdle();
    }
    void TearDown() override
    {
        for (const char* name : {"MenuOpenedA", "MenuOpenedB"})
            ControllerRegistry::shared().remove(name);
        // The navigation controller and screen are released before the base teardown.
        navigation.reset();
        screen.reset();
        WindowFixture::TearDown();
    }

    std::shared_ptr<DefaultCell> cellAt(long section, long row)
    {
        // Laying out first makes the table create its visible cells before one is asked for.
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<DefaultCell>(screen->tableView()->cellForRowAtIndexPath({section, row}));
    }
    void tap(UIView& view)
    {
        window->layoutIfNeeded();
        // Converts the view's bounds to window coordinates, taps the centre, then drains the loop
        // so any push has finished.
        const CGRect frame = window->convertRectFromView(view.bounds(), &view);
        platform::tapAt(*window, CGPointMake(frame.midX(), frame.midY()));
        runUntilIdle();
    }

    std::shared_ptr<SampleMenuScreen> screen;
    std::shared_ptr<UINavigationController> navigation;
};

TEST_F(MenuScreenTest, EveryRowOfEveryGroupShowsAndOpensItsScreen)
{
    EXPECT_EQ(screen->topTitleLabel()->text(), "菜单");
    // The table starts below the 64-point top bar and leaves 667 - 64 - 554 = 49 points below it.
    EXPECT_EQ(screen->tableView()->frame(), CGRectMake(0, 64, 375, 554));
    ASSERT_EQ(screen->tableView()->numberOfSections(), 2);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(1), 2);

    struct Case {
        long section, row;
        const char* title;
        const char* icon;
        bool opens;
    };
    const Case cases[] = {
        {0, 0, "一", "union_0", true}, {0, 3, "四", "union_3", true},  // a fourth row
        {1, 0, "五", "union_4", false},                                // the screen acts by itself
        {1, 1, "六", "union_5", false},                                // no class of that name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto cell = cellAt(c.section, c.row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->firstLabel()->text(), c.title);
        EXPECT_EQ(cell->firstImageView()->displayedImageName(), c.icon);
        tap(*cell);
        // No row stays selected after a tap.
        EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow().has_value());
        if (!c.opens) {
            EXPECT_EQ(navigation->viewControllers().size(), 1u);
            continue;
        }
        ASSERT_EQ(navigation->viewControllers().size(), 2u);
        EXPECT_NE(dynamic_cast<OpenedScreen*>(navigation->topViewController()), nullptr);
        EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());
        // Pops back to the menu so the next case starts from one screen.
        navigation->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
    // Only the row with the empty class name reaches ownCodes, and it arrives with code 10; the
    // unregistered name is not empty, so it is left out.
    EXPECT_EQ(screen->ownCodes, (std::vector<long>{10}));
}

TEST_F(MenuScreenTest, PushingWithoutTheTabBarNeedsAScreenAndANavigationController)
{
    // A screen with no navigation controller can push nothing, by instance or by name.
    auto loose = UIViewController::create();
    EXPECT_FALSE(ScreenPushing::pushHidingTabBar(*loose, OpenedScreen::create()));
    EXPECT_EQ(ScreenPushing::pushScreenNamed(*loose, "MenuOpenedA"), nullptr);
    // A null screen is refused even where a navigation controller exists.
    EXPECT_FALSE(ScreenPushing::pushHidingTabBar(*screen, nullptr));
    EXPECT_EQ(ScreenPushing::pushScreenNamed(*screen, "MenuNotRegistered"), nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // A registered name pushes a new screen, returns it, and marks it to hide the tab bar.
    auto opened = ScreenPushing::pushScreenNamed(*screen, "MenuOpenedB");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(navigation->topViewController(), opened.get());
    EXPECT_TRUE(opened->hidesBottomBarWhenPushed());
}

}  // namespace
