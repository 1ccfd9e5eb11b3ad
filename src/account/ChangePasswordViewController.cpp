/*
 * Builds two secure password fields and a confirm button. Tapping the button checks that the new
 * password is not blank and matches the confirmation, then sends kRequestChangePassword. On
 * success it signs out locally and from QQ and Weibo, shows a tip, posts changeRes and pops to the
 * root a second later, and a refusal shows the server's text for three seconds.
 */
#include "src/account/ChangePasswordViewController.h"

#include "src/account/AccountSession.h"
#include "src/core/Keys.h"
#include "src/core/MessageAnswer.h"
#include "src/core/RecordsAddresses.h"
#include "src/core/TextFieldCheckAlert.h"
#include "src/ui/LoginTextField.h"
#include "src/ui/ScreenFactors.h"
#include "src/ui/ScreenLeaving.h"
#include "src/ui/ScreenMetrics.h"
#include "src/ui/UIView+Category.h"

#include "platform/foundation/DelayedCall.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/ClassRegistry.h"
#include "src/ui/Grey.h"

namespace {

// This registers the controller under its class name in the controller registry.
MORAVI_REGISTER_CONTROLLER(ChangePasswordViewController);

constexpr double kTipSeconds = 1.0;
constexpr double kRefusalSeconds = 3.0;
constexpr double kLeaveAfterSeconds = 1.0;

}  // namespace

void ChangePasswordViewController::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle("修改密码");
}

void ChangePasswordViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(grey(238));
    setFrame();
}

std::shared_ptr<LoginTextField> ChangePasswordViewController::makeField(
    const std::string& placeholder, long tag, int row)
{
    const CGFloat s = platform::screenWidthFactor();
    const CGFloat v = platform::screenHeightFactor();
    auto field = LoginTextField::create(
        CGRectMake(17 * s, kTitleBarHeight + 19 * v + 46 * v * row, screenWidth() - 34 * s, 35 * v));
    field->setPlaceholder(placeholder);
    // Tags -1 and -2 tell the two fields apart.
    field->setTag(tag);
    field->setFont(UIFont::systemFontOfSize(13 * v));
    field->setBackgroundColor(UIColor::whiteColor());
    field->layer().cornerRadius = 10;
    field->setSecureTextEntry(true);
    field->setLeftView(UIImageView::create(UIImage::imageNamed("passwordIcon")));
    field->setLeftViewMode(UITextFieldViewMode::Always);
    view()->addSubview(field);
    return field;
}

void ChangePasswordViewController::setFrame()
{
    const CGFloat s = platform::screenWidthFactor();
    const CGFloat v = platform::screenHeightFactor();
    passwordField_ = makeField("新密码", -1, 0);
    confirmField_ = makeField("确认密码", -2, 1);

    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(
        CGRectMake(17 * s, UIViewCategory::bottom(*confirmField_) + 30 * v, screenWidth() - 34 * s, 66 * v));
    button->setImage(UIImage::imageNamed("confirmBtn"), UIControlStateNormal);
    button->layer().cornerRadius = 10;
    // The target is held weakly, so the button never keeps the controller alive.
    button->addTarget(weakSelfAs<ChangePasswordViewController>(), &ChangePasswordViewController::changePassword,
        UIControlEventTouchUpInside);
    view()->addSubview(button);
    confirmButton_ = button;
}

void ChangePasswordViewController::changePassword()
{
    // Ending editing first dismisses the keyboard before the texts are read.
    view()->endEditing(true);
    const std::string password = passwordField_->text();
    if (TextFieldCheckAlert::isStringNull(password)) {
        showHUDText("请输入新密码", kTipSeconds);
        return;
    }
    // The two texts are compared exactly, with no trimming.
    if (password != confirmField_->text()) {
        showHUDText("请保持密码一致", kTipSeconds);
        return;
    }
    request<ChangePasswordViewController>(kRequestChangePassword, {}, Json{{"newPassword", password}},
        [](ChangePasswordViewController& self, bool success, const ServiceAnswer& answer) {
            self.answered(success, answer);
        });
}

void ChangePasswordViewController::answered(bool success, const ServiceAnswer& answer)
{
    const MessageAnswer outcome = MessageAnswer::of(success, answer);
    if (outcome.isRefused()) {
        showHUDText(outcome.refusal(), kRefusalSeconds);
        return;
    }
    // An answer that is neither refused nor done shows nothing.
    if (!outcome.isDone())
        return;
    // The controller passes itself, held weakly, as the delegate of the new QQ authorisation
    // object.
    AccountSession::signOutAfterPasswordChange(weakSelfAs<TencentSessionDelegate>());
    showHUDText("密码修改成功", kTipSeconds);
    // The block holds the controller weakly, so a screen already gone when the second passes is
    // not popped.
    performAfterDelay(shared_from_this(), kLeaveAfterSeconds, [weak = weakSelfAs<ChangePasswordViewController>()] {
        if (auto self = weak.lock())
            self->backToRootVC();
    });
    // The notification goes out at once, before the delayed pop.
    NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::changeRes);
}

void ChangePasswordViewController::backToRootVC()
{
    ScreenLeaving::popToRoot(*this, true);
}
