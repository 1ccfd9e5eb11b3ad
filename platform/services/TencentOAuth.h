#pragma once
// The QQ client library's log-in side. Making a TencentOAuth registers the application's QQ
// identifier (a ten-digit text) with the library, which the share interface needs too.
// `authorize` hands the log-in to QQ (or to its web page when QQ is missing); the answer
// returns through the call-back URL "tencent<appid>://oauth?..." that the application hands
// to `HandleOpenURL`, and reaches the delegate as tencentDidLogin / tencentDidNotLogin.
// `getUserInfo` then answers "nickname", "figureurl" ... through getUserInfoResponse.
#include "platform/foundation/Json.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr const char* kOPEN_PERMISSION_GET_USER_INFO = "get_user_info";
inline constexpr const char* kOPEN_PERMISSION_GET_SIMPLE_USER_INFO = "get_simple_user_info";
inline constexpr const char* kOPEN_PERMISSION_ADD_SHARE = "add_share";

enum REPONSE_RESULT { URLREQUEST_SUCCEED = 0, URLREQUEST_FAILED = 1 };

// The answer of an open-API call such as getUserInfo.
struct APIResponse {
    int retCode = URLREQUEST_SUCCEED;
    int detailRetCode = 0;
    std::string errorMsg;
    std::string message;  // the answer's JSON text
    Json jsonResponse;    // the decoded answer
};

class TencentOAuth;

class TencentSessionDelegate {
public:
    virtual ~TencentSessionDelegate() = default;
    virtual void tencentDidLogin() {}
    virtual void tencentDidNotLogin(bool cancelled) {}
    virtual void tencentDidNotNetWork() {}
    virtual void tencentDidLogout() {}
    virtual void getUserInfoResponse(const APIResponse& response) {}
};

class TencentOAuth : public std::enable_shared_from_this<TencentOAuth> {
public:
    // initWithAppId:andDelegate:
    static std::shared_ptr<TencentOAuth> create(
        const std::string& appId, std::weak_ptr<TencentSessionDelegate> delegate);

    const std::string& appId() const { return appId_; }
    const std::string& accessToken() const { return accessToken_; }
    const std::string& openId() const { return openId_; }
    double expirationDate() const { return expirationDate_; }  // seconds since the epoch; 0 for none
    bool isSessionValid() const;

    // Hands the log-in to QQ; NO when the identifier is not ten digits or no permission is asked.
    bool authorize(const std::vector<std::string>& permissions, bool inSafari = false);
    // Asks for the user's information; NO without a valid session.
    bool getUserInfo();
    // Forgets the session; `delegate` (may be empty) hears tencentDidLogout.
    void logout(const std::weak_ptr<TencentSessionDelegate>& delegate);

    static bool iphoneQQInstalled();
    static bool iphoneQQSupportSSOLogin();
    // The identifier of the last authorisation object made; empty before any.
    static std::string registeredAppId();
    // The library's URL handler: takes QQ's answers to this application (log-ins and shares).
    static bool CanHandleOpenURL(const std::string& url);
    static bool HandleOpenURL(const std::string& url);

    TencentOAuth(const std::string& appId, std::weak_ptr<TencentSessionDelegate> delegate);

private:
    void finishLogin(const std::string& error, const std::string& token, const std::string& openId, double expiresIn);

    std::string appId_;
    std::weak_ptr<TencentSessionDelegate> delegate_;
    std::string accessToken_;
    std::string openId_;
    double expirationDate_ = 0;
};
