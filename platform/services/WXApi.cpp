/*
 * Simulates the WeChat client library on top of the outside-apps model. `registerApp` keeps a
 * valid identifier in the shared service state, and `sendReq` and `handleOpenURL` do nothing until
 * it is set. `sendReq` checks the request through `describeRequest`, records it, logs the share
 * and hands it to WeChat. WeChat's answer comes back as a call-back URL with the scheme "wx"
 * followed by the registered identifier and the host "sendresp". `handleOpenURL` reads that URL
 * back into a `SendMessageToWXResp` for the delegate.
 */
#include "platform/services/WXApi.h"

#include "platform/foundation/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/services/KeyForm.h"
#include "platform/services/OutgoingLog.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/ServiceState.h"
#include "platform/services/UrlQuery.h"

#include <charconv>

namespace {

struct WeChatState {
    std::string appId;
};

WeChatState& weChatState()
{
    return platform::serviceState<WeChatState>();
}

// Cancel gives -2 and Fail gives -1. The return after the switch covers values outside the
// enumeration.
int errCodeFor(HandOverAnswer answer)
{
    switch (answer) {
    case HandOverAnswer::Ok: return WXSuccess;
    case HandOverAnswer::Cancel: return WXErrCodeUserCancel;
    case HandOverAnswer::Fail: return WXErrCodeCommon;
    }
    return WXErrCodeCommon;
}

std::string errStrFor(HandOverAnswer answer)
{
    switch (answer) {
    case HandOverAnswer::Ok: return "";
    case HandOverAnswer::Cancel: return "用户点击取消并返回";
    case HandOverAnswer::Fail: return "发送失败";
    }
    return {};
}

// What WeChat receives; empty (null) when the request is one it refuses.
Json describeRequest(const SendMessageToWXReq& req)
{
    // The scene is passed along without a check. Only a non-empty text, or a web page with a
    // non-empty URL and a thumbnail of at most 32768 bytes, gets through. Only the thumbnail's
    // size is described, not its bytes.
    Json request{{"scene", req.scene}, {"bText", req.bText}};
    if (req.bText) {
        if (req.text.empty())
            return nullptr;
        request["text"] = req.text;
        return request;
    }
    if (!req.message)
        return nullptr;
    auto webpage = std::dynamic_pointer_cast<WXWebpageObject>(req.message->mediaObject);
    if (!webpage || webpage->webpageUrl.empty() || req.message->thumbData.size() > WXMediaMessage::maxThumbBytes)
        return nullptr;
    request["title"] = req.message->title;
    request["description"] = req.message->description;
    request["webpageUrl"] = webpage->webpageUrl;
    request["thumbBytes"] = req.message->thumbData.size();
    return request;
}

}  // namespace

void WXMediaMessage::setThumbImage(const std::shared_ptr<UIImage>& image)
{
    // Clearing first leaves a null image with no thumbnail.
    thumbData.clear();
    if (!image)
        return;
    // Qualities are tried from best to worst and the first result that fits is kept: 40 KB at 0.9
    // and 30 KB at 0.7 keep the 0.7 result. If none fits, the 0.3 result stays, and
    // `describeRequest` then refuses the message.
    for (double quality : {0.9, 0.7, 0.5, 0.3}) {
        thumbData = image->jpegData(quality);
        if (thumbData.size() <= maxThumbBytes)
            return;
    }
}

bool WXApi::registerApp(const std::string& appId)
{
    const bool ok = platform::hasKeyForm(appId, "wx", 16, platform::lowerHexDigits);
    OutsideApps::record("wechat", "registerApp", {{"appId", appId}, {"accepted", ok}});
    // A rejected identifier leaves the earlier registration in place.
    if (ok)
        weChatState().appId = appId;
    return ok;
}

std::string WXApi::registeredAppId()
{
    return weChatState().appId;
}

bool WXApi::isWXAppInstalled()
{
    return OutsideApps::isInstalled(OutsideApp::WeChat);
}

bool WXApi::isWXAppSupportApi()
{
    return isWXAppInstalled();
}

std::string WXApi::getWXAppInstallUrl()
{
    return "https://itunes.apple.com/cn/app/id414478124";
}

bool WXApi::sendReq(const std::shared_ptr<BaseReq>& req)
{
    auto message = std::dynamic_pointer_cast<SendMessageToWXReq>(req);
    // Any other kind of request gets a null description, so it is recorded as not accepted.
    Json request = message ? describeRequest(*message) : Json(nullptr);
    const std::string appId = weChatState().appId;
    bool accepted = !request.is_null() && isWXAppInstalled() && !appId.empty();

    Json details = request.is_null() ? Json::object() : request;
    details["accepted"] = accepted;
    OutsideApps::record("wechat", "sendReq", details);
    if (!accepted)
        return false;

    // A text message has no title or link: its text stands for the title.
    OutgoingLog::share(message->scene == WXSceneTimeline ? "wechat-moments" : "wechat",
        message->bText ? message->text : message->message->title,
        message->bText ? std::string() : request.value("webpageUrl", std::string()));
    // The identifier is captured by value, so a later `registerApp` does not change where this
    // answer goes. Ok gives errcode 0.
    OutsideApps::handOver(OutsideApp::WeChat, "share", request, [appId](HandOverAnswer answer) {
        OutsideApps::openInApplication(platform::makeCallbackUrl("wx" + appId, "sendresp",
            {{"errcode", std::to_string(errCodeFor(answer))}, {"errstr", errStrFor(answer)}, {"type", "0"},
                {"lang", "zh_CN"}, {"country", "CN"}}));
    });
    return true;
}

bool WXApi::handleOpenURL(const std::string& url, const std::weak_ptr<WXApiDelegate>& delegate)
{
    const std::string appId = weChatState().appId;
    auto parsed = platform::parseCallbackUrl(url);
    if (appId.empty() || !parsed || parsed->scheme != "wx" + appId || parsed->host != "sendresp")
        return false;
    auto codeText = parsed->value("errcode").value_or("");
    int code = 0;
    // "-2" parses to -2. An empty value, "abc" or "2x" makes the URL count as not WeChat's, and no
    // delegate is called.
    auto [end, error] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
    if (codeText.empty() || error != std::errc() || end != codeText.data() + codeText.size())
        return false;

    SendMessageToWXResp resp;
    resp.errCode = code;
    resp.errStr = parsed->value("errstr").value_or("");
    resp.lang = parsed->value("lang").value_or("");
    resp.country = parsed->value("country").value_or("");
    // The URL counts as handled even when the delegate is gone.
    if (auto target = delegate.lock())
        target->onResp(resp);
    return true;
}
