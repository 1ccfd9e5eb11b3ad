#pragma once
// The outside apps beside the application (WeChat, QQ, Weibo, the SMS composer), as the
// tests and the headless host see them: which are installed, what the application handed
// over to them, and what they answer.
//
// A share or a log-in handed to an outside app stays pending until someone answers it
// (ok, cancel, fail), unless an automatic answer is set. The answer comes back on the main
// run loop, the way the real app returns: by opening a call-back URL in the application
// through the URL opener that the application object installs.
#include "platform/foundation/Json.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class OutsideApp { WeChat, QQ, Weibo, SMS };

enum class HandOverAnswer { Ok, Cancel, Fail };

struct HandOver {
    int id = 0;
    OutsideApp app = OutsideApp::WeChat;
    std::string kind;                      // "share", "authorize", "sms"
    Json request;                          // what was asked, as the outside app received it
    std::optional<HandOverAnswer> answer;  // none while pending
};

// The people the simulated services know: the account that authorises on Weibo and QQ.
struct SimulatedAccounts {
    // Weibo's "2/users/show.json" record of the user.
    Json weiboUser{{"id", 5712345678LL}, {"idstr", "5712345678"}, {"screen_name", "草原上的风"}, {"name", "草原上的风"},
        {"location", "内蒙古 呼和浩特"}, {"gender", "m"},
        {"profile_image_url", "https://tva1.sinaimg.cn/crop.0.0.180.180.50/sim5712345678.jpg"}};
    // Whether Weibo's authorisation answer names the user ("uid" in its user information).
    bool weiboAnswerCarriesUid = true;
    // QQ's open id (32 upper-case hexadecimal digits) and user information.
    std::string qqOpenId = "5A3C8E1F0B7D4926A1E3C5B7D9F02468";
    std::string qqNickname = "敕勒川";
};

class OutsideApps {
public:
    // Installed or missing; all four are installed at first. For SMS: the device can send.
    static void setInstalled(OutsideApp app, bool installed);
    static bool isInstalled(OutsideApp app);
    // "wechat", "qq", "weibo", "sms" and back.
    static std::string nameOf(OutsideApp app);
    static std::optional<OutsideApp> appNamed(const std::string& name);

    // Facilities hand work over here; `respond` runs on the main run loop once answered.
    static int handOver(OutsideApp app, std::string kind, Json request, std::function<void(HandOverAnswer)> respond);
    static std::vector<HandOver> pending();
    static const std::vector<HandOver>& handOvers();  // all, in order, answered or not
    // Answers the oldest pending hand-over (of `app`); false when there is none.
    static bool answer(HandOverAnswer answer);
    static bool answer(OutsideApp app, HandOverAnswer answer);
    // Every later hand-over is answered so at once (the host's unattended runs); none to stop.
    static void setAutoAnswer(std::optional<HandOverAnswer> answer);

    // The way back into the application: opens `url` in it, returning its handler's answer.
    static void setUrlOpener(std::function<bool(const std::string&)> opener);
    static bool openInApplication(const std::string& url);
    static const std::vector<std::string>& urlsOpenedInApplication();

    // What the application asked of the services, one record per call:
    // {"service": "wechat", "call": "sendReq", ...details}.
    static void record(const std::string& service, const std::string& call, Json details = Json::object());
    static const std::vector<Json>& calls();
    static std::vector<Json> calls(const std::string& service);

    static SimulatedAccounts& accounts();

    // Back to the start: every app installed, nothing asked, every facility unregistered,
    // no URL opener or alert presenter, the simulated device and accounts as at first.
    static void reset();
};
