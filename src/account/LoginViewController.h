#pragma once
// LoginViewController: logging in with a user name and password, registering a new
// account (user name, password, mobile number), or logging in through Weibo. Two tabs over
// one layout under a tall title bar with the application's icon and name: "登录" (the
// log-in box, the log-in button, "忘记密码？" and the social strip) and "注册" (the
// registration box, its button and the user agreement). The ticket tab pushes it.
// The parts below the title bar lie in one scroll view, the panel, which alone scrolls.
//
// A log-in is taken only from an answer whose header fields carry a non-empty
// "X-AUTH-TOKEN"; the screen then stores the log-in state and leaves 3 seconds later.
// After a password log-in it tells the ticket tab ("refreshUsedTicket1") and the delegate.
// Social log-ins arrive as "thirdPartLogin" while the screen is on view.
#include "src/ui/BaseViewController.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/services/TencentOAuth.h"
#include "platform/uikit/UIButton.h"

#include <memory>
#include <string>

class ForgetButton;
class LoginViewControllerDelegate;
class ProgressButton;

class LoginViewController : public BaseViewController, public TencentSessionDelegate {
    MORAVI_CREATE(LoginViewController)

    // Field tags inside the boxes.
    static constexpr long kUserNameTag = 10;
    static constexpr long kPasswordTag = 11;
    static constexpr long kTelephoneTag = 12;
    // The Weibo button's tag in the social strip.
    static constexpr long kWeiboTag = 1;

    // ---- Views, each made on first access and kept ----
    // The tab strip with the two tab buttons (tags 0 "登录" and 1 "注册").
    std::shared_ptr<UIImageView> midView();
    // The log-in box: user name (tag 10) and password (tag 11).
    std::shared_ptr<UIImageView> loginView();
    // The registration box: user name, password and telephone (tag 12); hidden when made.
    std::shared_ptr<UIImageView> registView();
    // The social strip: caption, two rules and the Weibo button.
    std::shared_ptr<UIView> bottomView();
    std::shared_ptr<UIButton> loginButton();
    std::shared_ptr<UIButton> registButton();
    std::shared_ptr<ForgetButton> forgetPasswordButton();
    // "是否同意《用户协议》": opens the agreement; no condition of the registration.
    std::shared_ptr<ProgressButton> progressButton();

    // ---- Plain properties ----
    // The active tab: 0 log-in, any other value registration.
    long buttonType() const { return buttonType_; }
    void setButtonType(long type) { buttonType_ = type; }
    // Told, with `index`, when the screen leaves after a password log-in.
    std::weak_ptr<LoginViewControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<LoginViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    long index() const { return index_; }
    void setIndex(long index) { index_ = index; }
    // The QQ log-in object: nothing assigns it.
    const std::shared_ptr<TencentOAuth>& tencentOAuth() const { return tencentOAuth_; }

    // ---- Life cycle ----
    // A tap on the scroll view hides the keyboard; the social strip.
    void viewDidLoad() override;
    // Observes "thirdPartLogin" while on view.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Fills the title bar (icon, name, white line) and shows the log-in button and
    // "忘记密码？", which brings the strip and the log-in box about.
    using BaseViewController::setTopView;
    void setTopView();

    // ---- Actions ----
    // The social strip's buttons: the Weibo button (tag 1) starts a Weibo authorisation.
    void thirdPartLogin(UIButton* sender);
    // "忘记密码？": pushes the change-password screen.
    void findPassword();
    // The agreement button: pushes the agreement page.
    void jumpProgress();
    // A tap on the scroll view: both boxes end editing.
    void hidekeyBoard();
    // A tab button: the tab of its tag.
    void changeType(UIButton* sender);
    void loginAction();
    void registAction();
    // Leaves after a password log-in: pop (while still stacked), "refreshUsedTicket1",
    // the delegate.
    void back();
    // Takes this screen off its navigation stack (animated) while it is on it.
    void backAction() override;

    // ---- Social log-in ----
    // "thirdPartLogin": sends the identity (request 6).
    void thirdPartLoginService(const NSNotification& notification);
    // QQ's user information: posts the QQ identity as "thirdPartLogin" when it is whole.
    void getUserInfoResponse(const APIResponse& response) override;

protected:
    LoginViewController() = default;
    // The empty title bar made tall, the scroll view below it; while typing, the scroll
    // view alone brings the focused field above the keyboard.
    void initialize() override;

private:
    // How long the tip of a log-in's or registration's answer stays.
    static constexpr double kAnswerTipSeconds = 3;

    std::shared_ptr<UIImageView> makeBox(const char* imageName, CGSize size, CGFloat gap, int fields);
    std::shared_ptr<UIButton> makeTabButton(long tag, const char* title, CGFloat width, CGFloat height);
    std::shared_ptr<UIButton> makeFormButton(
        const char* imageName, const char* pressedImageName, void (LoginViewController::*action)());
    // Shows the tip of the first empty one of the two and answers false.
    bool checkUserNameAndPassword(const std::string& userName, const std::string& password);
    void addTitleBarContents(UIImageView& bar);
    // Where the active tab's lowest part runs past the screen (a 480-point screen), the
    // panel scrolls as far as it; on taller screens the parts fit and nothing scrolls.
    void fitPanelToScreen();
    std::string fieldText(UIView& box, long tag);
    void stopObserving();
    // Runs `leave` 3 seconds from now, after the success tip (the screen lives until then).
    void leaveLater(void (LoginViewController::*leave)());
    void sendIdentity(const Json& identity);

    std::shared_ptr<UIImageView> midView_;
    std::shared_ptr<UIImageView> loginView_;
    std::shared_ptr<UIImageView> registView_;
    std::shared_ptr<UIView> bottomView_;
    std::shared_ptr<UIButton> loginButton_;
    std::shared_ptr<UIButton> registButton_;
    std::shared_ptr<ForgetButton> forgetPasswordButton_;
    std::shared_ptr<ProgressButton> progressButton_;
    long buttonType_ = 0;
    std::weak_ptr<LoginViewControllerDelegate> delegate_;
    long index_ = 0;
    std::shared_ptr<TencentOAuth> tencentOAuth_;
};
