#pragma once
// InviteFriendViewController: the invitation page "邀请好友", pushed from the alliance tab.
//
// It asks the server for the invitation's share content (constants 10 to 12: the share
// image's path, the share text and the invitation link) and shows six share targets
// (WeChat friend, WeChat Moments, Weibo, QQ friend, Qzone, SMS) and, once the content has
// arrived, a card with the QR code of the link. A tap on a target hands the text, the link
// and the image to that app's client library, or the SMS body to the sharing facility; a
// missing app is offered for download instead. The page reads no share result.
//
// The targets stay inert until the share content has arrived, so nothing empty is ever
// shared; a value missing from the answer is the empty text. The share image is fetched by
// the remote-image loader and joins the shares made after it has arrived. Main thread only.
#include "platform/foundation/NSData.h"
#include "platform/services/WeiboSDK.h"
#include "src/core/RecordsBuilt.h"
#include "src/core/ServiceAnswer.h"
#include "src/ui/BaseViewController.h"

#include <array>
#include <memory>
#include <string>

class InviteButton;
class UIButton;
class UIView;

class InviteFriendViewController : public BaseViewController {
    MORAVI_CREATE(InviteFriendViewController)
    ~InviteFriendViewController() override;

    // The six targets, by the tag of their buttons.
    enum ShareTarget : long { WeChatFriend = 0, WeChatMoments, Weibo, QQFriend, QZone, SMS, kShareTargetCount };
    // The missing-app alerts, by their tag.
    enum MissingApp : long { MissingWeChat = 0, MissingWeibo, MissingQQ };

    // ---- Life cycle ----
    // The grey scroll view below the title bar, the target panel, then the share content's request.
    void viewDidLoad() override;

    // ---- Views, made on first access ----
    // The white panel "分享到" with the six targets, at the top of the scroll view.
    std::shared_ptr<UIView> topView();
    // The card with the QR code of the link, below the panel; made when the content arrives.
    std::shared_ptr<UIView> bottomView();
    void setTopView(std::shared_ptr<UIView> view) { topView_ = std::move(view); }
    void setBottomView(std::shared_ptr<UIView> view) { bottomView_ = std::move(view); }
    // The QR code's image view on the card; null before the card is made.
    std::shared_ptr<UIImageView> qrCodeView() const { return qrCodeView_; }

    // ---- Share content (empty until the server's answer) ----
    const NSData& shareImageData() const { return share_.shareImageData; }
    void setShareImageData(NSData data) { share_.shareImageData = std::move(data); }
    const std::string& shareContent() const { return share_.shareContent; }
    void setShareContent(std::string text) { share_.shareContent = std::move(text); }
    const std::string& shareUrl() const { return share_.shareUrl; }
    void setShareUrl(std::string url) { share_.shareUrl = std::move(url); }
    // The SMS body, made when the SMS target is tapped.
    const std::string& messageContent() const { return messageContent_; }
    void setMessageContent(std::string text) { messageContent_ = std::move(text); }
    // Whether the server's share content has arrived (the targets act only then).
    bool hasShareContent() const { return hasShareContent_; }

    // ---- Requests ----
    // Asks for the share content (constants 10 to 12).
    void getShareMessage();

    // ---- Actions ----
    // Shares to the target of the button's tag; nothing before the share content has arrived.
    void shareAction(UIButton* button);
    // The Weibo message: "TEXT 下载地址:LINK" and the share image when there is one.
    std::shared_ptr<WBMessageObject> messageToShare() const;
    // "下载" (index 1) of a missing-app alert opens that app's install address.
    void clickedButtonAtIndex(UIAlertView* alertView, long buttonIndex) override;

protected:
    InviteFriendViewController() = default;
    // The title bar "邀请好友".
    void initialize() override;

private:
    std::shared_ptr<InviteButton> makeTargetButton(long tag, CGFloat top);
    void shareAnswered(const ServiceAnswer& answer);
    // Fetches the share image below the image base; its bytes join the later shares.
    void loadShareImage(const std::string& path);

    void shareToWeChat(long scene);
    void shareToWeibo();
    void shareToQQ(bool toQZone);
    void shareBySMS();
    void showMissingAppAlert(MissingApp app, const std::string& message);

    ShareContentRecord share_;
    std::string messageContent_;
    bool hasShareContent_ = false;
    std::shared_ptr<UIView> topView_;
    std::shared_ptr<UIView> bottomView_;
    std::shared_ptr<UIImageView> qrCodeView_;
    std::array<std::shared_ptr<InviteButton>, kShareTargetCount> targets_;
};
