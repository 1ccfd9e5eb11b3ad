#pragma once
// The social-sharing facility. At start-up it takes the WeChat identifier, secret and the
// share-page address and registers the identifier with the WeChat client library. It posts
// SMS shares: the message composer (the SMS hand-over) when the device can send text
// messages, otherwise its own alert; the completion hears a response code, 200 for sent.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr const char* SocialShareToSms = "sms";

enum SocialShareResponseCode {
    SocialShareResponseSuccess = 200,
    SocialShareResponseFailed = 500,
    SocialShareResponseCancel = 5005,
    SocialShareResponseUnavailable = 5010,  // the device cannot send, or the platform is unknown
};

struct SocialShareResponse {
    int responseCode = SocialShareResponseSuccess;
    std::string platform;  // "sms"
};

class SocialShare {
public:
    static void setWXAppId(const std::string& appId, const std::string& appSecret, const std::string& url);
    static const std::string& wxAppId();
    static const std::string& wxAppSecret();
    static const std::string& wxShareUrl();

    static bool isSMSAvailable();
    // Posts `content` (and optional image bytes) to each platform of `platforms`; only "sms"
    // is served. `presentedController` is the screen the composer shows over (opaque). The
    // completion runs on the main run loop once per platform.
    static void postSNSWithTypes(const std::vector<std::string>& platforms, const std::string& content,
        const std::vector<std::uint8_t>& image, const void* presentedController,
        std::function<void(const SocialShareResponse&)> completion);
};
