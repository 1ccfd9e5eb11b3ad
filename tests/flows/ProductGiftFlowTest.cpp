// Obtaining a gift as a person does: open a product, tap the get button, share to WeChat
// Moments, see the success panel, confirm, and land on the ticket tab.
#include "tests/flows/ProductPageFixture.h"

#include <algorithm>

namespace {

// Unlike the fixture's push, which calls create directly, openFromTheList makes the page through
// the controller registry by class name, so the gift flow also depends on that registration.
class ProductGiftFlowTest : public ProductPageFixture {
protected:
    // Opens the product page the way the home list does: made by its class name.
    void openFromTheList(const Json& product)
    {
        // A missing registration, or one that yields another type, leaves the cast null and the
        // assertion below stops the test.
        auto made = ControllerRegistry::shared().make("ProductInfoViewController");
        page = std::dynamic_pointer_cast<ProductInfoViewController>(made);
        ASSERT_NE(page, nullptr);
        page->setHidesBottomBarWhenPushed(true);
        page->setCheck(false);
        page->setInfoDic(product);
        homeNavigation().pushViewController(page, true);
        // Settling lets the survey lookup answer and its overlay fade, so the get button is
        // touchable afterwards.
        settle();
    }

    void tapText(const std::string& text)
    {
        auto seen = platform::viewsShowing(text);
        ASSERT_FALSE(seen.empty()) << text;
        tap(CGPointMake(seen[0].rect.midX(), seen[0].rect.midY()));
        settle();
    }
};

TEST_F(ProductGiftFlowTest, ShareToMomentsObtainsTheGiftAndConfirmShowsTheTicketTab)
{
    // Observing refreshUsedTicket is what lets posted record the notification that the confirm
    // button sends later.
    observe({NotificationName::refreshUsedTicket});
    const Json product = demoProduct(1);
    openFromTheList(product);
    EXPECT_EQ(platform::readScreen().screen, "ProductInfoViewController");
    EXPECT_TRUE(screenShows("产品活动"));

    tapGetButton();
    const auto pending = OutsideApps::pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].app, OutsideApp::WeChat);
    // The share must go to the timeline scene with the product's activity URL, whose server
    // placeholder demoProduct already swapped for the back-end's address.
    EXPECT_EQ(pending[0].request["scene"], WXSceneTimeline);
    EXPECT_EQ(pending[0].request["webpageUrl"], product["activityUrl"]);

    // Only WeChat's Ok answer sends prize/add; its body carries the stored device identifier and
    // an empty telephone.
    answerShare(HandOverAnswer::Ok);
    const auto requests = giftRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(
        requests[0].parameters, (Json{{"productId", 1}, {"imei", deviceIdentifier()}, {"customerTelephone", ""}}));
    const Json tickets = backend.demo().prizes();
    EXPECT_TRUE(std::any_of(tickets.begin(), tickets.end(), [&](const Json& ticket) {
        return ticket.value("productId", 0) == 1 && ticket.value("imei", "") == deviceIdentifier();
    }));

    for (const char* text : {"恭喜您获奖", "转发领取洁美-竹纤维毛巾", "竹纤维毛巾", "青城百货", "新城区中山东路12号",
             "0471-6901201", "逾期未领 自动作废"})
        EXPECT_TRUE(screenShows(text)) << text;

    // Confirming posts exactly one refresh, selects the ticket tab and pops the home stack to its
    // root.
    tapText("确定");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, NotificationName::refreshUsedTicket);
    EXPECT_EQ(delegate->customTBC()->selectedIndex(), 1);
    EXPECT_EQ(homeNavigation().viewControllers().size(), 1u);
    EXPECT_NE(platform::readScreen().screen, "ProductInfoViewController");
}

TEST_F(ProductGiftFlowTest, ACancelledShareTipsAndASecondShareStillObtainsTheGift)
{
    openFromTheList(demoProduct(2));
    tapGetButton();
    answerShare(HandOverAnswer::Cancel);
    EXPECT_TRUE(giftRequests().empty());
    // The clock passes 3 seconds plus the overlay's fade and a margin, so the cancel tip is gone
    // before the second tap.
    advance(3 + ProgressHUD::fadeDuration + 0.1);

    tapGetButton();
    answerShare(HandOverAnswer::Ok);
    EXPECT_EQ(giftRequests().size(), 1u);
    EXPECT_TRUE(screenShows("恭喜您获奖"));
}

}  // namespace
