// The product page as it opens: title bar, map button, product image and get button on
// each screen, the image it picks, the banner's click log, the map, and where "确定" of the
// success panel leads.
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "src/catalogue/product/ProductGiftRules.h"
#include "src/core/Keys.h"
#include "src/ui/BackButton.h"
#include "tests/app_catalogue/ProductFrames.h"
#include "tests/flows/ProductPageFixture.h"

#include <algorithm>

namespace {

class ProductPageTest : public ProductPageFixture {};

// Only the height factor Y is needed. The image and the get button both span the full width W, so
// the width factor never enters their frames.
TEST_F(ProductPageTest, TitleBarImageAndGetButtonOnEachScreen)
{
    struct Screen {
        DeviceProfile profile;
        double Y;
    };
    for (const Screen& screen : {Screen{DeviceProfile::iphone6(), 1}, Screen{DeviceProfile::iphone4s(), 568.0 / 667},
             Screen{DeviceProfile::iphone6plus(), 736.0 / 667}}) {
        // Each profile relaunches the app, so the page is laid out anew for that screen's size.
        ASSERT_TRUE(launch(screen.profile));
        const double W = screen.profile.widthPoints, H = screen.profile.heightPoints;
        const std::string device = screen.profile.name;
        open(demoProduct(1));

        EXPECT_EQ(page->topTitleLabel()->text(), "产品活动");
        EXPECT_EQ(page->backBtn()->superview(), page->topTitleView().get());

        auto map = page->locationButton();
        EXPECT_EQ(map->superview(), page->topTitleView().get());
        // The map button is 48×44, sits 15 points from the right edge and starts at y 20. On the
        // 375-wide screen that puts it at x = 375 − 48 − 15 = 312.
        expectFrame(map.get(), CGRectMake(W - 48 - 15, 20, 48, 44), device + " map button");
        EXPECT_EQ(map->imageForState(UIControlStateNormal)->name(), "location");
        EXPECT_EQ(map->titleForState(UIControlStateNormal), "定位");
        EXPECT_EQ(map->titleLabel()->font().pointSize, 12);
        EXPECT_EQ(map->titleLabel()->textAlignment(), NSTextAlignment::Right);

        // The image keeps to the real height; the button's height is scaled.
        auto image = page->productImageView();
        EXPECT_EQ(image->superview(), page->view().get());
        // The image runs from y 64, just under the title bar, down to the top of the get button.
        // On the 480-high screen, Y = 568/667, so the button is 50 × Y ≈ 42.58 high and the image
        // is 480 − 64 − 42.58 ≈ 373.42 high.
        expectFrame(image.get(), CGRectMake(0, 64, W, H - 64 - 50 * screen.Y), device + " image");
        EXPECT_EQ(image->image()->name(), "placeholderImage");  // the server has no such file

        auto get = page->getProductButton();
        EXPECT_EQ(get->superview(), page->view().get());
        expectFrame(get.get(), CGRectMake(0, H - 50 * screen.Y, W, 50 * screen.Y), device + " get button");
        // The get button has no title. It shows only its two background images.
        EXPECT_EQ(get->titleForState(UIControlStateNormal), std::nullopt);
        EXPECT_EQ(get->backgroundImageForState(UIControlStateNormal)->name(), "getProduct_normal");
        EXPECT_EQ(get->backgroundImageForState(UIControlStateHighlighted)->name(), "getProduct_height");
        EXPECT_TRUE(page->hidesBottomBarWhenPushed());
        // The page hides the bottom bar when pushed, so the custom tab bar must be off screen on
        // every device.
        EXPECT_FALSE(delegate->customTBC()->tabBar().isVisibleOnScreen()) << device;
    }
    // After all screens are checked, the backend must have received a request for the page image
    // path that was chosen from demoProduct(1).
    const auto images = backend.requests();
    EXPECT_TRUE(std::any_of(images.begin(), images.end(),
        [](const ReceivedRequest& r) { return r.path == "/images/products/p1-page.png"; }));
}

TEST_F(ProductPageTest, TheImageIsTheLastProductPageImageElseTheImagePath)
{
    struct Case {
        const char* name;
        Json images;
        Json imagePath;
        std::optional<std::string> path;
    };
    // A type-0 entry is a list image. It never becomes the page image, whatever its position.
    const Json list = {{"type", 0}, {"path", "/list.png"}};
    // The last entry of type 2 wins, whether its type is the number 2 or the string "2". If that
    // last type-2 entry has an empty path, the choice falls back to imagePath rather than to an
    // earlier type-2 entry. If no source is usable, the result is nullopt.
    const Case cases[] = {
        {"one of type 2", Json::array({list, {{"type", 2}, {"path", "/page.png"}}}), "/fallback.png", "/page.png"},
        {"the last of type 2",
            Json::array({{{"type", 2}, {"path", "/first.png"}}, list, {{"type", "2"}, {"path", "/last.png"}}}),
            "/fallback.png", "/last.png"},
        {"none of type 2", Json::array({list}), "/fallback.png", "/fallback.png"},
        {"type 2 without a path", Json::array({{{"type", 2}, {"path", "/first.png"}}, {{"type", 2}, {"path", ""}}}),
            "/fallback.png", "/fallback.png"},
        {"images missing", nullptr, "/fallback.png", "/fallback.png"},
        {"images no list", Json{{"type", 2}, {"path", "/page.png"}}, "/fallback.png", "/fallback.png"},
        {"entries no records", Json::array({2, "x", nullptr}), "/fallback.png", "/fallback.png"},
        {"nothing at all", Json::array(), nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        Json product = {{"id", 1}, {"productImages", c.images}, {"imagePath", c.imagePath}};
        EXPECT_EQ(ProductGift::pageImagePath(product), c.path) << c.name;
    }

    // Escapes in the address are decoded before it is loaded, unless that leaves no address.
    const std::pair<const char*, const char*> escaped[] = {
        {"/images/gift%2D1.png", "/images/gift-1.png"},
        {"/images/%E7%A4%BC%E5%93%81.png", "/images/%E7%A4%BC%E5%93%81.png"},
        {"/images/a%20b.png", "/images/a%20b.png"},
    };
    // The loaded address is the backend's base URL followed by the path. Only "%2D" becomes "-"
    // here; the other two paths are loaded exactly as given.
    for (const auto& [path, loaded] : escaped) {
        const auto url = ProductGift::pageImageURL({{"imagePath", path}});
        ASSERT_TRUE(url.has_value()) << path;
        EXPECT_EQ(url->absoluteString(), backend.baseURL() + loaded);
    }
    // A lone "%" with no hex digits after it yields no URL at all.
    EXPECT_FALSE(ProductGift::pageImageURL({{"imagePath", "/images/100%.png"}}).has_value());
}

TEST_F(ProductPageTest, APageFromABannerLogsTheClickOnceAndOneFromTheListDoesNot)
{
    open(demoProduct(1));
    EXPECT_TRUE(backend.requestsTo("adLog/add").empty());
    leavePage();

    // The log is answered with a 500, and the test then checks that neither a tip nor an alert
    // appears.
    backend.script("adLog/add", FakeBackend::Reply::withStatus(500));  // a failure shows nothing
    // As the banner opens it: the product and the poster's id handed over before the push.
    page = ProductInfoViewController::create();
    page->setHidesBottomBarWhenPushed(true);
    page->setBannerId("3");
    page->setBanner("1");
    page->setInfoDic(demoProduct(1));
    homeNavigation().pushViewController(page, true);
    settle();
    // Pushing and popping another screen makes the page appear a second time. The single logged
    // request shows the click is logged once, not on each appearance.
    homeNavigation().pushViewController(StandInScreen::create(), false);
    homeNavigation().popViewControllerAnimated(false);
    settle();

    const auto logs = backend.requestsTo("adLog/add");
    ASSERT_EQ(logs.size(), 1u);
    // The value from setBanner goes into the query, and the banner id goes into the body.
    EXPECT_EQ(logs[0].query.at("keyValue"), "1");
    EXPECT_EQ(logs[0].parameters, (Json{{"keyValue", "3"}}));
    EXPECT_EQ(tip(), std::nullopt);
    EXPECT_TRUE(UIAlertView::shownAlerts().empty());
}

TEST_F(ProductPageTest, TheMapButtonPushesTheMapWhenThereIsOne)
{
    open(demoProduct(1));
    // This is the middle of the map button on the 375-point screen. x = 312 + 48/2 = 336 (that is,
    // 375 − 15 − 24), and y = 20 + 44/2 = 42.
    const CGPoint mapButton = CGPointMake(375 - 15 - 24, 42);
    if (!ControllerRegistry::shared().contains("MapViewController")) {
        tap(mapButton);
        EXPECT_EQ(homeNavigation().topViewController(), page.get());
        addStandIn("MapViewController");
    }
    tap(mapButton);
    settle();
    // The three controllers are the home list, the product page and the map.
    ASSERT_EQ(homeNavigation().viewControllers().size(), 3u);
    UIViewController* top = homeNavigation().topViewController();
    EXPECT_TRUE(top->className() == "MapViewController" || dynamic_cast<StandInScreen*>(top) != nullptr);
    EXPECT_TRUE(homeNavigation().topViewController()->hidesBottomBarWhenPushed());
}

TEST_F(ProductPageTest, ConfirmOnTheSuccessPanelRefreshesTheTicketsAndShowsTheTicketTab)
{
    observe({NotificationName::refreshUsedTicket});
    open(demoProduct(1));
    auto panel = page->successView();
    EXPECT_EQ(page->successView(), panel);  // made once
    EXPECT_EQ(panel->superview(), page->view().get());
    EXPECT_EQ(page->view()->subviews().back(), panel);  // above the image and the button

    // Only a weak reference is kept, and the test drops its own strong one. The final expired
    // check then shows that nothing holds the page once confirm has popped it.
    std::weak_ptr<ProductInfoViewController> leaving = page;
    page.reset();
    leaving.lock()->confirmClick();
    settle();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, NotificationName::refreshUsedTicket);
    EXPECT_TRUE(posted[0].object.is_null());
    // Confirm selects tab 1 and returns the home navigation to its root.
    EXPECT_EQ(delegate->customTBC()->selectedIndex(), 1);
    EXPECT_EQ(homeNavigation().viewControllers().size(), 1u);
    EXPECT_TRUE(leaving.expired());
}

// The gifts of a product are given out: which products still share, which show the
// given-out alert, and which ask the server. Phone credit is decided one way everywhere.
TEST_F(ProductPageTest, TheGetButtonFollowsTheGiftsLeftAndTheKindOfProduct)
{
    // ShareForGift shares, then sends the gift request and shows the gift panel.
    // ShareForNumberForm shares and shows the number form without a request. GivenOutAlert neither
    // shares nor asks, and only alerts. AskTheServer sends the request without sharing and shows
    // the server's refusal.
    enum class Then { ShareForGift, ShareForNumberForm, GivenOutAlert, AskTheServer };
    struct Case {
        const char* name;
        bool check;
        int category;
        int giftsLeft;
        int forceShare;
        Then then;
    };
    // A product counts as phone credit when check is true or its category is 3. Phone credit with
    // no gifts left alerts whatever forceShare says. An ordinary product with no gifts left alerts
    // only when forceShare is 1; otherwise it asks the server.
    const Case cases[] = {
        {"ordinary", false, 1, 20, 1, Then::ShareForGift},
        {"phone credit from the list", true, 1, 20, 1, Then::ShareForNumberForm},
        {"phone credit by category", false, 3, 20, 1, Then::ShareForNumberForm},
        {"phone credit given out", true, 3, 0, 1, Then::GivenOutAlert},
        {"phone credit by category given out", false, 3, 0, 0, Then::GivenOutAlert},
        // The button used to hand itself over as a share result (a crash).
        {"ordinary given out, share required", false, 1, 0, 1, Then::GivenOutAlert},
        {"ordinary given out, no share required", false, 1, 0, 0, Then::AskTheServer},
    };
    for (const Case& c : cases) {
        Json product = demoProduct(1);
        product["categoryId"] = c.category;
        product["surplusNumber"] = c.giftsLeft;
        product["forceShare"] = c.forceShare;
        // Only AskTheServer gets a refusal, so its alert shows the server's text. Every other case
        // gets an empty message, which is a grant.
        backend.script("prize/add", FakeBackend::Reply::message(c.then == Then::AskTheServer ? "礼品已送完" : ""));
        open(product, c.check);
        // Shares are counted from just before the tap, so shares from earlier iterations do not
        // count.
        const std::size_t sharesBefore = weChatShares().size();
        tapGetButton();

        const bool shares = c.then == Then::ShareForGift || c.then == Then::ShareForNumberForm;
        EXPECT_EQ(weChatShares().size() - sharesBefore, shares ? 1u : 0u) << c.name;
        if (shares)
            answerShare(HandOverAnswer::Ok);
        EXPECT_EQ(pageObservations(), 0u) << c.name;
        // The request goes out either after the gift share or, for AskTheServer, straight from the
        // tap.
        const bool asks = c.then == Then::ShareForGift || c.then == Then::AskTheServer;
        EXPECT_EQ(giftRequests().size(), asks ? 1u : 0u) << c.name;

        auto alerts = UIAlertView::shownAlerts();
        if (c.then == Then::GivenOutAlert) {
            ASSERT_EQ(alerts.size(), 1u) << c.name;
            EXPECT_EQ(alerts[0]->title(), "提示");
            EXPECT_EQ(alerts[0]->message(), "您的手有点慢哟，本图文礼品已发完，抓紧抢别的东东吧！");
            EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "确定");
            EXPECT_EQ(alerts[0]->backgroundColor(), UIColor::rgb255(40, 40, 40));
            // Pressing "确定" on the given-out alert pops the page back to the home list.
            alerts[0]->pressButtonAtIndex(0);
            settle();
            EXPECT_EQ(homeNavigation().viewControllers().size(), 1u) << c.name;
        } else if (c.then == Then::AskTheServer) {
            ASSERT_EQ(alerts.size(), 1u) << c.name;
            EXPECT_EQ(alerts[0]->message(), "礼品已送完");
        } else {
            EXPECT_TRUE(alerts.empty()) << c.name;
        }
        // The first text belongs to the gift panel and the second to the number form. Each must
        // appear only in its own outcome.
        EXPECT_EQ(screenShows("逾期未领 自动作废"), c.then == Then::ShareForGift) << c.name;
        EXPECT_EQ(screenShows("手机号码"), c.then == Then::ShareForNumberForm) << c.name;
        leavePage();
    }
}

}  // namespace
