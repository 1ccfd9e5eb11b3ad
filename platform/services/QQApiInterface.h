#pragma once
// The QQ client library's share side: a news object (link, title, description, preview
// image address) sent to a QQ friend or to Qzone. It needs the QQ identifier registered by
// a TencentOAuth first. QQ's answer returns through "tencent<appid>://response_from_qq?...",
// which `handleOpenURL` turns into the delegate's onResp.
#include <memory>
#include <string>

enum QQApiSendResultCode {
    EQQAPISENDSUCESS = 0,
    EQQAPIQQNOTINSTALLED = 1,
    EQQAPIQQNOTSUPPORTAPI = 2,
    EQQAPIMESSAGETYPEINVALID = 3,
    EQQAPIMESSAGECONTENTNULL = 4,
    EQQAPIMESSAGECONTENTINVALID = 5,
    EQQAPIAPPNOTREGISTED = 6,
    EQQAPISENDFAILD = -1,
};

class QQApiObject {
public:
    virtual ~QQApiObject() = default;
    std::string title;
    std::string description;
};

class QQApiNewsObject : public QQApiObject {
public:
    static std::shared_ptr<QQApiNewsObject> objectWithURL(const std::string& url, const std::string& title,
        const std::string& description, const std::string& previewImageURL);
    std::string url;              // the page shared; must not be empty
    std::string previewImageURL;  // may be relative or empty
};

class SendMessageToQQReq {
public:
    static std::shared_ptr<SendMessageToQQReq> reqWithContent(std::shared_ptr<QQApiObject> message);
    std::shared_ptr<QQApiObject> message;
};

class QQBaseResp {
public:
    virtual ~QQBaseResp() = default;
    std::string result;  // "0" sent, "-4" cancelled, others failed
    std::string errorDescription;
};

class SendMessageToQQResp : public QQBaseResp {};

class QQApiInterfaceDelegate {
public:
    virtual ~QQApiInterfaceDelegate() = default;
    virtual void onResp(const QQBaseResp& resp) {}
};

class QQApiInterface {
public:
    static QQApiSendResultCode sendReq(const std::shared_ptr<SendMessageToQQReq>& req);
    static QQApiSendResultCode SendReqToQZone(const std::shared_ptr<SendMessageToQQReq>& req);
    static bool handleOpenURL(const std::string& url, const std::weak_ptr<QQApiInterfaceDelegate>& delegate);
    static bool isQQInstalled();
    static bool isQQSupportApi();
    static std::string getQQInstallUrl();
};
