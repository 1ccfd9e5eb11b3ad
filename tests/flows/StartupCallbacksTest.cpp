// What comes back into the application from the outside apps: call-back URLs routed by
// their prefix, WeChat's share answer turned into the share-result notifications, and a
// Weibo authorisation turned into the social log-in identity.
#include "platform/foundation/Log.h"
#include "platform/services/QQApiInterface.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/TencentOAuth.h"
#include "src/core/Keys.h"
#include "src/core/WyConfig.h"
#include "tests/flows/StartupFixture.h"

namespace {

// WeChat's answer to a share, in the order it is posted.
const std::vector<std::string> kShareResults{NotificationName::productTicket, NotificationName::productTicket2};

class StartupCallbacksTest : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        ASSERT_TRUE(launch());
        observe({NotificationName::productTicket, NotificationName::productTicket2, NotificationName::thirdPartLogin});
    }

    // A share to Moments, as the product page hands it to WeChat.
    void shareToWeChat()
    {
        auto page = WXWebpageObject::object();
        page->webpageUrl = backend.baseURL() + "/activity/1";
        auto message = WXMediaMessage::message();
        message->title = "礼品";
        message->mediaObject = page;
        auto request = std::make_shared<SendMessageToWXReq>();
        request->message = message;
        request->scene = WXSceneTimeline;
        ASSERT_TRUE(WXApi::sendReq(request));
    }

    // The Weibo log-in, as the log-in screen hands it to Weibo.
    void authorizeOnWeibo()
    {
        auto request = WBAuthorizeRequest::request();
        request->redirectURI = ServiceSettings::value("weiboRedirectUri");
        request->scope = "all";
        ASSERT_TRUE(WeiboSDK::sendRequest(request));
    }

    void answer(OutsideApp outsideApp, HandOverAnswer answer)
    {
        ASSERT_TRUE(OutsideApps::answer(outsideApp, answer));
        loop().runUntilIdle();
    }

    std::vector<std::string> postedNames()
    {
        std::vector<std::string> names;
        for (const auto& p : posted)
            names.push_back(p.name);
        return names;
    }
};

