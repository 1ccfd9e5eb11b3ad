// The log-in screen's password log-in and registration: the checks of the typed texts,
// the requests, their answers and leaving afterwards.
#include "src/account/LoginViewController.h"

#include "src/account/AccountSession.h"
#include "src/core/Keys.h"
#include "src/core/MessageAnswer.h"
#include "src/core/RecordsAddresses.h"
#include "src/core/TextFieldCheckAlert.h"
#include "src/core/WyConfig.h"
#include "src/ui/LoginTextField.h"
#include "src/ui/LoginViewControllerDelegate.h"
#include "src/ui/ScreenLeaving.h"

#include "platform/foundation/DelayedCall.h"
#include "platform/services/PushClient.h"

namespace {

// How long a tip for a failed local check stays on screen.
constexpr double kCheckTipSeconds = 1;
// The delay before leaving after a success, so the success tip can be seen.
constexpr double kLeaveAfterLoginSeconds = 3.0;
constexpr const char* kLoginFailed = "登录失败";

}  // namespace

std::string LoginViewController::fieldText(const FieldBox& box, BoxRow row)
{
    // A row beyond the box's fields gives the empty text: the two-row log-in box gives "" for the
    // telephone row.
    return row < box.fields.size() ? box.fields[row]->text() : std::string();
}

void LoginViewController::leaveLater(void (LoginViewController::*leave)())
{
    // The screen is held only weakly, so if it is gone after the delay the leave method does not
    // run.
    performAfterDelay(shared_from_this(), kLeaveAfterLoginSeconds, [weak = weakSelfAs<LoginViewController>(), leave] {
        if (auto self = weak.lock())
            ((*self).*leave)();
    });
}

bool LoginViewController::checkUserNameAndPassword(const std::string& userName, const std::string& password)
{
    // The user name is checked first, and only the first failing check shows its tip.
    if (TextFieldCheckAlert::isStringNull(userName)) {
        showHUDText("请输入用户名", kCheckTipSeconds);
        return false;
    }
    if (TextFieldCheckAlert::isStringNull(password)) {
        showHUDText("请输入密码", kCheckTipSeconds);
        return false;
    }
    return true;
}

void LoginViewController::loginAction()
{
    const std::string userName = fieldText(loginBox_, kUserNameRow);
    const std::string password = fieldText(loginBox_, kPasswordRow);
    if (!checkUserNameAndPassword(userName, password))
        return;
    const Json parameters{{"username", userName}, {"password", password}, {"imei", AccountSession::deviceIdentifier()}};
    request<LoginViewController>(kRequestLogin, {}, parameters,
        [userName, password](LoginViewController& self, bool success, const ServiceAnswer& answer) {
            // A failed request and an answer without a token both count as a failed log-in and
            // show "登录失败".
            const auto token = success ? AccountSession::tokenOf(answer) : std::nullopt;
            if (!token) {
                self.showHUDText(kLoginFailed, kAnswerTipSeconds);
                return;
            }
            self.showHUDText("登录成功", kAnswerTipSeconds);
            // The leave is only scheduled here; signIn runs at once, so the session is stored well
            // before back runs 3 seconds later.
            self.leaveLater(&LoginViewController::back);
            AccountSession::signIn(userName, password, *token);
            // The push tag is the configured user name, or the typed name when there is none; the
            // outcome of setTags is ignored.
            PushClient::setTags(
                {WyConfig::currentConfig().userName().value_or(userName)}, [](int, const std::vector<std::string>&) {});
        });
}

void LoginViewController::registAction()
{
    const std::string userName = fieldText(registBox_, kUserNameRow);
    const std::string password = fieldText(registBox_, kPasswordRow);
    const std::string telephone = fieldText(registBox_, kTelephoneRow);
    if (!checkUserNameAndPassword(userName, password))
        return;
    if (!TextFieldCheckAlert::isRightPhone(telephone)) {
        showHUDText("请输入正确的手机号", kCheckTipSeconds);
        return;
    }
    const Json parameters{{"username", userName}, {"password", password}, {"telephone", telephone},
        {"newRoles", Json::array({"USER"})}, {"imei", AccountSession::deviceIdentifier()}};
    request<LoginViewController>(kRequestRegister, {}, parameters,
        [userName](LoginViewController& self, bool success, const ServiceAnswer& answer) {
            // Unlike log-in, a failed registration request shows nothing.
            if (!success)
                return;
            const MessageAnswer outcome = MessageAnswer::of(success, answer);
            if (outcome.isRefused()) {
                self.showHUDText(outcome.refusal(), kAnswerTipSeconds);
                return;
            }
            // Without a token the server made no log-in, whatever else it sent.
            const auto token = AccountSession::tokenOf(answer);
            if (!token)
                return;
            self.showHUDText("注册成功", kAnswerTipSeconds);
            // Registration leaves through backAction, so it posts no refresh notification and does
            // not call the delegate.
            self.leaveLater(&LoginViewController::backAction);
            // An empty password is passed, not the typed one.
            AccountSession::signIn(userName, std::string(), *token);
        });
}

void LoginViewController::back()
{
    // back and backAction differ in the flag they pass to ScreenLeaving::pop. Only back posts
    // refreshUsedTicket1, and only back tells the delegate, with index_, when the delegate still
    // exists.
    ScreenLeaving::pop(*this, false);
    NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::refreshUsedTicket1);
    if (auto target = delegate_.lock())
        target->loginDelegate(index_);
}

void LoginViewController::backAction()
{
    ScreenLeaving::pop(*this, true);
}
