#pragma once
// Weibo's open API ("2/users/show.json", "oauth2/revokeoauth2") through the Weibo client
// library. A request starts when made and answers its delegate on the main run loop: the
// HTTP status, then the body as text and as data, or a failure. The simulated service
// answers from the simulated account (OutsideApps::accounts()) for the tokens it issued.
#include "platform/foundation/Json.h"
#include "platform/foundation/NSError.h"

#include <memory>
#include <string>

class WBHttpRequest;

class WBHttpRequestDelegate {
public:
    virtual ~WBHttpRequestDelegate() = default;
    virtual void didReceiveResponse(const WBHttpRequest& request, int statusCode) {}
    virtual void didFailWithError(const WBHttpRequest& request, const NSError& error) {}
    virtual void didFinishLoadingWithResult(const WBHttpRequest& request, const std::string& result) {}
    // The answer body's bytes.
    virtual void didFinishLoadingWithDataResult(const WBHttpRequest& request, const std::string& data) {}
};

class WBHttpRequest : public std::enable_shared_from_this<WBHttpRequest> {
public:
    // `url` is absolute ("https://api.weibo.com/2/users/show.json"); `params` an object of
    // texts; "access_token" is added from `accessToken` when missing.
    static std::shared_ptr<WBHttpRequest> requestWithAccessToken(const std::string& accessToken, const std::string& url,
        const std::string& httpMethod, Json params, std::weak_ptr<WBHttpRequestDelegate> delegate,
        const std::string& tag);
    static std::shared_ptr<WBHttpRequest> requestWithURL(const std::string& url, const std::string& httpMethod,
        Json params, std::weak_ptr<WBHttpRequestDelegate> delegate, const std::string& tag);

    const std::string& url() const { return url_; }
    const std::string& httpMethod() const { return httpMethod_; }
    const Json& params() const { return params_; }
    const std::string& tag() const { return tag_; }
    // Drops the delegate: nothing is delivered after this.
    void disconnect();

    WBHttpRequest(std::string url, std::string httpMethod, Json params, std::weak_ptr<WBHttpRequestDelegate> delegate,
        std::string tag);

private:
    void start();
    void deliver();

    std::string url_;
    std::string httpMethod_;
    Json params_;
    std::weak_ptr<WBHttpRequestDelegate> delegate_;
    std::string tag_;
};