TEST_F(StartupCallbacksTest, CallBackURLsGoToTheLibraryOfTheirPrefix)
{
    // WeChat's own call-back, as it came back after a share.
    shareToWeChat();
    answer(OutsideApp::WeChat, HandOverAnswer::Ok);
    ASSERT_EQ(OutsideApps::urlsOpenedInApplication().size(), 1u);
    const std::string weChatAnswer = OutsideApps::urlsOpenedInApplication()[0];
    ASSERT_EQ(weChatAnswer.rfind("wx", 0), 0u);
    posted.clear();

    // Each library takes only its own answers: a URL with a prefix reaches that library
    // alone, which refuses what is not its answer; any other URL is taken without one.
    const std::string qqAnswer = "tencent" + ServiceSettings::value("qqAppId") + "://response_from_qq?result=0";
    struct Case {
        std::string url;
        bool handled;
    };
    const Case cases[] = {
        {weChatAnswer, true},
        {"wx0000000000000000://sendresp?errcode=0", false},
        {qqAnswer, false},  // QQ is not set up yet
        {"wb" + ServiceSettings::value("weiboAppKey") + "://response?id=1&type=share&statusCode=0", true},
        {"wbnothing://response", false},
        {"moravi://open?page=home", true},
        {"http://127.0.0.1/notice.html", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app()->openURLFromOutside(c.url), c.handled) << c.url;
    EXPECT_EQ(postedNames(), kShareResults);
    EXPECT_TRUE(UIAlertView::shownAlerts().empty());  // Weibo's share answer is no authorisation

    // Once the log-in screen has set up QQ, its answers are QQ's.
    struct Session : TencentSessionDelegate {};
    auto session = std::make_shared<Session>();
    auto qq = TencentOAuth::create(ServiceSettings::value("qqAppId"), session);
    EXPECT_TRUE(app()->openURLFromOutside(qqAnswer));
    // The older call-back form goes to QQ without a prefix test.
    EXPECT_TRUE(delegate->handleOpenURL(app(), qqAnswer));
    EXPECT_FALSE(delegate->handleOpenURL(app(), weChatAnswer));
}

TEST_F(StartupCallbacksTest, WeChatAnswersPostBothShareResultsInOrder)
{
    struct Case {
        HandOverAnswer answer;
        const char* isNeedShare;
        const char* logged;
    };
    for (const Case& c : {Case{HandOverAnswer::Ok, "1", "微信分享成功"},
             Case{HandOverAnswer::Cancel, "-1", "微信分享失败"}, Case{HandOverAnswer::Fail, "-1", "微信分享失败"}}) {
        posted.clear();
        platform::LogCapture log;
        shareToWeChat();
        answer(OutsideApp::WeChat, c.answer);
        ASSERT_EQ(postedNames(), kShareResults) << c.isNeedShare;
        for (const auto& p : posted)
            EXPECT_EQ(p.object, (Json{{"isNeedShare", c.isNeedShare}}));
        EXPECT_TRUE(log.contains(std::string("-[AppDelegate onResp:] [Line ")));
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST_F(StartupCallbacksTest, WeiboAuthorisationWithAUserPostsTheSocialIdentity)
{
    authorizeOnWeibo();
    answer(OutsideApp::Weibo, HandOverAnswer::Ok);

    EXPECT_FALSE(WyConfig::currentConfig().weiboToken().value_or("").empty());
    ASSERT_EQ(postedNames(), std::vector<std::string>{NotificationName::thirdPartLogin});
    const Json& user = OutsideApps::accounts().weiboUser;
    const std::string imei = NSUserDefaults::standardUserDefaults().stringForKey(DefaultsKey::uduuid).value();
    EXPECT_EQ(posted[0].object,
        (Json{{"thirdType", "sina"}, {"openId", user["id"]},  // a number, as Weibo sent it
            {"screenName", user["screen_name"]}, {"imei", imei}}));
}

TEST_F(StartupCallbacksTest, AnIncompleteWeiboUserAnswerPostsNothing)
{
    OutsideApps::accounts().weiboUser.erase("screen_name");
    authorizeOnWeibo();
    answer(OutsideApp::Weibo, HandOverAnswer::Ok);
    EXPECT_TRUE(posted.empty());

    // Answers that are no user record at all.
    WBHttpRequest request("https://api.weibo.com/2/users/show.json", "GET", Json::object(), {}, "userInfo");
    for (const char* body :
        {"", "not json", "null", "[1, 2]", "{\"id\": null, \"screen_name\": \"x\"}", "{\"id\": 1, \"screen_name\": 5}"})
        delegate->didFinishLoadingWithDataResult(request, body);
    EXPECT_TRUE(posted.empty());
}

TEST_F(StartupCallbacksTest, WeiboAuthorisationWithoutAUserOnlyKeepsTheToken)
{
    OutsideApps::accounts().weiboAnswerCarriesUid = false;
    authorizeOnWeibo();
    answer(OutsideApp::Weibo, HandOverAnswer::Ok);

    EXPECT_FALSE(WyConfig::currentConfig().weiboToken().value_or("").empty());
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(UIAlertView::shownAlerts().empty());
}

TEST_F(StartupCallbacksTest, FailedWeiboAuthorisationShowsTheAlertAndKeepsTheOldToken)
{
    NSUserDefaults::standardUserDefaults().setObject("earlier-token", DefaultsKey::weiboToken);
    for (HandOverAnswer failure : {HandOverAnswer::Fail, HandOverAnswer::Cancel}) {
        authorizeOnWeibo();
        answer(OutsideApp::Weibo, failure);

        auto alerts = UIAlertView::shownAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), "提示");
        EXPECT_EQ(alerts[0]->message(), "新浪微博授权失败");
        ASSERT_EQ(alerts[0]->numberOfButtons(), 1);
        EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "OK");
        alerts[0]->dismissWithClickedButtonIndex(0, false);
        EXPECT_EQ(WyConfig::currentConfig().weiboToken(), "earlier-token");
        EXPECT_TRUE(posted.empty());
    }
}

}  // namespace
