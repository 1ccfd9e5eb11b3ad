#pragma once
// The Weibo client library: registration of the application key, the presence test, an
// authorisation request (redirect address, scope) and a message with text and an image.
// Weibo's answer returns through the call-back URL "wb<key>://response?..." that the
// application hands to `handleOpenURL`, which calls didReceiveWeiboResponse with a
// WBAuthorizeResponse (status code, access token, user information with "uid") or a
// WBSendMessageToWeiboResponse. Open-API calls are WBHttpRequest's (WBHttpRequest.h).
#include "platform/foundation/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class WBHttpRequestDelegate;

enum WeiboSDKResponseStatusCode {
    WeiboSDKResponseStatusCodeSuccess = 0,
    WeiboSDKResponseStatusCodeUserCancel = -1,
    WeiboSDKResponseStatusCodeSentFail = -2,
    WeiboSDKResponseStatusCodeAuthDeny = -3,
    WeiboSDKResponseStatusCodeUserCancelInstall = -4,
    WeiboSDKResponseStatusCodeUnsupport = -99,
    WeiboSDKResponseStatusCodeUnknown = -100,
};

class WBBaseRequest {
public:
    virtual ~WBBaseRequest() = default;
    Json userInfo;  // handed back unchanged as the answer's requestUserInfo
};

class WBAuthorizeRequest : public WBBaseRequest {
public:
    static std::shared_ptr<WBAuthorizeRequest> request() { return std::make_shared<WBAuthorizeRequest>(); }
    std::string redirectURI;
    std::string scope;
};

class WBImageObject {
public:
    static std::shared_ptr<WBImageObject> object() { return std::make_shared<WBImageObject>(); }
    std::vector<std::uint8_t> imageData;
};

class WBMessageObject {
public:
    static std::shared_ptr<WBMessageObject> message() { return std::make_shared<WBMessageObject>(); }
    std::string text;
    std::shared_ptr<WBImageObject> imageObject;
};

class WBSendMessageToWeiboRequest : public WBBaseRequest {
public:
    static std::shared_ptr<WBSendMessageToWeiboRequest> requestWithMessage(std::shared_ptr<WBMessageObject> message,
        std::shared_ptr<WBAuthorizeRequest> authInfo, std::optional<std::string> accessToken);
    std::shared_ptr<WBMessageObject> message;
    std::shared_ptr<WBAuthorizeRequest> authInfo;
    std::optional<std::string> accessToken;
};

class WBBaseResponse {
public:
    virtual ~WBBaseResponse() = default;
    int statusCode = WeiboSDKResponseStatusCodeSuccess;
    Json userInfo = Json::object();
    Json requestUserInfo;  // the request's userInfo
};

class WBAuthorizeResponse : public WBBaseResponse {
public:
    std::string userID;  // empty when the answer names no user
    std::string accessToken;
    std::string refreshToken;
    double expirationDate = 0;  // seconds since the epoch
};

class WBSendMessageToWeiboResponse : public WBBaseResponse {};

class WeiboSDKDelegate {
public:
    virtual ~WeiboSDKDelegate() = default;
    virtual void didReceiveWeiboRequest(const WBBaseRequest& request) {}
    virtual void didReceiveWeiboResponse(const WBBaseResponse& response) {}
};

class WeiboSDK {
public:
    static void enableDebugMode(bool enabled);
    static bool isDebugMode();
    // Keeps the application key (ten digits); false for anything else.
    static bool registerApp(const std::string& appKey);
    static std::string registeredAppKey();
    static bool isWeiboAppInstalled();
    static bool isCanShareInWeiboAPP();
    static std::string getWeiboAppInstallUrl();

    // Hands an authorisation or a message to Weibo (an authorisation to the library's own
    // web page when Weibo is missing); NO without a registered key or with a malformed request.
    static bool sendRequest(const std::shared_ptr<WBBaseRequest>& request);
    // Reads Weibo's call-back URL to this application and answers `delegate`; NO otherwise.
    static bool handleOpenURL(const std::string& url, const std::weak_ptr<WeiboSDKDelegate>& delegate);
    // Revokes the token on Weibo's side; `delegate` (may be empty) hears the answer by `tag`.
    static void logOutWithToken(const std::optional<std::string>& token,
        const std::weak_ptr<WBHttpRequestDelegate>& delegate, const std::string& tag);
};
