// The log-in screen's social log-in: the Weibo authorisation it starts, the identity that
// comes back as "thirdPartLogin" (request 6) and the QQ identity it can build.
#include "src/account/LoginViewController.h"

#include "src/account/AccountSession.h"
#include "src/core/Keys.h"
#include "src/core/Records.h"
#include "src/core/RecordsAddresses.h"
#include "src/core/RecordsBuilt.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/WeiboSDK.h"

namespace {

// QQ's "figureurl" ends in the application's identifier and the user's open id: the 32
// characters from character 39.
constexpr std::size_t kOpenIdStart = 39;
constexpr std::size_t kOpenIdLength = 32;

// The QQ identity of QQ's user information; none unless "figureurl" is a text long enough
// to hold the open id and "nickname" is a text.
std::optional<Json> qqIdentity(const Json& userInfo)
{
    const Json& figure = Records::field(userInfo, "figureurl");
    const Json& nickname = Records::field(userInfo, "nickname");
    if (!figure.is_string() || !nickname.is_string())
        return std::nullopt;
    const auto openId =
        platform::substringWithRange(figure.get<std::string>(), NSMakeRange(kOpenIdStart, kOpenIdLength));
    if (!openId)
        return std::nullopt;
    return Records::makeThirdLoginRecord(
        Records::kThirdTypeQQ, *openId, nickname.get<std::string>(), AccountSession::deviceIdentifier());
}

}  // namespace

void LoginViewController::thirdPartLogin(UIButton* sender)
{
    if (!sender || sender->tag() != kWeiboTag)
        return;
    auto request = WBAuthorizeRequest::request();
    request->redirectURI = ServiceSettings::value("weiboRedirectUri");
    request->scope = "all";
    WeiboSDK::sendRequest(request);
}

void LoginViewController::thirdPartLoginService(const NSNotification& notification)
{
    // Only an identity record goes to the server: no record, no request.
    if (notification.object.is_object())
        sendIdentity(notification.object);
}

void LoginViewController::sendIdentity(const Json& identity)
{
    request<LoginViewController>(kRequestThirdLogin, {}, identity,
        [screenName = Records::textOrEmpty(identity, "screenName")](
            LoginViewController& self, bool success, const ServiceAnswer& answer) {
            if (!success)
                return;
            const auto token = AccountSession::tokenOf(answer);
            if (!token) {
                self.showHUDText("登录失败", kAnswerTipSeconds);
                return;
            }
            self.showHUDText("登录成功", kAnswerTipSeconds);
            self.leaveLater(&LoginViewController::backAction);
            AccountSession::signIn(screenName, std::string(), *token);
        });
}

void LoginViewController::getUserInfoResponse(const APIResponse& response)
{
    NSLog("%s [Line %d] %@", "-[LoginViewController getUserInfoResponse:]", __LINE__, response.jsonResponse);
    if (auto identity = qqIdentity(response.jsonResponse))
        NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::thirdPartLogin, *identity);
}
