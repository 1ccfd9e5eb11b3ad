/*
 * Simulates the QQ share calls. Sending builds a request from a news object, checks installation,
 * registration and content, and records the call with its result code. On success it logs the
 * share and hands it over to the outside QQ app. The answer comes back as a call-back URL under
 * the registered app id, opened in the application, where handleOpenURL parses it into a response
 * for the delegate.
 */
#include "platform/services/QQApiInterface.h"

#include "platform/foundation/Json.h"
#include "platform/services/OutgoingLog.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/TencentOAuth.h"
#include "platform/services/UrlQuery.h"

namespace {

QQApiSendResultCode send(const std::shared_ptr<SendMessageToQQReq>& req, const std::string& target)
{
    // Any message that is not a news object yields null here and is then refused as of the wrong
    // type.
    auto news = req && req->message ? std::dynamic_pointer_cast<QQApiNewsObject>(req->message) : nullptr;
    Json request{{"target", target}};
    if (news) {
        request["url"] = news->url;
        request["title"] = news->title;
        request["description"] = news->description;
        request["previewImageURL"] = news->previewImageURL;
    }
    const std::string appId = TencentOAuth::registeredAppId();
    QQApiSendResultCode code = EQQAPISENDSUCESS;
    // The checks run in this order, so the first failing one decides the code: not installed comes
    // before unregistered, which comes before empty content, wrong type and an empty link.
    if (!QQApiInterface::isQQInstalled())
        code = EQQAPIQQNOTINSTALLED;
    else if (appId.empty())
        code = EQQAPIAPPNOTREGISTED;
    else if (!req || !req->message)
        code = EQQAPIMESSAGECONTENTNULL;
    else if (!news)
        code = EQQAPIMESSAGETYPEINVALID;
    else if (news->url.empty())
        code = EQQAPIMESSAGECONTENTINVALID;

    Json details = request;
    details["result"] = code;
    // The call is recorded with its result code whether or not it is refused.
    OutsideApps::record("qq", target == "qzone" ? "SendReqToQZone" : "sendReq", details);
    if (code != EQQAPISENDSUCESS)
        return code;

    OutgoingLog::share(target, news->title, news->url);
    // The app id is captured by value, so the call-back URL uses the id registered when the share
    // was sent.
    OutsideApps::handOver(OutsideApp::QQ, "share", request, [appId](HandOverAnswer answer) {
        // Ok maps to "0", Cancel to "-4" and Fail to "-1", the result values SendMessageToQQResp
        // carries.
        const char* result = answer == HandOverAnswer::Ok ? "0" : answer == HandOverAnswer::Cancel ? "-4" : "-1";
        const char* description = answer == HandOverAnswer::Ok ? ""
            : answer == HandOverAnswer::Cancel                 ? "the user cancelled"
                                                               : "the share failed";
        OutsideApps::openInApplication(platform::makeCallbackUrl(
            "tencent" + appId, "response_from_qq", {{"error", result}, {"error_description", description}}));
    });
    return EQQAPISENDSUCESS;
}

}  // namespace

std::shared_ptr<QQApiNewsObject> QQApiNewsObject::objectWithURL(const std::string& url, const std::string& title,
    const std::string& description, const std::string& previewImageURL)
{
    auto object = std::make_shared<QQApiNewsObject>();
    object->url = url;
    object->title = title;
    object->description = description;
    object->previewImageURL = previewImageURL;
    return object;
}

std::shared_ptr<SendMessageToQQReq> SendMessageToQQReq::reqWithContent(std::shared_ptr<QQApiObject> message)
{
    auto req = std::make_shared<SendMessageToQQReq>();
    req->message = std::move(message);
    return req;
}

QQApiSendResultCode QQApiInterface::sendReq(const std::shared_ptr<SendMessageToQQReq>& req)
{
    return send(req, "qq");
}

QQApiSendResultCode QQApiInterface::SendReqToQZone(const std::shared_ptr<SendMessageToQQReq>& req)
{
    return send(req, "qzone");
}

bool QQApiInterface::handleOpenURL(const std::string& url, const std::weak_ptr<QQApiInterfaceDelegate>& delegate)
{
    const std::string appId = TencentOAuth::registeredAppId();
    auto parsed = platform::parseCallbackUrl(url);
    // Only a URL with scheme "tencent" followed by the registered id and host "response_from_qq"
    // is claimed; with no id registered nothing is.
    if (appId.empty() || !parsed || parsed->scheme != "tencent" + appId || parsed->host != "response_from_qq")
        return false;
    SendMessageToQQResp resp;
    // A missing error value reads as "-1", which counts as a failure.
    resp.result = parsed->value("error").value_or("-1");
    resp.errorDescription = parsed->value("error_description").value_or("");
    // A delegate that is already gone still leaves the URL claimed, with true returned.
    if (auto target = delegate.lock())
        target->onResp(resp);
    return true;
}

bool QQApiInterface::isQQInstalled()
{
    return OutsideApps::isInstalled(OutsideApp::QQ);
}

bool QQApiInterface::isQQSupportApi()
{
    // Same answer as isQQInstalled; nothing shown here produces EQQAPIQQNOTSUPPORTAPI.
    return isQQInstalled();
}

std::string QQApiInterface::getQQInstallUrl()
{
    return "https://itunes.apple.com/cn/app/id444934666";
}
