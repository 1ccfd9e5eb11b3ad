/*
 * Checks the pull-to-refresh installer. It puts a refresh header on the table that runs the action
 * once per pull that goes far enough. Installing again replaces and detaches the old header. The
 * action is not run once the target object given with it is gone. SetUp places the table below a
 * 64-point bar in a visible 375 by 667 window so that dragged touches reach it.
 */
#include "platform/uikit/RefreshHeader.h"
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"
#include "src/ui/UITableView+Category.h"
#include "tests/support/PlatformTest.h"

namespace {

class UITableViewCategoryTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = UIWindow::create(CGRectMake(0, 0, 375, 667));
        table = UITableView::create(CGRectMake(0, 64, 375, 603));
        window->addSubview(table);
        window->makeKeyAndVisible();
        runUntilIdle();
    }
    // Starts at y 100, inside the table that begins at 64, and drags 300 points down.
    void pullDown() { platform::dragFrom(*window, CGPointMake(100, 100), CGPointMake(100, 400)); }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITableView> table;
};

TEST_F(UITableViewCategoryTest, PullingFarEnoughRunsTheActionOnce)
{
    // A shared int serves as the target; only its lifetime matters here.
    auto screen = std::make_shared<int>(0);
    int refreshes = 0;
    UITableViewCategory::setPullHeaderController(*table, screen, [&] { ++refreshes; });
    ASSERT_NE(table->refreshHeader(), nullptr);
    EXPECT_EQ(table->refreshHeader()->stateLabel()->text(), "下拉可以刷新");

    pullDown();
    runUntilIdle();

    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(table->refreshHeader()->isRefreshing());
    EXPECT_EQ(table->refreshHeader()->stateLabel()->text(), "正在刷新数据中...");
    // Ending the refresh returns the header to idle.
    table->refreshHeader()->endRefreshing();
    EXPECT_FALSE(table->refreshHeader()->isRefreshing());
}

TEST_F(UITableViewCategoryTest, InstallingAgainReplacesTheHeader)
{
    auto screen = std::make_shared<int>(0);
    int first = 0, second = 0;
    UITableViewCategory::setPullHeaderController(*table, screen, [&] { ++first; });
    auto old = table->refreshHeader();
    UITableViewCategory::setPullHeaderController(*table, screen, [&] { ++second; });
    EXPECT_NE(table->refreshHeader(), old);
    // The replaced header is detached from the table, so only the second action can fire.
    EXPECT_EQ(old->superview(), nullptr);

    pullDown();
    runUntilIdle();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(UITableViewCategoryTest, AGoneTargetIsNotCalled)
{
    auto screen = std::make_shared<int>(0);
    int refreshes = 0;
    UITableViewCategory::setPullHeaderController(*table, screen, [&] { ++refreshes; });
    // Releases the target's only owner before pulling.
    screen.reset();
    pullDown();
    runUntilIdle();
    EXPECT_EQ(refreshes, 0);
}

}  // namespace
