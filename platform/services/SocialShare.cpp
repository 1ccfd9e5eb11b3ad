/*
 * Stores the WeChat settings in service state and serves shares. Each requested platform gets one
 * answer: an SMS share goes either to the SMS hand-over or to an unavailable alert, and any other
 * platform goes straight to an unavailable answer. Answers made here are posted to the main run
 * loop; the hand-over's answer is passed to the completion as it arrives.
 */
#include "platform/services/SocialShare.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/OutgoingLog.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/ServiceAlerts.h"
#include "platform/services/ServiceState.h"
#include "platform/services/WXApi.h"

namespace {

struct ShareState {
    std::string appId;
    std::string appSecret;
    std::string url;
};

ShareState& shareState()
{
    return platform::serviceState<ShareState>();
}

// Posting defers the completion until after the share call has returned; an empty completion is
// skipped.
void completeShare(const std::function<void(const SocialShareResponse&)>& completion, SocialShareResponse response)
{
    if (completion)
        RunLoop::main().post([completion, response] { completion(response); });
}

// The trailing return covers a value outside the three cases.
int codeFor(HandOverAnswer answer)
{
    switch (answer) {
    case HandOverAnswer::Ok: return SocialShareResponseSuccess;
    case HandOverAnswer::Cancel: return SocialShareResponseCancel;
    case HandOverAnswer::Fail: return SocialShareResponseFailed;
    }
    return SocialShareResponseFailed;
}

void postSms(const std::string& content, const std::vector<std::uint8_t>& image, const void* presentedController,
    const std::function<void(const SocialShareResponse&)>& completion)
{
    const bool available = SocialShare::isSMSAvailable();
    // The attempt is recorded whether or not SMS is available, with only the image's size and
    // whether a controller was given.
    OutsideApps::record("share", "postSNS",
        {{"platform", SocialShareToSms}, {"content", content}, {"imageBytes", image.size()},
            {"presented", presentedController != nullptr}, {"available", available}});
    // Without SMS the user sees the alert and the completion hears 5010,
    // SocialShareResponseUnavailable.
    if (!available) {
        ServiceAlerts::show({"sms", "提示", "您的设备不支持短信功能", {"确定"}});
        completeShare(completion, {SocialShareResponseUnavailable, SocialShareToSms});
        return;
    }
    // The composer shows the body; sending or cancelling it answers the completion.
    OutgoingLog::share(SocialShareToSms, content, "");
    // The answer maps Ok, Cancel and Fail to 200, 5005 and 500; here the completion is called from
    // the answer itself, not posted.
    OutsideApps::handOver(OutsideApp::SMS, "sms", Json{{"body", content}, {"imageBytes", image.size()}},
        [completion](HandOverAnswer answer) {
            if (completion)
                completion({codeFor(answer), SocialShareToSms});
        });
}

}  // namespace

void SocialShare::setWXAppId(const std::string& appId, const std::string& appSecret, const std::string& url)
{
    auto& s = shareState();
    s.appId = appId;
    s.appSecret = appSecret;
    s.url = url;
    // The secret stays out of the record: it is a credential.
    OutsideApps::record("share", "setWXAppId", {{"appId", appId}, {"url", url}, {"hasSecret", !appSecret.empty()}});
    WXApi::registerApp(appId);
}

const std::string& SocialShare::wxAppId()
{
    return shareState().appId;
}
const std::string& SocialShare::wxAppSecret()
{
    return shareState().appSecret;
}
const std::string& SocialShare::wxShareUrl()
{
    return shareState().url;
}

bool SocialShare::isSMSAvailable()
{
    return OutsideApps::isInstalled(OutsideApp::SMS);
}

void SocialShare::postSNSWithTypes(const std::vector<std::string>& platforms, const std::string& content,
    const std::vector<std::uint8_t>& image, const void* presentedController,
    std::function<void(const SocialShareResponse&)> completion)
{
    // One answer per entry: ["sms", "mail"] gives an SMS answer plus a 5010 for "mail", a repeated
    // "sms" posts twice, and an empty list gives no answer at all.
    for (const auto& platform : platforms) {
        if (platform == SocialShareToSms) {
            postSms(content, image, presentedController, completion);
            continue;
        }
        OutsideApps::record("share", "postSNS", {{"platform", platform}, {"available", false}});
        completeShare(completion, {SocialShareResponseUnavailable, platform});
    }
}
