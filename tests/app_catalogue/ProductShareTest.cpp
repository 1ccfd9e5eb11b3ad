// The product page's share to WeChat Moments and what WeChat's answer does: the share
// gate, the one registration per share, and the gift request it leads to.
#include "tests/flows/ProductPageFixture.h"

namespace {

class ProductShareTest : public ProductPageFixture {};

TEST_F(ProductShareTest, SuccessfulShareAsksForTheGiftOnceAndShowsTheSuccessPanel)
{
    const Json product = demoProduct(1);
    open(product);
    tapGetButton();

    const std::vector<Json> shares = weChatShares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["scene"], 1);
    EXPECT_EQ(shares[0]["bText"], false);
    EXPECT_EQ(shares[0]["title"], product["activityTitle"]);
    EXPECT_EQ(shares[0]["description"], product["name"]);
    EXPECT_EQ(shares[0]["webpageUrl"], product["activityUrl"]);
    EXPECT_EQ(shares[0]["thumbBytes"], 0);
    EXPECT_TRUE(giftRequests().empty());

    answerShare(HandOverAnswer::Ok);
    const auto requests = giftRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(
        requests[0].parameters, (Json{{"productId", 1}, {"imei", deviceIdentifier()}, {"customerTelephone", ""}}));
    EXPECT_TRUE(screenShows("恭喜您获奖"));
    EXPECT_EQ(pageObservations(), 0u);
}

// Every tap used to add one more registration, so one share asked for the gift as often
// as the button had been tapped.
TEST_F(ProductShareTest, RepeatedTapsRegisterOnceAndAnyResultEndsTheRegistration)
{
    open(demoProduct(1));
    for (int i = 0; i < 3; ++i)
        tapGetButton();
    EXPECT_EQ(pageObservations(), 1u);

    answerShare(HandOverAnswer::Ok);
    EXPECT_EQ(giftRequests().size(), 1u);
    EXPECT_EQ(pageObservations(), 0u);
}

// Each quick tap used to hand WeChat one more share: three taps asked the person to post
// the product to Moments three times.
TEST_F(ProductShareTest, WhileAShareIsPendingATapStartsNoOther)
{
    struct Case {
        int product;
        bool check;
    };
    const Case cases[] = {{1, false}, {11, true}};  // an ordinary gift, phone credit
    for (const Case& c : cases) {
        const std::size_t before = weChatShares().size();
        open(demoProduct(c.product), c.check);
        for (int i = 0; i < 3; ++i)
            tapGetButton();
        EXPECT_EQ(weChatShares().size(), before + 1) << c.product;
        EXPECT_EQ(OutsideApps::pending().size(), 1u) << c.product;

        // Once WeChat answered (here: cancelled), a tap shares again.
        answerShare(HandOverAnswer::Cancel);
        advance(3 + ProgressHUD::fadeDuration);
        tapGetButton();
        tapGetButton();
        EXPECT_EQ(weChatShares().size(), before + 2) << c.product;

        // A page out of sight lets its share go; back on it, a tap shares again.
        homeNavigation().pushViewController(StandInScreen::create(), false);
        settle();
        homeNavigation().popViewControllerAnimated(false);
        settle();
        tapGetButton();
        EXPECT_EQ(weChatShares().size(), before + 3) << c.product;

        while (OutsideApps::answer(OutsideApp::WeChat, HandOverAnswer::Cancel))
            settle();
        leavePage();
    }
}

TEST_F(ProductShareTest, UnsuccessfulShareUnderTheShareRuleTipsAndAsksForNothing)
{
    for (HandOverAnswer answer : {HandOverAnswer::Cancel, HandOverAnswer::Fail}) {
        open(demoProduct(1));  // "forceShare" 1
        tapGetButton();
        ASSERT_TRUE(OutsideApps::answer(OutsideApp::WeChat, answer));
        loop().runUntilIdle();
        EXPECT_EQ(tip(), "请您分享，来获得心仪的礼品吧。");
        advance(2.9);
        EXPECT_EQ(tip(), "请您分享，来获得心仪的礼品吧。");
        advance(0.2 + ProgressHUD::fadeDuration);
        EXPECT_EQ(tip(), std::nullopt);
        EXPECT_TRUE(giftRequests().empty());
        EXPECT_EQ(pageObservations(), 0u);

        // Sharing again, successfully, still obtains the gift.
        tapGetButton();
        answerShare(HandOverAnswer::Ok);
        EXPECT_EQ(giftRequests().size(), 1u);
        leavePage();
    }
}

