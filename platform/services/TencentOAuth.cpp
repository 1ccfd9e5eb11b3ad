/*
 * Simulates QQ log-in. create registers a well-formed identifier in shared service state;
 * authorize marks the object as the one waiting and hands the request to the QQ hand-over, whose
 * answer comes back as a call-back URL. HandleOpenURL parses that URL and passes its fields to
 * finishLogin on the waiting object, which stores the session and tells the delegate. getUserInfo
 * later answers on the main run loop, after checking reachability and that a log-out has not
 * revoked the token.
 */
#include "platform/services/TencentOAuth.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/KeyForm.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceState.h"
#include "platform/services/SimulatedTokens.h"
#include "platform/services/UrlQuery.h"

namespace {

// Ninety days, 7,776,000 seconds, sent to the application as expires_in.
constexpr double qqTokenLifetime = 90 * 86400.0;  // QQ's tokens last three months

struct QQState {
    std::string appId;                        // registered by the last TencentOAuth made
    std::weak_ptr<TencentOAuth> authorizing;  // the object waiting for QQ's log-in answer
};

QQState& qqState()
{
    return platform::serviceState<QQState>();
}

// The ten-digit identifier form that create and authorize require.
bool isQQAppId(const std::string& appId)
{
    return platform::hasKeyForm(appId, "", 10, platform::decimalDigits);
}

std::string qqCallbackScheme(const std::string& appId)
{
    return "tencent" + appId;
}

// A fixed profile; only the nickname comes from the simulated accounts, and the avatar addresses
// join appId and openId with size suffixes.
Json userInfo(const std::string& appId, const std::string& openId)
{
    const auto& account = OutsideApps::accounts();
    std::string qzone = "http://qzapp.qlogo.cn/qzapp/" + appId + "/" + openId;
    std::string qq = "http://q.qlogo.cn/qqapp/" + appId + "/" + openId;
    return Json{{"ret", 0}, {"msg", ""}, {"is_lost", 0}, {"nickname", account.qqNickname}, {"gender", "男"},
        {"province", "内蒙古"}, {"city", "呼和浩特"}, {"year", "1990"}, {"figureurl", qzone + "/30"},
        {"figureurl_1", qzone + "/50"}, {"figureurl_2", qzone + "/100"}, {"figureurl_qq_1", qq + "/40"},
        {"figureurl_qq_2", qq + "/100"}, {"is_yellow_vip", "0"}, {"vip", "0"}, {"level", "0"}};
}

}  // namespace

TencentOAuth::TencentOAuth(const std::string& appId, std::weak_ptr<TencentSessionDelegate> delegate)
    : appId_(appId), delegate_(std::move(delegate))
{
}

std::shared_ptr<TencentOAuth> TencentOAuth::create(
    const std::string& appId, std::weak_ptr<TencentSessionDelegate> delegate)
{
    OutsideApps::record("qq", "initWithAppId", {{"appId", appId}});
    // A malformed identifier still gets an object but leaves the earlier registration in place.
    if (isQQAppId(appId))
        qqState().appId = appId;
    return std::make_shared<TencentOAuth>(appId, std::move(delegate));
}

bool TencentOAuth::isSessionValid() const
{
    // Strictly after now: a session whose expires_in was 0 is invalid at once.
    return !accessToken_.empty() && expirationDate_ > RunLoop::main().now();
}

bool TencentOAuth::authorize(const std::vector<std::string>& permissions, bool inSafari)
{
    const bool viaApp = iphoneQQInstalled() && !inSafari;
    Json request{{"appId", appId_}, {"permissions", permissions}, {"via", viaApp ? "qq" : "web"}};
    const bool accepted = isQQAppId(appId_) && !permissions.empty();
    Json details = request;
    details["accepted"] = accepted;
    OutsideApps::record("qq", "authorize", details);
    if (!accepted)
        return false;

    // Only one object waits at a time; a newer authorize replaces the earlier waiter, which then
    // never hears the answer.
    qqState().authorizing = weak_from_this();
    // The lambda copies the identifier rather than holding on to this object.
    const std::string appId = appId_;
    OutsideApps::handOver(OutsideApp::QQ, "authorize", request, [appId](HandOverAnswer answer) {
        std::vector<std::pair<std::string, std::string>> query;
        switch (answer) {
        case HandOverAnswer::Ok:
            // Each success issues a fresh token, which getUserInfo later checks against the token
            // store.
            query = {{"error", "0"}, {"access_token", platform::issueSimulatedToken("qq")},
                {"openid", OutsideApps::accounts().qqOpenId},
                {"expires_in", std::to_string(static_cast<long long>(qqTokenLifetime))}};
            break;
        case HandOverAnswer::Cancel: query = {{"error", "-2"}, {"error_description", "user cancelled"}}; break;
        case HandOverAnswer::Fail: query = {{"error", "-1"}, {"error_description", "authorization failed"}}; break;
        }
        // The answer reaches this object only when the application passes this URL to
        // HandleOpenURL.
        OutsideApps::openInApplication(platform::makeCallbackUrl(qqCallbackScheme(appId), "oauth", query));
    });
    return true;
}

