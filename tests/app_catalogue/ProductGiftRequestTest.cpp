// The gift request ("prize/add") of the product page: the parameters it carries whatever
// the survey lookup answered, and what each answer shows.
#include "src/core/WyConfig.h"
#include "tests/flows/ProductPageFixture.h"
#include "tests/support/BadAnswers.h"

namespace {

class ProductGiftRequestTest : public ProductPageFixture {
protected:
    // Builds the body that a gift request is expected to carry: the product id, this device's
    // identifier under "imei", and the telephone. The telephone defaults to empty for cases where
    // no configured number reaches the record. Every test here compares the request's parameters
    // against this shape.
    Json threeKeys(const Json& productId, const std::string& telephone = "")
    {
        return Json{{"productId", productId}, {"imei", deviceIdentifier()}, {"customerTelephone", telephone}};
    }

    // On demoProduct(1) and demoProduct(2), a tap followed by an Ok answer to the share hand-over
    // is what sends the gift request. The tests that follow count exactly one request after this
    // call.
    void shareSuccessfully()
    {
        tapGetButton();
        answerShare(HandOverAnswer::Ok);
    }
};

TEST_F(ProductGiftRequestTest, AnAnsweredSurveyPreparesTheRecordWithTheConfiguredTelephone)
{
    // The number is configured before the page opens, so the record that the lookup prepares can
    // already carry it as customerTelephone.
    WyConfig::currentConfig().setPhoneNumber("13800000000");
    backend.script("user/userInfo", FakeBackend::Reply::json({{"imei", "answered-before"}, {"age", "2"}}));
    open(demoProduct(2));

    // The lookup is sent once per opening. It carries the device identifier in its query and has
    // no body.
    const auto lookups = backend.requestsTo("user/userInfo");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].query.at("imei"), deviceIdentifier());
    EXPECT_FALSE(lookups[0].parameters.has_value());
    // An answered survey fills the page's dict before any tap, and the later request sends that
    // same record.
    EXPECT_EQ(page->dict(), threeKeys(2, "13800000000"));

    shareSuccessfully();
    ASSERT_EQ(giftRequests().size(), 1u);
    EXPECT_EQ(giftRequests()[0].parameters, threeKeys(2, "13800000000"));
}

// The record used to be built only by the survey lookup: when that failed, the gift
// request went out without a body after the share was spent.
TEST_F(ProductGiftRequestTest, WhateverTheSurveyLookupAnsweredTheGiftRequestCarriesTheThreeKeys)
{
    // Each answer here leaves the page's dict null. Even so, the gift request must still carry the
    // three keys, with an empty telephone.
    const BadAnswers cases = badAnswers({
        {"an array", FakeBackend::Reply::json(Json::array({{{"imei", "x"}}}))},
        {"imei of the wrong type", FakeBackend::Reply::json({{"imei", 5}})},
        {"not answered yet", FakeBackend::Reply::json({{"imei", ""}})},
    });
    for (const BadAnswer& c : cases) {
        backend.script("user/userInfo", c.reply);
        open(demoProduct(2));
        EXPECT_TRUE(page->dict().is_null()) << c.what;
        shareSuccessfully();
        ASSERT_EQ(giftRequests().size(), 1u) << c.what;
        EXPECT_EQ(giftRequests()[0].parameters, threeKeys(2)) << c.what;
        // Leaving the page ends each case, so the next case opens a fresh page.
        leavePage();
    }
}

TEST_F(ProductGiftRequestTest, ATimedOutSurveyLookupLeavesThePageUsable)
{
    // The page is pushed and the lookup is left hanging until the timeout passes. Afterwards no
    // HUD is left on screen, and sharing still sends the three keys.
    backend.script("user/userInfo", FakeBackend::Reply::timeout());
    push(demoProduct(2));
    passTimeOut();
    EXPECT_TRUE(page->dict().is_null());
    EXPECT_TRUE(ProgressHUD::shownHUDs().empty());

    shareSuccessfully();
    ASSERT_EQ(giftRequests().size(), 1u);
    EXPECT_EQ(giftRequests()[0].parameters, threeKeys(2));
}

