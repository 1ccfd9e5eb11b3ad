// The home screen as a person meets it on the second launch: 呼和浩特 with its banner and
// six products; a tap on another category; a pull-down; a pull-up for the next page.
#include "platform/foundation/Sandbox.h"
#include "platform/host/HostActions.h"
#include "platform/host/ScreenReader.h"
#include "platform/uikit/RefreshFooter.h"
#include "platform/uikit/RefreshHeader.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "src/catalogue/home/CityButton.h"
#include "src/catalogue/home/MoraviViewController.h"
#include "tests/flows/StartupFixture.h"

namespace {

class HomeFlowTest : public StartupFixture {
protected:
    MoraviViewController* home()
    {
        auto shell = delegate->customTBC();
        if (!shell || shell->viewControllers().empty())
            return nullptr;
        auto* navigation = dynamic_cast<UINavigationController*>(shell->viewControllers()[0].get());
        return navigation ? dynamic_cast<MoraviViewController*>(navigation->topViewController()) : nullptr;
    }

    CGPoint centreOnScreen(const UIView& view)
    {
        const CGRect frame = view.convertRect(view.bounds(), nullptr);
        return CGPointMake(frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2);
    }

    void drag(CGPoint from, CGPoint to)
    {
        platform::dragFrom(window(), from, to);
        loop().runUntilIdle();
    }

    std::vector<long> productIds()
    {
        std::vector<long> ids;
        for (const Json& product : home()->productList())
            ids.push_back(product.value("id", -1L));
        return ids;
    }
};

TEST_F(HomeFlowTest, SecondLaunchShowsHohhotAndTheListFollowsCategoryPullDownAndPullUp)
{
    ASSERT_TRUE(launch());  // the first launch shows the guide
    ASSERT_TRUE(launch());
    closePromotion();
    MoraviViewController* screen = home();
    ASSERT_NE(screen, nullptr);
    window().layoutIfNeeded();

    EXPECT_EQ(screen->topTitleLabel()->text(), "Moravi");
    EXPECT_EQ(screen->cityButton()->titleForState(UIControlStateNormal), "呼和浩特");
    EXPECT_EQ(screen->bannerView()->pageControl()->numberOfPages(), 4);
    EXPECT_EQ(productIds(), (std::vector<long>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(screen->tableView()->visibleCells().size() > 2, true);

    // A tap on "休闲美食" in the strip.
    auto& food = *screen->productTypeView()->subviews().at(1);
    tap(centreOnScreen(food));
    EXPECT_EQ(screen->type(), 2);
    EXPECT_EQ(productIds(), (std::vector<long>{8, 9, 10}));

    tap(centreOnScreen(*screen->productTypeView()->subviews().at(0)));
    EXPECT_EQ(productIds(), (std::vector<long>{1, 2, 3, 4, 5, 6}));

    // Pulling the list down loads the banner and page 1 again.
    backend.clearRequests();
    drag(CGPointMake(187, 200), CGPointMake(187, 500));
    EXPECT_EQ(backend.requestsTo("poster/listWithProduct").size(), 1u);
    EXPECT_EQ(productIds(), (std::vector<long>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());

    // Pulling it up past its end loads page 2 below.
    backend.clearRequests();
    for (int i = 0; i < 3 && backend.requestsTo("product/list").empty(); ++i)
        drag(CGPointMake(187, 550), CGPointMake(187, 100));
    const auto request = backend.lastRequestTo("product/list");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->query.at("page"), "2");
    EXPECT_EQ(productIds(), (std::vector<long>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(screen->tableView()->refreshFooter()->isRefreshing());
}

// With the server gone, a pull-down used to leave the earlier products on screen (a tap
// on them opened nothing) and a blank row of "-" and "￥0" below them: the list was
// emptied but the table not told.
TEST_F(HomeFlowTest, AFailedPullDownShowsNoProductRows)
{
    ASSERT_TRUE(launch());  // the first launch shows the guide
    ASSERT_TRUE(launch());
    closePromotion();
    MoraviViewController* screen = home();
    ASSERT_NE(screen, nullptr);
    UITableView& table = *screen->tableView();
    window().layoutIfNeeded();
    ASSERT_EQ(productIds().size(), 6u);
    const CGRect firstRow = window().convertRectFromView(table.rectForRowAtIndexPath({2, 0}), &table);

    ServerSetting::setServerAddress("127.0.0.1:1");
    drag(CGPointMake(187, 200), CGPointMake(187, 500));
    advance(1);  // the header's return
    loop().runUntilIdle();
    window().layoutIfNeeded();
    EXPECT_FALSE(table.refreshHeader()->isRefreshing());
    EXPECT_TRUE(productIds().empty());
    EXPECT_EQ(table.numberOfRowsInSection(2), 0);
    for (const auto& cell : table.visibleCells())
        EXPECT_NE(table.indexPathForCell(cell.get())->section, 2);
    for (const platform::SeenView& seen : platform::viewsOnScreenFrontFirst())
        for (const char* rowText : {"￥", "剩余"})
            EXPECT_EQ(seen.text.find(rowText), std::string::npos) << seen.text;

    // Where the first product showed, the banner's strip and nothing that opens.
    tap(CGPointMake(firstRow.midX(), firstRow.midY()));
    advance(1);
    EXPECT_EQ(home(), screen);
}

// The list ends at the tab bar's top on every screen size: dragged to its end, its last
// row and the load-more footer lie above the tab bar, where a finger reaches them.
TEST_F(HomeFlowTest, TheListsEndAndItsLoadMoreFooterScrollAboveTheTabBar)
{
    for (const DeviceProfile& profile :
        {DeviceProfile::iphone6(), DeviceProfile::iphone4s(), DeviceProfile::iphone6plus()}) {
        SCOPED_TRACE(profile.name);
        TempDir device;
        Sandbox::setHome(device.path());
        ASSERT_TRUE(launch(profile));  // the first launch shows the guide
        ASSERT_TRUE(launch(profile));
        closePromotion();
        const CGFloat middle = profile.widthPoints / 2;
        // Pulled up past its end the list loads its second page; then it rests at its end.
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(platform::drag(CGPointMake(middle, 400), CGPointMake(middle, 80)), std::nullopt);
            loop().runUntilIdle();
        }
        backend.clearRequests();
        EXPECT_EQ(platform::tapText("点击或上拉加载更多"), std::nullopt);
        loop().runUntilIdle();
        EXPECT_EQ(backend.requestsTo("poster/listWithProduct").size(), 1u);
        quit();
    }
}

}  // namespace
