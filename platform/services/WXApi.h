#pragma once
// The WeChat client library: registration of the application's WeChat identifier, the
// presence test, and messages sent to a chat (scene 0) or to Moments (scene 1). WeChat's
// answer returns through the call-back URL "wx<appid>://sendresp?..." that the
// application hands to `handleOpenURL`, which calls the delegate's `onResp`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum WXErrCode {
    WXSuccess = 0,
    WXErrCodeCommon = -1,
    WXErrCodeUserCancel = -2,
    WXErrCodeSentFail = -3,
    WXErrCodeAuthDeny = -4,
    WXErrCodeUnsupport = -5,
};

enum WXScene {
    WXSceneSession = 0,   // a chat with a friend
    WXSceneTimeline = 1,  // Moments
};

class BaseReq {
public:
    virtual ~BaseReq() = default;
    int type = 0;
    std::string openID;
};

class BaseResp {
public:
    virtual ~BaseResp() = default;
    int errCode = WXSuccess;
    std::string errStr;
    int type = 0;
};

class SendMessageToWXResp : public BaseResp {
public:
    std::string lang;
    std::string country;
};

class UIImage;

class WXMediaObject {
public:
    virtual ~WXMediaObject() = default;
};

class WXWebpageObject : public WXMediaObject {
public:
    static std::shared_ptr<WXWebpageObject> object() { return std::make_shared<WXWebpageObject>(); }
    std::string webpageUrl;
};

class WXMediaMessage {
public:
    static std::shared_ptr<WXMediaMessage> message() { return std::make_shared<WXMediaMessage>(); }
    // WeChat takes a thumbnail of at most 32 KB; a larger one makes the send fail.
    static constexpr std::size_t maxThumbBytes = 32 * 1024;

    std::string title;
    std::string description;
    std::vector<std::uint8_t> thumbData;  // JPEG or PNG bytes; empty for none
    std::shared_ptr<WXMediaObject> mediaObject;
    void setThumbData(std::vector<std::uint8_t> data) { thumbData = std::move(data); }
    // The image as JPEG, at the best quality that fits the 32 KB limit; null clears it.
    void setThumbImage(const std::shared_ptr<UIImage>& image);
};

class SendMessageToWXReq : public BaseReq {
public:
    bool bText = false;  // a text message (`text`) or a media one (`message`)
    std::string text;
    std::shared_ptr<WXMediaMessage> message;
    int scene = WXSceneSession;
};

class WXApiDelegate {
public:
    virtual ~WXApiDelegate() = default;
    virtual void onReq(const BaseReq& req) {}
    virtual void onResp(const BaseResp& resp) {}
};

class WXApi {
public:
    // Keeps the identifier ("wx" + 16 hexadecimal digits); false for anything else.
    static bool registerApp(const std::string& appId);
    static std::string registeredAppId();
    static bool isWXAppInstalled();
    static bool isWXAppSupportApi();
    static std::string getWXAppInstallUrl();
    // Hands the request to WeChat; NO when WeChat is missing, no identifier is registered
    // or the request is malformed (media message without a web page, thumbnail too large).
    static bool sendReq(const std::shared_ptr<BaseReq>& req);
    // Reads a call-back URL of the registered identifier and answers `delegate`; NO for a
    // URL that is not WeChat's answer to this application.
    static bool handleOpenURL(const std::string& url, const std::weak_ptr<WXApiDelegate>& delegate);
};
