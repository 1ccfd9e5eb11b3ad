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
#include <vector>

class ForgetButton;
class LoginTextField;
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

    // ---- Views, all made with the screen, top to bottom ----
    // The tab strip with the two tab buttons (tags 0 "登录" and 1 "注册").
    const std::shared_ptr<UIImageView>& midView() const { return midView_; }
    // The log-in box: user name (tag 10) and password (tag 11).
    const std::shared_ptr<UIImageView>& loginView() const { return loginBox_.view; }
    // The registration box: user name, password and telephone (tag 12); hidden when made.
    const std::shared_ptr<UIImageView>& registView() const { return registBox_.view; }
    // The social strip: caption, two rules and the Weibo button.
    const std::shared_ptr<UIView>& bottomView() const { return bottomView_; }
    const std::shared_ptr<UIButton>& loginButton() const { return loginButton_; }
    const std::shared_ptr<UIButton>& registButton() const { return registButton_; }
    const std::shared_ptr<ForgetButton>& forgetPasswordButton() const { return forgetPasswordButton_; }
    // "是否同意《用户协议》": opens the agreement; no condition of the registration.
    const std::shared_ptr<ProgressButton>& progressButton() const { return progressButton_; }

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
    // The empty title bar made tall and filled, the scroll view below it holding the rest;
    // while typing, the scroll view alone brings the focused field above the keyboard.
    void initialize() override;

private:
    // How long the tip of a log-in's or registration's answer stays.
    static constexpr double kAnswerTipSeconds = 3;

    // The rows of a box, top to bottom (the log-in box has the first two).
    enum BoxRow : std::size_t { kUserNameRow, kPasswordRow, kTelephoneRow };
    // A box of fields and the fields in it, top to bottom.
    struct FieldBox {
        std::shared_ptr<UIImageView> view;
        std::vector<std::shared_ptr<LoginTextField>> fields;
    };
    FieldBox makeBox(const char* imageName, CGSize size, CGFloat gap, int fields) const;
    std::shared_ptr<UIButton> makeTabButton(long tag, const char* title, CGFloat width, CGFloat height);
    std::shared_ptr<UIButton> makeFormButton(
        const char* imageName, const char* pressedImageName, void (LoginViewController::*action)());
    std::shared_ptr<ForgetButton> makeForgetPasswordButton();
    std::shared_ptr<ProgressButton> makeAgreementButton();
    std::shared_ptr<UIView> makeSocialStrip();
    // The tab strip, each tab's box and buttons, the social strip, in the scroll view.
    void addPanelContents(UIScrollView& panel);
    // Shows the tip of the first empty one of the two and answers false.
    bool checkUserNameAndPassword(const std::string& userName, const std::string& password);
    void addTitleBarContents(UIImageView& bar);
    // The parts of tab `type` (0 log-in, else registration) shown, the other tab's hidden.
    void showTab(long type);
    // Where the active tab's lowest part runs past the screen (a 480-point screen), the
    // panel scrolls as far as it; on taller screens the parts fit and nothing scrolls.
    void fitPanelToScreen();
    static std::string fieldText(const FieldBox& box, BoxRow row);
    void stopObserving();
    // Runs `leave` 3 seconds from now, after the success tip (the screen lives until then).
    void leaveLater(void (LoginViewController::*leave)());
    void sendIdentity(const Json& identity);

    std::shared_ptr<UIImageView> midView_;
    FieldBox loginBox_;
    FieldBox registBox_;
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
