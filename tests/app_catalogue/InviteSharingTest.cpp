// The invitation's six share targets: what each hands to its app, the offer to download
// a missing app, and that a WeChat share from here never obtains a gift for a product
// page left below it.
#include "platform/services/QQApiInterface.h"
#include "src/core/WyConfig.h"
#include "tests/app_catalogue/InviteFixture.h"

#include <functional>

namespace {

class InviteSharingTest : public InviteFixture {
protected:
    // A link whose escaped "/" and letter decode to an address still.
    static constexpr const char* kLink = "http://moravi.example/i%2Fnvite?c=%41";
    static constexpr const char* kDecodedLink = "http://moravi.example/i/nvite?c=A";
    static constexpr const char* kText = "一起来领礼品";

    void openWithContent()
    {
        backend.script(kSharePath, shareAnswer({kShareImagePath, kText, kLink}));
        openInvite();
        ASSERT_FALSE(invite->shareImageData().empty());
    }

    // Answers every pending hand-over of `app`.
    void answerAll(OutsideApp app, HandOverAnswer answer)
    {
        while (OutsideApps::answer(app, answer))
            settle();
    }
};

TEST_F(InviteSharingTest, EachTargetHandsTheTextLinkAndImageToItsApp)
{
    WyConfig::currentConfig().setWeiboToken(std::string("weibo-token"));
    openWithContent();
    const std::size_t imageBytes = invite->shareImageData().size();
    const auto weChatShare = [](int scene) {
        return Json{
            {"scene", scene}, {"bText", false}, {"title", kText}, {"description", kText}, {"webpageUrl", kLink}};
    };
    struct Case {
        long tag;
        OutsideApp app;
        std::string kind;
        Json expected;  // the fields of what the app received
    };
    const Case cases[] = {
        {InviteFriendViewController::WeChatFriend, OutsideApp::WeChat, "share", weChatShare(0)},
        {InviteFriendViewController::WeChatMoments, OutsideApp::WeChat, "share", weChatShare(1)},
        {InviteFriendViewController::Weibo, OutsideApp::Weibo, "share",
            {{"text", std::string(kText) + " 下载地址:" + kLink}, {"imageBytes", imageBytes}, {"hasAuthInfo", true},
                {"hasAccessToken", true}}},
        // The QQ link is decoded; its preview image is an address on the server.
        {InviteFriendViewController::QQFriend, OutsideApp::QQ, "share",
            {{"target", "qq"}, {"url", kDecodedLink}, {"title", kText}, {"description", kText},
                {"previewImageURL", backend.baseURL() + "/preImageUrl.png"}}},
        {InviteFriendViewController::QZone, OutsideApp::QQ, "share",
            {{"target", "qzone"}, {"url", kDecodedLink}, {"previewImageURL", backend.baseURL() + "/preImageUrl.png"}}},
        {InviteFriendViewController::SMS, OutsideApp::SMS, "sms",
            {{"body", std::string(kText) + kLink}, {"imageBytes", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kTargetTitles[c.tag]);
        tapTarget(c.tag);
        const auto pending = OutsideApps::pending();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].app, c.app);
        EXPECT_EQ(pending[0].kind, c.kind);
        for (const auto& [key, value] : c.expected.items())
            EXPECT_EQ(pending[0].request.value(key, Json()), value) << key;
        answerAll(c.app, HandOverAnswer::Ok);
        EXPECT_EQ(platform::readScreen().screen, "InviteFriendViewController");
        EXPECT_EQ(platform::readScreen().alert, std::nullopt);
    }
    // The WeChat thumbnail is the share image, within WeChat's limit.
    for (const HandOver& share : handOversTo(OutsideApp::WeChat)) {
        EXPECT_GT(share.request["thumbBytes"], 0);
        EXPECT_LE(share.request["thumbBytes"], WXMediaMessage::maxThumbBytes);
    }
    EXPECT_EQ(invite->messageContent(), std::string(kText) + kLink);
    const auto weibo = OutsideApps::calls("weibo");
    ASSERT_FALSE(weibo.empty());
    EXPECT_EQ(weibo.back()["userInfo"],
        (Json{{"ShareMessageFrom", "ShareViewController"}, {"Other_Info_11", 1234},
            {"Other_Info_21", Json::array({"obj11", "obj22"})},
            {"Other_Info_31", {{"key11", "obj11"}, {"key22", "obj22"}}}}));
}

TEST_F(InviteSharingTest, CancelledOrFailedSharesLeaveThePageAsItWas)
{
    openWithContent();
    const std::pair<long, OutsideApp> targets[] = {{InviteFriendViewController::WeChatFriend, OutsideApp::WeChat},
        {InviteFriendViewController::Weibo, OutsideApp::Weibo}, {InviteFriendViewController::QZone, OutsideApp::QQ},
        {InviteFriendViewController::SMS, OutsideApp::SMS}};
    for (HandOverAnswer answer : {HandOverAnswer::Cancel, HandOverAnswer::Fail})
        for (const auto& [tag, app] : targets) {
            SCOPED_TRACE(kTargetTitles[tag]);
            tapTarget(tag);
            answerAll(app, answer);
            const auto screen = platform::readScreen();
            EXPECT_EQ(screen.screen, "InviteFriendViewController");
            EXPECT_EQ(screen.alert, std::nullopt);
            EXPECT_EQ(screen.tip, std::nullopt);
        }
    EXPECT_TRUE(giftRequests().empty());
}

TEST_F(InviteSharingTest, AMissingAppIsOfferedForDownload)
{
    struct Case {
        long tag;
        OutsideApp app;
        std::string message;
        std::function<std::string()> installUrl;
    };
    const Case cases[] = {
        {InviteFriendViewController::WeChatFriend, OutsideApp::WeChat, "你还没有安装微信，可去App Store下载。",
            WXApi::getWXAppInstallUrl},
        {InviteFriendViewController::WeChatMoments, OutsideApp::WeChat, "你还没有安装微信，可去App Store下载。",
            WXApi::getWXAppInstallUrl},
        {InviteFriendViewController::Weibo, OutsideApp::Weibo, "你还没有安装新浪微博，可去App Store下载。",
            WeiboSDK::getWeiboAppInstallUrl},
        {InviteFriendViewController::QQFriend, OutsideApp::QQ, "你还没有安装QQ，可去App Store下载。",
            QQApiInterface::getQQInstallUrl},
        {InviteFriendViewController::QZone, OutsideApp::QQ, "你还没有安装QQ，可去App Store下载。",
            QQApiInterface::getQQInstallUrl},
    };
    openWithContent();
    for (const Case& c : cases) {
        SCOPED_TRACE(kTargetTitles[c.tag]);
        OutsideApps::setInstalled(c.app, false);
        const auto& opened = UIApplication::sharedApplication()->openedURLs();
        const std::size_t openedBefore = opened.size();

        tapTarget(c.tag);
        const auto alert = platform::readScreen().alert;
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "提示");
        EXPECT_EQ(alert->message, c.message);
        EXPECT_EQ(alert->buttons, (std::vector<std::string>{"取消", "下载"}));
        UIAlertView::topAlert()->pressButtonAtIndex(0);
        settle();
        EXPECT_EQ(opened.size(), openedBefore);

        tapTarget(c.tag);
        UIAlertView::topAlert()->pressButtonAtIndex(1);
        settle();
        ASSERT_EQ(opened.size(), openedBefore + 1);
        EXPECT_EQ(opened.back(), c.installUrl());
        EXPECT_TRUE(handOversTo(c.app).empty());
        OutsideApps::setInstalled(c.app, true);
    }
}

// Every WeChat answer is posted for the product page too; a page left below this one
// used to take the invitation's share as its own and ask for a gift.
TEST_F(InviteSharingTest, AWeChatShareFromHereObtainsNoGiftForAProductPageBelow)
{
    observe({NotificationName::productTicket, NotificationName::productTicket2});
    open(demoProduct(3));  // needs no successful share: any answer would ask for the gift
    tapGetButton();        // the page waits for WeChat's answer, which has not come

    // The invitation pushed on the same stack, over the product page.
    backend.script(kSharePath, shareAnswer({kShareImagePath, kText, kLink}));
    invite = InviteFriendViewController::create();
    homeNavigation().pushViewController(invite, true);
    settle();
    tapTarget(InviteFriendViewController::WeChatMoments);
    answerAll(OutsideApp::WeChat, HandOverAnswer::Ok);

    EXPECT_EQ(posted.size(), 4u);  // both names, for each of the two answers
    EXPECT_TRUE(giftRequests().empty());
    homeNavigation().popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(giftRequests().empty());
    EXPECT_FALSE(screenShows("恭喜您获奖"));
}

}  // namespace
