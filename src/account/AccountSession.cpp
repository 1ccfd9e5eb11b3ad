/*
 * Ties the shared log-in state, WyConfig and the QQ and Weibo sign-outs together for the account
 * screens.
 */
#include "src/account/AccountSession.h"

#include "src/core/Keys.h"
#include "src/core/LoginState.h"
#include "src/core/RequestCatalogue.h"
#include "src/core/WyConfig.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/net/HttpHeaders.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/WeiboSDK.h"

namespace AccountSession {

std::string deviceIdentifier()
{
    // A missing stored value becomes the empty text.
    return NSUserDefaults::standardUserDefaults().stringForKey(DefaultsKey::uduuid).value_or("");
}

std::optional<std::string> tokenOf(const ServiceAnswer& answer)
{
    auto token = answer.headerField(RequestCatalogue::kTokenHeader);
    // A token no header can carry would fail every later request, the catalogue's too.
    if (!token || token->empty() || !HttpHeaders::isSendableValue(*token))
        return std::nullopt;
    return token;
}

void signIn(const std::string& userName, const std::string& keptPassword, const std::string& token)
{
    LoginState::logIn(userName, keptPassword, token);
}

void signOutAfterPasswordChange(std::weak_ptr<TencentSessionDelegate> qqDelegate)
{
    // The local log-out and the cleared kept password come first, then the remote sign-outs, with
    // Weibo's token read from the config afterwards.
    LoginState::logOut();
    WyConfig& config = WyConfig::currentConfig();
    config.setPhonePwd(std::nullopt);
    TencentOAuth::create(ServiceSettings::value("qqAppId"), std::move(qqDelegate))->logout({});
    WeiboSDK::logOutWithToken(config.weiboToken(), {}, "0");
}

}  // namespace AccountSession
