// The invitation page's shares: the six targets, the Weibo message and the alerts that
// offer a missing app for download.
#include "src/catalogue/alliance/InviteFriendViewController.h"

#include "platform/foundation/Log.h"
#include "platform/graphics/UIImage.h"
#include "platform/services/QQApiInterface.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SocialShare.h"
#include "platform/services/TencentOAuth.h"
#include "platform/services/WXApi.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "src/core/RecordsAddresses.h"
#include "src/core/WyConfig.h"

namespace {

// The QQ share's preview image, below the image base like every server image.
constexpr const char* kQQPreviewImagePath = "/preImageUrl.png";

}  // namespace

void InviteFriendViewController::shareAction(UIButton* button)
{
    // A null button, or a tap before the share content has arrived, does nothing; the buttons are
    // also disabled until then.
    if (!button || !hasShareContent_)
        return;
    // The tag is the ShareTarget index given in makeTargetButton; any other tag is ignored.
    switch (button->tag()) {
    case WeChatFriend: shareToWeChat(WXSceneSession); break;
    case WeChatMoments: shareToWeChat(WXSceneTimeline); break;
    case Weibo: shareToWeibo(); break;
    case QQFriend: shareToQQ(false); break;
    case QZone: shareToQQ(true); break;
    case SMS: shareBySMS(); break;
    default: break;
    }
}

// WeChat answers through the application delegate like every WeChat answer; a product
// page grants a gift only for the share it made itself (it listens only while it shows).
void InviteFriendViewController::shareToWeChat(long scene)
{
    // A missing client shows an alert tagged with the app, so clickedButtonAtIndex can open the
    // matching install address.
    if (!WXApi::isWXAppInstalled()) {
        showMissingAppAlert(MissingWeChat, "你还没有安装微信，可去App Store下载。");
        return;
    }
    auto page = WXWebpageObject::object();
    page->webpageUrl = share_.shareUrl;
    auto message = WXMediaMessage::message();
    message->title = share_.shareContent;
    message->description = share_.shareContent;
    // The thumbnail is attached only once loadShareImage's bytes have arrived; earlier shares go
    // without it.
    if (!share_.shareImageData.empty())
        message->setThumbImage(UIImage::imageWithData(share_.shareImageData));
    message->mediaObject = page;
    auto request = std::make_shared<SendMessageToWXReq>();
    request->bText = false;
    request->message = message;
    // The scene constant is narrowed to the request's int field.
    request->scene = int(scene);
    WXApi::sendReq(request);
}

std::shared_ptr<WBMessageObject> InviteFriendViewController::messageToShare() const
{
    auto message = WBMessageObject::message();
    // With the text "Hi" and the link "L", the message reads "Hi 下载地址:L".
    message->text = share_.shareContent + " 下载地址:" + share_.shareUrl;
    if (!share_.shareImageData.empty()) {
        message->imageObject = WBImageObject::object();
        message->imageObject->imageData = share_.shareImageData;
    }
    return message;
}

void InviteFriendViewController::shareToWeibo()
{
    if (!WeiboSDK::isWeiboAppInstalled()) {
        showMissingAppAlert(MissingWeibo, "你还没有安装新浪微博，可去App Store下载。");
        return;
    }
    auto authorization = WBAuthorizeRequest::request();
    authorization->scope = "all";
    auto request = WBSendMessageToWeiboRequest::requestWithMessage(
        messageToShare(), authorization, WyConfig::currentConfig().weiboToken());
    request->userInfo = {{"ShareMessageFrom", "ShareViewController"}, {"Other_Info_11", 1234},
        {"Other_Info_21", Json::array({"obj11", "obj22"})},
        {"Other_Info_31", {{"key11", "obj11"}, {"key22", "obj22"}}}};
    // Weibo's answer reaches the application delegate, which ignores share answers.
    WeiboSDK::sendRequest(request);
}

void InviteFriendViewController::shareToQQ(bool toQZone)
{
    // Registers the application's QQ identifier, which the share needs; no call-back is wanted.
    auto registration = TencentOAuth::create(ServiceSettings::value("qqAppId"), {});
    if (!QQApiInterface::isQQInstalled()) {
        showMissingAppAlert(MissingQQ, "你还没有安装QQ，可去App Store下载。");
        return;
    }
    // A link that cannot be decoded into a URL is shared as the empty string.
    const auto link = Records::urlWithEscapesDecoded(share_.shareUrl);
    auto news = QQApiNewsObject::objectWithURL(link ? link->absoluteString() : std::string(), share_.shareContent,
        share_.shareContent, Records::imageURL(kQQPreviewImagePath));
    auto request = SendMessageToQQReq::reqWithContent(news);
    // The same news request goes to Qzone or to a QQ chat, depending on the button.
    if (toQZone)
        QQApiInterface::SendReqToQZone(request);
    else
        QQApiInterface::sendReq(request);
}

void InviteFriendViewController::shareBySMS()
{
    // The text and link are joined with no separator: "Hi" and "L" give "HiL". The body is kept in
    // messageContent_ before it is posted.
    messageContent_ = share_.shareContent + share_.shareUrl;
    SocialShare::postSNSWithTypes(
        {SocialShareToSms}, messageContent_, {}, this, [](const SocialShareResponse& response) {
            // Only success is logged; a cancelled or failed SMS is ignored.
            if (response.responseCode == SocialShareResponseSuccess)
                NSLog("分享成功！");
        });
}

void InviteFriendViewController::showMissingAppAlert(MissingApp app, const std::string& message)
{
    auto alert = UIAlertView::create(std::string("提示"), message, weakSelfAs<UIAlertViewDelegate>(),
        std::string("取消"), std::vector<std::string>{"下载"});
    // The tag is the MissingApp value that clickedButtonAtIndex switches on.
    alert->setTag(app);
    alert->show();
}

void InviteFriendViewController::clickedButtonAtIndex(UIAlertView* alertView, long buttonIndex)
{
    // Index 1 is "下载"; "取消" and any other button do nothing.
    if (!alertView || buttonIndex != 1)
        return;
    std::string address;
    switch (alertView->tag()) {
    case MissingWeChat: address = WXApi::getWXAppInstallUrl(); break;
    case MissingWeibo: address = WeiboSDK::getWeiboAppInstallUrl(); break;
    case MissingQQ: address = QQApiInterface::getQQInstallUrl(); break;
    // An alert with an unknown tag opens nothing.
    default: return;
    }
    UIApplication::sharedApplication()->openURL(address);
}
