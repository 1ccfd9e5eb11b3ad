// What leaves the application through the outside services is logged once, when it
// leaves; what a service refuses is not.
#include "platform/services/OutgoingLog.h"
#include "platform/services/ApplicationBridge.h"
#include "platform/services/QQApiInterface.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SocialShare.h"
#include "platform/services/TencentOAuth.h"
#include "platform/services/WXApi.h"
#include "platform/services/WeiboSDK.h"
#include "tests/services/ServicesTest.h"

#include <functional>

namespace {

// Overrides nothing; it exists only because TencentOAuth::create needs a session delegate.
class QuietQQ : public TencentSessionDelegate {};

// A web-page share whose log line is expected to carry both the title and the link. The scene
// chooses between a chat and Moments.
std::shared_ptr<SendMessageToWXReq> weChatPage(int scene)
{
    auto page = WXWebpageObject::object();
    page->webpageUrl = "http://127.0.0.1/gift/7";
    auto req = std::make_shared<SendMessageToWXReq>();
    req->message = WXMediaMessage::message();
    req->message->title = "免费礼品";
    req->message->mediaObject = page;
    req->scene = scene;
    return req;
}

// A text-only request; it leaves the scene unset, so callers set it.
std::shared_ptr<SendMessageToWXReq> weChatText(const std::string& text)
{
    auto req = std::make_shared<SendMessageToWXReq>();
    req->bText = true;
    req->text = text;
    return req;
}

std::shared_ptr<SendMessageToQQReq> qqNews()
{
    return SendMessageToQQReq::reqWithContent(
        QQApiNewsObject::objectWithURL("http://127.0.0.1/invite", "邀请", "邀请好友", "preImageUrl.png"));
}

std::shared_ptr<WBSendMessageToWeiboRequest> weiboText(const std::string& text)
{
    auto message = WBMessageObject::message();
    message->text = text;
    // No access token is passed, only a fresh authorize request.
    return WBSendMessageToWeiboRequest::requestWithMessage(message, WBAuthorizeRequest::request(), std::nullopt);
}

// Goes through the shared application, so the log sees whatever openURL lets out.
bool openURL(const std::string& url)
{
    return UIApplication::sharedApplication()->openURL(url);
}

using OutgoingLogTest = ServicesTest;

TEST_F(OutgoingLogTest, EachFacilityLogsWhatItLetsOutAndNothingItRefuses)
{
    // what names the case in failure messages; lines are the expected log lines, in order.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a page to a WeChat chat", [] { WXApi::sendReq(weChatPage(WXSceneSession)); },
            {"share: wechat / 免费礼品 / http://127.0.0.1/gift/7"}},
        {"a text to WeChat Moments",
            [] {
                auto text = weChatText("来抢礼品");
                text->scene = WXSceneTimeline;
                WXApi::sendReq(text);
            },
            {"share: wechat-moments / 来抢礼品"}},
        {"WeChat missing",
            [] {
                OutsideApps::setInstalled(OutsideApp::WeChat, false);
                WXApi::sendReq(weChatPage(WXSceneSession));
            },
            {}},
        {"QQ and QZone",
            [] {
                QQApiInterface::sendReq(qqNews());
                QQApiInterface::SendReqToQZone(qqNews());
            },
            {"share: qq / 邀请 / http://127.0.0.1/invite", "share: qzone / 邀请 / http://127.0.0.1/invite"}},
        {"a QQ share without a link",
            [] {
                QQApiInterface::sendReq(
                    SendMessageToQQReq::reqWithContent(QQApiNewsObject::objectWithURL("", "邀请", "邀请好友", "")));
            },
            {}},
        {"Weibo", [] { WeiboSDK::sendRequest(weiboText("来抢礼品 http://127.0.0.1/d")); },
            {"share: weibo / 来抢礼品 http://127.0.0.1/d"}},
        {"an empty Weibo message", [] { WeiboSDK::sendRequest(weiboText("")); }, {}},
        {"a text message", [] { SocialShare::postSNSWithTypes({SocialShareToSms}, "来抢礼品", {}, nullptr, nullptr); },
            {"share: sms / 来抢礼品"}},
        {"a text message the device cannot send",
            [] {
                OutsideApps::setInstalled(OutsideApp::SMS, false);
                SocialShare::postSNSWithTypes({SocialShareToSms}, "来抢礼品", {}, nullptr, nullptr);
            },
            {}},
        {"calls",
            [] {
                openURL("tel:0471-6901201");
                openURL("tel://call-me");
            },
            {"dial: 0471-6901201"}},
        {"web, store and outside app addresses",
            [] {
                openURL("https://127.0.0.1/help");
                openURL("itms-apps://itunes.apple.com/app/id1");
                openURL("weixin://");
            },
            {"open: https://127.0.0.1/help", "open: itms-apps://itunes.apple.com/app/id1", "open: weixin://"}},
        {"an outside app that is missing, an unknown scheme",
            [] {
                OutsideApps::setInstalled(OutsideApp::QQ, false);
                openURL("mqq://");
                // A scheme whose app is uninstalled and a scheme nobody knows both leave nothing
                // in the log.
                openURL("nowhere://x");
            },
            {}},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh state, so that setInstalled calls from an earlier case
        // cannot leak into this one.
        OutsideApps::reset();
        UIApplication::sharedApplication()->reset();
        platform::connectServicesToApplication();
        WXApi::registerApp(ServiceSettings::value("wechatAppId"));
        // Held in locals until the end of the iteration, so the session and its delegate stay
        // alive while the case runs.
        auto qq = std::make_shared<QuietQQ>();
        auto oauth = TencentOAuth::create(ServiceSettings::value("qqAppId"), qq);
        WeiboSDK::registerApp(ServiceSettings::value("weiboAppKey"));
        // Clears anything registering put in the log, so only what act lets out is compared.
        OutgoingLog::take();  // what registering let out, if anything

        c.act();
        std::vector<std::string> lines;
        // events() reads the log without emptying it, so take() below can still count the same
        // entries.
        for (const OutgoingEvent& event : OutgoingLog::events())
            lines.push_back(OutgoingLog::describe(event));
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(OutgoingLog::take().size(), c.lines.size());
        EXPECT_TRUE(OutgoingLog::events().empty()) << "taking empties the log";
    }
}

}  // namespace