TEST_F(ProductShareTest, WithoutTheShareRuleAnyShareResultAsksForTheGift)
{
    for (HandOverAnswer answer : {HandOverAnswer::Cancel, HandOverAnswer::Fail, HandOverAnswer::Ok}) {
        backend.script("prize/add", FakeBackend::Reply::message(""));
        open(demoProduct(3));  // "forceShare" 0
        tapGetButton();
        answerShare(answer);
        EXPECT_EQ(giftRequests().size(), 1u);
        EXPECT_EQ(tip(), std::nullopt);
        EXPECT_EQ(pageObservations(), 0u);
        leavePage();
    }
}

// A page left in the stack used to grant a gift when another screen shared to WeChat.
TEST_F(ProductShareTest, APageOutOfSightOrGoneTakesNoShareResult)
{
    open(demoProduct(1));
    tapGetButton();
    ASSERT_EQ(pageObservations(), 1u);

    // Another screen covers the page, and something else is shared from there.
    homeNavigation().pushViewController(StandInScreen::create(), false);
    settle();
    EXPECT_EQ(pageObservations(), 0u);
    answerShare(HandOverAnswer::Ok);
    EXPECT_TRUE(giftRequests().empty());

    // Back on the page, a share registers it again; then the page goes before WeChat answers.
    homeNavigation().popViewControllerAnimated(false);
    settle();
    tapGetButton();
    ASSERT_EQ(pageObservations(), 1u);
    std::weak_ptr<ProductInfoViewController> gone = page;
    homeNavigation().popToRootViewControllerAnimated(false);
    page.reset();
    settle();
    ASSERT_TRUE(gone.expired());
    answerShare(HandOverAnswer::Ok);
    EXPECT_TRUE(giftRequests().empty());
}

TEST_F(ProductShareTest, WithoutWeChatTheShareRuleTipsAndOtherProductsGoOn)
{
    struct Case {
        int product;
        bool check;
        bool asksForGift;
        std::optional<std::string> tip;
    };
    const Case cases[] = {
        {1, false, false, "请您分享，来获得心仪的礼品吧。"},  // the share rule
        {3, false, true, std::nullopt},                       // an ordinary gift without the rule
        {3, true, false, std::nullopt},                       // phone credit: the number form's road
    };
    for (const Case& c : cases) {
        OutsideApps::setInstalled(OutsideApp::WeChat, false);
        open(demoProduct(c.product), c.check);
        tap(CGPointMake(187.5, 667 - 25));
        loop().runUntilIdle();
        EXPECT_EQ(tip(), c.tip) << c.product;
        if (c.tip) {
            advance(4.9);
            EXPECT_EQ(tip(), c.tip) << "shown for 5 seconds";
        }
        settle();
        EXPECT_EQ(giftRequests().size(), c.asksForGift ? 1u : 0u) << c.product;
        EXPECT_TRUE(weChatShares().empty());
        EXPECT_EQ(pageObservations(), 0u);
        leavePage();
    }
}

TEST_F(ProductShareTest, AProductWithoutItsActivityPageGoesOnAsWithoutWeChat)
{
    Json product = demoProduct(1);
    product.erase("activityUrl");
    open(product);
    tapGetButton();
    EXPECT_TRUE(OutsideApps::pending().empty());
    EXPECT_EQ(tip(), "请您分享，来获得心仪的礼品吧。");
    EXPECT_EQ(pageObservations(), 0u);
}

}  // namespace
