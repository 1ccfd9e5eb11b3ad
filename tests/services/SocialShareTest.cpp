/*
 * Tests the social-share facade: registering the WeChat identifier, handing a text to the SMS
 * composer and turning its answer into a response code, the facade's own alert when SMS is
 * missing, the alert view once the services are connected to the application, and refusing an
 * unknown platform. post() sends one text to one platform and appends each responseCode the
 * callback receives, so tests compare the whole codes vector.
 */
#include "platform/services/SocialShare.h"
#include "platform/services/ApplicationBridge.h"
#include "platform/services/ServiceAlerts.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/WXApi.h"
#include "platform/uikit/UIAlertView.h"
#include "tests/services/ServicesTest.h"

namespace {

class SocialShareTest : public ServicesTest {
protected:
    void post(const std::string& platform = SocialShareToSms)
    {
        // The address of screen is passed as the presenting object. The callback captures this, so
        // codes grows in the order the answers arrive.
        SocialShare::postSNSWithTypes({platform}, "来抢礼品http://127.0.0.1/i", {}, &screen,
            [this](const SocialShareResponse& response) { codes.push_back(response.responseCode); });
    }
    int screen = 0;  // stands for the presenting screen
    std::vector<int> codes;
};

TEST_F(SocialShareTest, TheWeChatHandlerRegistersTheIdentifierWithWeChat)
{
    SocialShare::setWXAppId(ServiceSettings::value("wechatAppId"), ServiceSettings::value("wechatAppSecret"),
        ServiceSettings::value("sharePageUrl"));
    EXPECT_EQ(WXApi::registeredAppId(), ServiceSettings::value("wechatAppId"));
    EXPECT_EQ(SocialShare::wxAppSecret(), ServiceSettings::value("wechatAppSecret"));
    // The record that tests and the host print never holds the secret.
    for (const auto& call : OutsideApps::calls())
        EXPECT_EQ(call.dump().find(ServiceSettings::value("wechatAppSecret")), std::string::npos);
}

TEST_F(SocialShareTest, SmsGoesToTheComposerAndAnswersByCode)
{
    // Each answer gets its own post. Ok maps to 200, Cancel to 5005 and Fail to 500, read from the
    // last code pushed.
    for (auto [answer, code] : {std::pair{HandOverAnswer::Ok, 200}, std::pair{HandOverAnswer::Cancel, 5005},
             std::pair{HandOverAnswer::Fail, 500}}) {
        post();
        auto pending = OutsideApps::pending();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].app, OutsideApp::SMS);
        EXPECT_EQ(pending[0].request["body"], "来抢礼品http://127.0.0.1/i");
        OutsideApps::answer(answer);
        // Drains queued work so the callback has run before its code is read.
        runUntilIdle();
        EXPECT_EQ(codes.back(), code);
    }
    // The composer path raises no service alert.
    EXPECT_TRUE(ServiceAlerts::shown().empty());
}

TEST_F(SocialShareTest, WithoutSmsTheFacilityShowsItsOwnAlert)
{
    std::vector<ServiceAlert> presented;
    // The presenter gets each alert the facade raises, so its source and single button can be
    // checked.
    ServiceAlerts::setPresenter([&](const ServiceAlert& alert) { presented.push_back(alert); });
    OutsideApps::setInstalled(OutsideApp::SMS, false);
    post();
    runUntilIdle();

    EXPECT_TRUE(OutsideApps::handOvers().empty());
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0].source, "sms");
    EXPECT_EQ(presented[0].buttons.size(), 1u);
    EXPECT_EQ(ServiceAlerts::shown().size(), 1u);
    // Nothing is handed over, yet the callback still answers once, with the unavailable code.
    EXPECT_EQ(codes, std::vector<int>{SocialShareResponseUnavailable});
}

TEST_F(SocialShareTest, ConnectedToTheApplicationTheAlertIsAnAlertView)
{
    // Once connected, the same missing-SMS case puts an alert view on top, and pressing its only
    // button dismisses it.
    platform::connectServicesToApplication();
    OutsideApps::setInstalled(OutsideApp::SMS, false);
    post();
    auto alert = UIAlertView::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
    EXPECT_TRUE(alert->pressButtonWithTitle("确定"));
    EXPECT_FALSE(UIAlertView::topAlert());
}

TEST_F(SocialShareTest, AnUnknownPlatformIsNotServed)
{
    // An unsupported platform name gets the unavailable code and is handed to no app.
    post("facebook");
    runUntilIdle();
    EXPECT_TRUE(OutsideApps::handOvers().empty());
    EXPECT_EQ(codes, std::vector<int>{SocialShareResponseUnavailable});
}

}  // namespace
