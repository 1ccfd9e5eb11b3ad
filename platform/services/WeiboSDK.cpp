/*
 * Simulates the Weibo client library. `registerApp` keeps an application key in the shared service
 * state, and without it `sendRequest` and `handleOpenURL` refuse everything. `sendRequest` checks
 * an authorisation or a message, records it and hands it over with a fresh request id. The
 * request's userInfo is stored under that id. The simulated answer comes back as the URL
 * "wb<key>://response?id=...&type=...&statusCode=...". `handleOpenURL` turns that URL into a
 * response, attaches the stored userInfo by id and removes it. `logOutWithToken` goes through
 * `WBHttpRequest` against the revoke endpoint.
 */
#include "platform/services/WeiboSDK.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/KeyForm.h"
#include "platform/services/OutgoingLog.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ServiceState.h"
#include "platform/services/SimulatedTokens.h"
#include "platform/services/UrlQuery.h"
#include "platform/services/WBHttpRequest.h"

#include <charconv>
#include <map>

namespace {

// 30 × 86400 = 2592000 seconds, sent as both expires_in and remind_in.
constexpr long long weiboTokenLifetime = 30 * 86400LL;  // a Weibo token of a debug app lasts a month

struct WeiboState {
    std::string appKey;
    bool debug = false;
    // An entry stays until an answer with its id is read. Entries for answers that never arrive
    // stay for good.
    std::map<int, Json> requestUserInfo;  // by request id, until its answer is read
    // Ids start at 1 and grow by one with each hand-over.
    int nextRequestId = 1;
};

WeiboState& weiboState()
{
    return platform::serviceState<WeiboState>();
}

std::string weiboCallbackScheme(const std::string& appKey)
{
    return "wb" + appKey;
}

int statusFor(HandOverAnswer answer, bool authorize)
{
    switch (answer) {
    case HandOverAnswer::Ok: return WeiboSDKResponseStatusCodeSuccess;
    case HandOverAnswer::Cancel: return WeiboSDKResponseStatusCodeUserCancel;
    case HandOverAnswer::Fail:
        // A failed authorisation reports AuthDeny and a failed share reports SentFail.
        return authorize ? WeiboSDKResponseStatusCodeAuthDeny : WeiboSDKResponseStatusCodeSentFail;
    }
    return WeiboSDKResponseStatusCodeUnknown;
}

std::optional<int> toInt(const std::string& text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one decimal integer: "-1" passes, while "", "12a" and values beyond
    // int give none.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The answer of Weibo (or of the library's web page) to an authorisation.
std::vector<std::pair<std::string, std::string>> authorizeAnswer(int id, HandOverAnswer answer)
{
    std::vector<std::pair<std::string, std::string>> query{
        {"id", std::to_string(id)}, {"type", "authorize"}, {"statusCode", std::to_string(statusFor(answer, true))}};
    // A cancelled or failed authorisation carries only id, type and statusCode, with no tokens.
    if (answer != HandOverAnswer::Ok)
        return query;
    const auto& account = OutsideApps::accounts();
    query.emplace_back("access_token", platform::issueSimulatedToken("weibo"));
    query.emplace_back("expires_in", std::to_string(weiboTokenLifetime));
    query.emplace_back("remind_in", std::to_string(weiboTokenLifetime));
    query.emplace_back("refresh_token", platform::issueSimulatedToken("weibo-refresh"));
    // The uid is added only when the account allows it and has an "idstr", which must be a string
    // here.
    if (account.weiboAnswerCarriesUid && account.weiboUser.contains("idstr"))
        query.emplace_back("uid", account.weiboUser["idstr"].get<std::string>());
    return query;
}

// Hands `request` to Weibo; its answer opens "wb<key>://response?id=...&type=...".
void handOver(const std::string& kind, Json details, const Json& userInfo)
{
    auto& s = weiboState();
    // The id is taken and the userInfo stored before the hand-over, so the answer can always find
    // them.
    const int id = s.nextRequestId++;
    s.requestUserInfo[id] = userInfo;
    // The scheme is built from the key at hand-over time and captured. A key registered later does
    // not redirect this answer.
    const std::string scheme = weiboCallbackScheme(s.appKey);
    const bool authorize = kind == "authorize";
    OutsideApps::handOver(OutsideApp::Weibo, kind, std::move(details), [id, scheme, authorize](HandOverAnswer answer) {
        auto query = authorize ? authorizeAnswer(id, answer)
                               : std::vector<std::pair<std::string, std::string>>{{"id", std::to_string(id)},
                                     {"type", "share"}, {"statusCode", std::to_string(statusFor(answer, false))}};
        OutsideApps::openInApplication(platform::makeCallbackUrl(scheme, "response", query));
    });
}

bool sendAuthorize(const WBAuthorizeRequest& request)
{
    // "via" records the route, but acceptance does not depend on whether Weibo is installed.
    Json details{{"type", "authorize"}, {"redirectURI", request.redirectURI}, {"scope", request.scope},
        {"via", WeiboSDK::isWeiboAppInstalled() ? "weibo" : "web"}};
    // Weibo refuses an authorisation that names no registered redirect address.
    const bool accepted = !request.redirectURI.empty();
    Json recorded = details;
    recorded["accepted"] = accepted;
    OutsideApps::record("weibo", "sendRequest", recorded);
    if (accepted)
        handOver("authorize", std::move(details), request.userInfo);
    return accepted;
}

bool sendMessage(const WBSendMessageToWeiboRequest& request)
{
    Json details{{"type", "share"}};
    if (request.message) {
        details["text"] = request.message->text;
        details["imageBytes"] = request.message->imageObject ? request.message->imageObject->imageData.size() : 0;
    }
    details["hasAuthInfo"] = request.authInfo != nullptr;
    // Only the presence of an access token is recorded. It plays no part in acceptance.
    details["hasAccessToken"] = request.accessToken.has_value() && !request.accessToken->empty();
    // Without the Weibo app the library shares through its web page, which needs authorisation.
    const bool viaApp = WeiboSDK::isWeiboAppInstalled();
    details["via"] = viaApp ? "weibo" : "web";
    // `request.message` is tested first, so "imageBytes" is read only once it has been set. A
    // message needs a text or an image, and either the Weibo app or `authInfo`.
    const bool accepted = request.message && (!request.message->text.empty() || details["imageBytes"] != 0) &&
        (viaApp || request.authInfo);
    Json recorded = details;
    // The userInfo goes into the record only. It is kept by `handOver`, not sent in the details.
    recorded["userInfo"] = request.userInfo;
    recorded["accepted"] = accepted;
    OutsideApps::record("weibo", "sendRequest", recorded);
    if (!accepted)
        return false;
    // Only the text is logged as the share, with no link.
    OutgoingLog::share("weibo", request.message->text, "");
    handOver("share", std::move(details), request.userInfo);
    return true;
}

std::shared_ptr<WBBaseResponse> readAnswer(const platform::CallbackUrl& url)
{
    auto type = url.value("type").value_or("");
    auto status = toInt(url.value("statusCode").value_or(""));
    // A missing or non-numeric statusCode, or a type other than these two, gives null, and
    // `handleOpenURL` then returns false.
    if (!status || (type != "authorize" && type != "share"))
        return nullptr;
    std::shared_ptr<WBBaseResponse> response;
    if (type == "authorize") {
        auto authorize = std::make_shared<WBAuthorizeResponse>();
        // Only keys present in the URL enter userInfo, as texts.
        for (const char* key : {"access_token", "uid", "expires_in", "remind_in", "refresh_token"})
            if (auto value = url.value(key))
                authorize->userInfo[key] = *value;
        authorize->accessToken = url.value("access_token").value_or("");
        authorize->userID = url.value("uid").value_or("");
        authorize->refreshToken = url.value("refresh_token").value_or("");
        // An expires_in of 2592000 puts the expiration a month after the main run loop's current
        // time. Without it, the date stays 0.
        if (auto expiresIn = toInt(url.value("expires_in").value_or("")))
            authorize->expirationDate = RunLoop::main().now() + *expiresIn;
        response = authorize;
    } else {
        response = std::make_shared<WBSendMessageToWeiboResponse>();
    }
    // A failed status still yields a response. The caller must check `statusCode`.
    response->statusCode = *status;
    auto& s = weiboState();
    // Finding the id consumes its entry. An unknown or repeated id leaves `requestUserInfo` at its
    // default.
    if (auto id = toInt(url.value("id").value_or(""))) {
        auto found = s.requestUserInfo.find(*id);
        if (found != s.requestUserInfo.end()) {
            response->requestUserInfo = found->second;
            s.requestUserInfo.erase(found);
        }
    }
    return response;
}

}  // namespace

std::shared_ptr<WBSendMessageToWeiboRequest> WBSendMessageToWeiboRequest::requestWithMessage(
    std::shared_ptr<WBMessageObject> message, std::shared_ptr<WBAuthorizeRequest> authInfo,
    std::optional<std::string> accessToken)
{
    auto request = std::make_shared<WBSendMessageToWeiboRequest>();
    request->message = std::move(message);
    request->authInfo = std::move(authInfo);
    request->accessToken = std::move(accessToken);
    return request;
}

void WeiboSDK::enableDebugMode(bool enabled)
{
    weiboState().debug = enabled;
    OutsideApps::record("weibo", "enableDebugMode", {{"enabled", enabled}});
}

bool WeiboSDK::isDebugMode()
{
    return weiboState().debug;
}

bool WeiboSDK::registerApp(const std::string& appKey)
{
    // The key must be ten decimal digits with no prefix. A rejected key leaves the earlier one in
    // place.
    const bool ok = platform::hasKeyForm(appKey, "", 10, platform::decimalDigits);
    OutsideApps::record("weibo", "registerApp", {{"appKey", appKey}, {"accepted", ok}});
    if (ok)
        weiboState().appKey = appKey;
    return ok;
}

std::string WeiboSDK::registeredAppKey()
{
    return weiboState().appKey;
}

bool WeiboSDK::isWeiboAppInstalled()
{
    return OutsideApps::isInstalled(OutsideApp::Weibo);
}

bool WeiboSDK::isCanShareInWeiboAPP()
{
    return isWeiboAppInstalled();
}

std::string WeiboSDK::getWeiboAppInstallUrl()
{
    return "https://itunes.apple.com/cn/app/id350962117";
}

bool WeiboSDK::sendRequest(const std::shared_ptr<WBBaseRequest>& request)
{
    // The key is checked before the request type, so without a key every request is refused with
    // that reason.
    if (weiboState().appKey.empty()) {
        OutsideApps::record("weibo", "sendRequest", {{"accepted", false}, {"reason", "no application key"}});
        return false;
    }
    if (auto authorize = std::dynamic_pointer_cast<WBAuthorizeRequest>(request))
        return sendAuthorize(*authorize);
    if (auto message = std::dynamic_pointer_cast<WBSendMessageToWeiboRequest>(request))
        return sendMessage(*message);
    OutsideApps::record("weibo", "sendRequest", {{"accepted", false}, {"reason", "unsupported request"}});
    return false;
}

bool WeiboSDK::handleOpenURL(const std::string& url, const std::weak_ptr<WeiboSDKDelegate>& delegate)
{
    const auto& appKey = weiboState().appKey;
    auto parsed = platform::parseCallbackUrl(url);
    // Only "wb" followed by the registered key, with the host "response", is accepted.
    if (appKey.empty() || !parsed || parsed->scheme != weiboCallbackScheme(appKey) || parsed->host != "response")
        return false;
    auto response = readAnswer(*parsed);
    if (!response)
        return false;
    // The URL counts as handled and its stored userInfo is consumed even when the delegate is
    // gone.
    if (auto target = delegate.lock())
        target->didReceiveWeiboResponse(*response);
    return true;
}

void WeiboSDK::logOutWithToken(const std::optional<std::string>& token,
    const std::weak_ptr<WBHttpRequestDelegate>& delegate, const std::string& tag)
{
    OutsideApps::record("weibo", "logOutWithToken", {{"token", token ? Json(*token) : Json(nullptr)}, {"tag", tag}});
    // The base is joined to "oauth2/revokeoauth2" as text, so a configured base needs its trailing
    // slash.
    std::string base = ServiceSettings::value("weiboApiBase");
    if (base.empty())
        base = "https://api.weibo.com/";
    // The returned request is dropped, but the delivery it posted holds its own reference, so it
    // still runs. With no token, the simulated API answers 403 and the delegate hears error 21332.
    WBHttpRequest::requestWithAccessToken(
        token.value_or(""), base + "oauth2/revokeoauth2", "GET", Json::object(), delegate, tag);
}