TEST_F(ProductGiftRequestTest, EachAnswerOfTheGiftRequestShowsThePanelTheRefusalOrNothing)
{
    // Each case expects one of three outcomes for the gift answer: the success panel, an alert
    // holding the refusal text, or nothing shown at all.
    enum class Shown { Panel, Refusal, Nothing };
    struct Case {
        std::string name;
        FakeBackend::Reply reply;
        Shown shown;
        const char* refusal;
    };
    // An empty, missing or null message counts as a grant, and so does an empty body. A string or
    // numeric message is a refusal and is shown as text, so 5 appears as "5".
    std::vector<Case> cases = {
        {"empty message", FakeBackend::Reply::message(""), Shown::Panel, ""},
        {"no message", FakeBackend::Reply::json(Json::object()), Shown::Panel, ""},
        {"null message", FakeBackend::Reply::json({{"message", nullptr}}), Shown::Panel, ""},
        {"an empty body", FakeBackend::Reply::empty(), Shown::Panel, ""},
        {"refusal", FakeBackend::Reply::message("礼品已送完"), Shown::Refusal, "礼品已送完"},
        {"numeric refusal", FakeBackend::Reply::json({{"message", 5}}), Shown::Refusal, "5"},
    };
    // The malformed answers from badAnswers become cases where nothing is shown. "an empty body"
    // is taken out because it is already listed above as a grant.
    for (BadAnswer& c :
        without(badAnswers({
                    {"plain text of its own", FakeBackend::Reply::text("granted")},
                    {"an array", FakeBackend::Reply::json(Json::array())},
                    {"message of the wrong type", FakeBackend::Reply::json({{"message", {{"text", "x"}}}})},
                }),
            "an empty body"))
        cases.push_back({c.what, c.reply, Shown::Nothing, ""});
    for (const Case& c : cases) {
        backend.script("prize/add", c.reply);
        open(demoProduct(1));
        shareSuccessfully();
        ASSERT_EQ(giftRequests().size(), 1u) << c.name;
        // "恭喜您获奖" belongs to the success panel. It must appear only in the Panel cases.
        EXPECT_EQ(screenShows("恭喜您获奖"), c.shown == Shown::Panel) << c.name;
        EXPECT_TRUE(ProgressHUD::shownHUDs().empty()) << c.name;
        auto alerts = UIAlertView::shownAlerts();
        ASSERT_EQ(alerts.size(), c.shown == Shown::Refusal ? 1u : 0u) << c.name;
        if (c.shown == Shown::Refusal) {
            EXPECT_EQ(alerts[0]->title(), "提示");
            EXPECT_EQ(alerts[0]->message(), c.refusal);
            ASSERT_EQ(alerts[0]->numberOfButtons(), 1);
            EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "确定");
            EXPECT_EQ(alerts[0]->backgroundColor(), UIColor::rgb255(40, 40, 40));
            // Its button returns to the home list.
            alerts[0]->pressButtonAtIndex(0);
            settle();
            // A single controller left on the home navigation means the product page was popped.
            EXPECT_EQ(homeNavigation().viewControllers().size(), 1u) << c.name;
        }
        leavePage();
    }
}

// This test answers WeChat directly rather than calling shareSuccessfully. That way the loading
// HUD can be checked while the request is pending. advance(0) lets the request start before the
// check.
TEST_F(ProductGiftRequestTest, ATimedOutGiftRequestShowsNothing)
{
    backend.script("prize/add", FakeBackend::Reply::timeout());
    open(demoProduct(1));
    tapGetButton();
    ASSERT_TRUE(OutsideApps::answer(OutsideApp::WeChat, HandOverAnswer::Ok));
    advance(0);
    ASSERT_EQ(ProgressHUD::shownHUDs().size(), 1u);  // the request is under way
    EXPECT_EQ(ProgressHUD::shownHUDs()[0]->labelText(), "加载中");
    // Once the timeout passes, the HUD is gone and neither the panel nor an alert appears.
    passTimeOut();
    EXPECT_FALSE(screenShows("恭喜您获奖"));
    EXPECT_TRUE(UIAlertView::shownAlerts().empty());
    EXPECT_TRUE(ProgressHUD::shownHUDs().empty());
}

}  // namespace