void TencentOAuth::finishLogin(
    const std::string& error, const std::string& token, const std::string& openId, double expiresIn)
{
    auto delegate = delegate_.lock();
    // Success needs error "0" plus a token and an openid; the session is stored even when the
    // delegate is gone. Any other outcome is a failure, counted as cancelled only for "-2".
    if (error == "0" && !token.empty() && !openId.empty()) {
        accessToken_ = token;
        openId_ = openId;
        expirationDate_ = RunLoop::main().now() + expiresIn;
        if (delegate)
            delegate->tencentDidLogin();
    } else if (delegate) {
        delegate->tencentDidNotLogin(error == "-2");
    }
}

bool TencentOAuth::getUserInfo()
{
    const bool valid = isSessionValid();
    OutsideApps::record("qq", "getUserInfo", {{"accepted", valid}});
    if (!valid)
        return false;
    // Returns true at once; the weak pointer keeps the posted work from answering for an object
    // that has since been destroyed.
    RunLoop::main().post([weakSelf = weak_from_this()] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        APIResponse response;
        // Reachability is checked before the token, so an unreachable host reports only the
        // network failure.
        if (!Reachability::reachabilityWithHostName("graph.qq.com")->isReachable()) {
            response.retCode = URLREQUEST_FAILED;
            response.errorMsg = "network unreachable";
        } else if (!platform::isSimulatedToken("qq", self->accessToken_)) {
            response.retCode = URLREQUEST_FAILED;
            response.detailRetCode = 100015;
            response.errorMsg = "access token revoked";
        } else {
            response.jsonResponse = userInfo(self->appId_, self->openId_);
            response.message = response.jsonResponse.dump();
        }
        if (auto delegate = self->delegate_.lock())
            delegate->getUserInfoResponse(response);
    });
    return true;
}

void TencentOAuth::logout(const std::weak_ptr<TencentSessionDelegate>& delegate)
{
    OutsideApps::record("qq", "logout", {{"appId", appId_}, {"hadSession", !accessToken_.empty()}});
    // Revoking an empty token does nothing; the delegate passed here, not the one given at create,
    // hears the log-out.
    platform::revokeSimulatedToken("qq", accessToken_);
    accessToken_.clear();
    openId_.clear();
    expirationDate_ = 0;
    if (auto target = delegate.lock())
        target->tencentDidLogout();
}

bool TencentOAuth::iphoneQQInstalled()
{
    return OutsideApps::isInstalled(OutsideApp::QQ);
}

bool TencentOAuth::iphoneQQSupportSSOLogin()
{
    return iphoneQQInstalled();
}

std::string TencentOAuth::registeredAppId()
{
    return qqState().appId;
}

bool TencentOAuth::CanHandleOpenURL(const std::string& url)
{
    const auto& appId = qqState().appId;
    auto parsed = platform::parseCallbackUrl(url);
    return !appId.empty() && parsed && parsed->scheme == qqCallbackScheme(appId) &&
        (parsed->host == "oauth" || parsed->host == "response_from_qq");
}

bool TencentOAuth::HandleOpenURL(const std::string& url)
{
    if (!CanHandleOpenURL(url))
        return false;
    // Parsing cannot fail here, since CanHandleOpenURL has already parsed the same URL.
    auto parsed = platform::parseCallbackUrl(url);
    if (parsed->host != "oauth")
        return true;  // a share answer: QQApiInterface::handleOpenURL tells its delegate
    auto waiting = qqState().authorizing.lock();
    // Cleared before finishing, so a second copy of the same answer finds no waiter and is
    // ignored.
    qqState().authorizing.reset();
    if (waiting) {
        double expiresIn = 0;
        try {
            // A missing expires_in gives 0, and a non-number throws and gives 0, so the session is
            // stored already expired.
            expiresIn = std::stod(parsed->value("expires_in").value_or("0"));
        } catch (const std::exception&) {
            expiresIn = 0;
        }
        // A missing error reads as "-1", a failure that is not a cancel.
        waiting->finishLogin(parsed->value("error").value_or("-1"), parsed->value("access_token").value_or(""),
            parsed->value("openid").value_or(""), expiresIn);
    }
    return true;
}
