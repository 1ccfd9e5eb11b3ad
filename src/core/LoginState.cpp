#include "src/core/LoginState.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/net/HttpHeaders.h"
#include "src/core/WyConfig.h"

namespace {

// "isLogin" on disk now, not at the loop's next pass: it is the step the other store's
// writes are ordered around.
void writeIsLogin(bool loggedIn)
{
    WyConfig& config = WyConfig::currentConfig();
    config.setIsLogin(loggedIn);
    config.defaults().synchronize();
}

}  // namespace

namespace LoginState {

void logIn(const std::string& userName, const std::string& keptPassword, const std::string& token)
{
    WyConfig& config = WyConfig::currentConfig();
    // Another account's name must not meet this account's token after a crash.
    if (config.isLogin().value_or(false))
        writeIsLogin(false);
    config.setPhonePwd(keptPassword);
    config.setToken(token);
    config.setUserName(userName);
    writeIsLogin(true);
}

void logOut()
{
    writeIsLogin(false);
    WyConfig::currentConfig().setToken(std::string());
}

void settle()
{
    WyConfig& config = WyConfig::currentConfig();
    const bool loggedIn = config.isLogin().value_or(false);
    const std::string token = config.token().value_or("");
    const bool hasToken = !token.empty();
    if (loggedIn && hasToken && !HttpHeaders::isSendableValue(token)) {
        // Stored before log-ins checked it: every request would fail in the client, so the
        // log-in is of no use and only a new one mends it. The token itself is not logged.
        NSLog("LoginState: the token cannot be sent in a header; logged out");
        logOut();
    } else if (loggedIn && !hasToken) {
        NSLog("LoginState: logged in without a token; logged out");
        config.setIsLogin(false);
    } else if (!loggedIn && hasToken) {
        NSLog("LoginState: a token without a log-in (a log-in or log-out was cut short); cleared");
        config.setToken(std::string());
    }
}

}  // namespace LoginState
