// Inviting friends as a person does: open the invitation from the alliance tab, share it
// to each of the six targets and answer in the outside app; a missing app is offered for
// download; a WeChat share made here obtains no gift for a product page left waiting.
#include "platform/services/OutgoingLog.h"
#include "tests/flows/ProductPageFixture.h"

namespace {

class InviteFlowTest : public ProductPageFixture {
protected:
    static constexpr long kAllianceTab = 2;
    static constexpr const char* kText = "我在 Moravi 领到了免费礼品，你也来试试吧！";

    // The alliance tab, then its row "邀请好友".
    void openInvitation()
    {
        delegate->customTBC()->setSelectedIndex(kAllianceTab);
        settle();
        tapText("邀请好友");
        settle();
        ASSERT_EQ(platform::readScreen().screen, "InviteFriendViewController");
        EXPECT_TRUE(delegate->customTBC()->tabBar().isHidden());
    }

    void tapText(const std::string& text)
    {
        auto seen = platform::viewsShowing(text);
        ASSERT_FALSE(seen.empty()) << text;
        platform::tapAt(window(), CGPointMake(seen[0].rect.midX(), seen[0].rect.midY()));
        advance(0);
    }

    std::string link() const { return backend.baseURL() + "/pages/invite.html"; }
};

TEST_F(InviteFlowTest, SharesTheInvitationToEachOfTheSixTargets)
{
    openInvitation();
    EXPECT_TRUE(screenShows("扫描下方二维码关注Moravi最新动态"));
    OutgoingLog::take();

    struct Step {
        const char* title;
        OutsideApp app;
        std::string described;  // what left the application
    };
    const Step steps[] = {
        {"微信好友", OutsideApp::WeChat, "share: wechat / " + std::string(kText) + " / " + link()},
        {"朋友圈", OutsideApp::WeChat, "share: wechat-moments / " + std::string(kText) + " / " + link()},
        {"新浪微博", OutsideApp::Weibo, "share: weibo / " + std::string(kText) + " 下载地址:" + link()},
        {"QQ好友", OutsideApp::QQ, "share: qq / " + std::string(kText) + " / " + link()},
        {"QQ空间", OutsideApp::QQ, "share: qzone / " + std::string(kText) + " / " + link()},
        {"短信", OutsideApp::SMS, "share: sms / " + std::string(kText) + link()},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        tapText(step.title);
        const auto left = OutgoingLog::take();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(OutgoingLog::describe(left[0]), step.described);
        ASSERT_TRUE(OutsideApps::answer(step.app, HandOverAnswer::Ok));
        settle();
        EXPECT_EQ(platform::readScreen().screen, "InviteFriendViewController");
    }
    EXPECT_TRUE(giftRequests().empty());

    // Without WeChat the page offers it for download.
    OutsideApps::setInstalled(OutsideApp::WeChat, false);
    tapText("朋友圈");
    ASSERT_TRUE(platform::readScreen().alert);
    EXPECT_EQ(platform::readScreen().alert->message, "你还没有安装微信，可去App Store下载。");
    UIAlertView::topAlert()->pressButtonAtIndex(1);
    settle();
    ASSERT_FALSE(app()->openedURLs().empty());
    EXPECT_EQ(app()->openedURLs().back(), WXApi::getWXAppInstallUrl());
}

TEST_F(InviteFlowTest, AnInvitationShareObtainsNoGiftForAProductPageLeftWaiting)
{
    observe({NotificationName::productTicket});
    open(demoProduct(3));  // any share answer would ask for its gift
    tapGetButton();        // WeChat opens; the person comes back without answering

    openInvitation();
    tapText("微信好友");
    while (OutsideApps::answer(OutsideApp::WeChat, HandOverAnswer::Ok))
        settle();
    EXPECT_EQ(posted.size(), 2u);  // each answer still reaches the application delegate
    EXPECT_TRUE(giftRequests().empty());

    delegate->customTBC()->setSelectedIndex(0);
    settle();
    EXPECT_EQ(platform::readScreen().screen, "ProductInfoViewController");
    EXPECT_TRUE(giftRequests().empty());
    EXPECT_FALSE(screenShows("恭喜您获奖"));
}

}  // namespace
