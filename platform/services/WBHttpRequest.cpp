/*
 * Simulates requests to Weibo's open API. Making a request turns its parameters into an object,
 * records it with the outside apps and posts its delivery to the main run loop. Delivery splits
 * the URL into host and path, checks that the host is reachable, and takes the answer from
 * `answer`, which picks the endpoint by the end of the path and checks the token against the
 * simulated tokens. The delegate hears the status first, then the body twice or an error, unless
 * it was dropped in between.
 */
#include "platform/services/WBHttpRequest.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/Reachability.h"
#include "platform/services/SimulatedTokens.h"

namespace {

struct Answer {
    int status = 200;
    Json body;
};

// A string value comes back as it is, any other non-null value as its JSON text (the number 42
// gives "42"), and a missing or null value as empty.
std::string text(const Json& params, const std::string& name)
{
    auto found = params.find(name);
    if (found == params.end() || found->is_null())
        return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

Json apiError(const std::string& error, int code, const std::string& path)
{
    return Json{{"error", error}, {"error_code", code}, {"request", path}};
}

// What Weibo's open API answers, from the simulated account.
Answer answer(const std::string& path, const Json& params)
{
    const std::string token = text(params, "access_token");
    const bool tokenValid = platform::isSimulatedToken("weibo", token);
    // The path is matched by its end, so any base address works. The path keeps any "?..." part of
    // the URL, so such a URL falls through to the 404 answer.
    if (endsWith(path, "/2/users/show.json")) {
        const Json& user = OutsideApps::accounts().weiboUser;
        if (!tokenValid)
            return {403, apiError("invalid_access_token", 21332, "/2/users/show.json")};
        // Both sides go through `text`, so a numeric uid 123 matches an idstr of "123".
        if (text(params, "uid") != text(user, "idstr"))
            return {400, apiError("User does not exists!", 20003, "/2/users/show.json")};
        return {200, user};
    }
    if (endsWith(path, "/oauth2/revokeoauth2")) {
        if (!tokenValid)
            return {403, apiError("invalid_access_token", 21332, "/oauth2/revokeoauth2")};
        // Only a token that passed the check above is revoked.
        platform::revokeSimulatedToken("weibo", token);
        return {200, Json{{"result", "true"}}};
    }
    return {404, apiError("Request Api not found!", 10022, path)};
}

}  // namespace

// A non-object `params` becomes an empty object, so `params_` is always an object that `text` and
// `find` can search.
WBHttpRequest::WBHttpRequest(std::string url, std::string httpMethod, Json params,
    std::weak_ptr<WBHttpRequestDelegate> delegate, std::string tag)
    : url_(std::move(url)),
      httpMethod_(std::move(httpMethod)),
      params_(params.is_object() ? std::move(params) : Json::object()),
      delegate_(std::move(delegate)),
      tag_(std::move(tag))
{
}

std::shared_ptr<WBHttpRequest> WBHttpRequest::requestWithAccessToken(const std::string& accessToken,
    const std::string& url, const std::string& httpMethod, Json params, std::weak_ptr<WBHttpRequestDelegate> delegate,
    const std::string& tag)
{
    if (!params.is_object())
        params = Json::object();
    // An "access_token" already in `params` wins. An empty `accessToken` adds nothing, so the
    // request goes out without a token and the simulated API answers 403.
    if (!params.contains("access_token") && !accessToken.empty())
        params["access_token"] = accessToken;
    return requestWithURL(url, httpMethod, std::move(params), std::move(delegate), tag);
}

std::shared_ptr<WBHttpRequest> WBHttpRequest::requestWithURL(const std::string& url, const std::string& httpMethod,
    Json params, std::weak_ptr<WBHttpRequestDelegate> delegate, const std::string& tag)
{
    // The request starts at once. A caller who wants nothing delivered must call `disconnect`
    // before the main run loop reaches it.
    auto request = std::make_shared<WBHttpRequest>(url, httpMethod, std::move(params), std::move(delegate), tag);
    request->start();
    return request;
}

void WBHttpRequest::disconnect()
{
    delegate_.reset();
}

void WBHttpRequest::start()
{
    // The call is recorded before delivery is posted, so the log holds it even when no delegate is
    // left to answer.
    OutsideApps::record(
        "weibo", "request", {{"url", url_}, {"httpMethod", httpMethod_}, {"params", params_}, {"tag", tag_}});
    // The request keeps itself alive until it has answered, as the library retains it.
    RunLoop::main().post([self = shared_from_this()] { self->deliver(); });
}

void WBHttpRequest::deliver()
{
    // The locked pointer keeps the delegate alive through every call below.
    auto delegate = delegate_.lock();
    if (!delegate)
        return;
    auto schemeEnd = url_.find("://");
    const std::string rest = schemeEnd == std::string::npos ? url_ : url_.substr(schemeEnd + 3);
    const std::string host = rest.substr(0, rest.find('/'));
    const std::string path = rest.find('/') == std::string::npos ? "/" : rest.substr(rest.find('/'));
    if (schemeEnd == std::string::npos || host.empty()) {
        delegate->didFailWithError(*this, NSError{"NSURLErrorDomain", -1002, "unsupported URL"});
        return;
    }
    if (!Reachability::reachabilityWithHostName(host)->isReachable()) {
        delegate->didFailWithError(
            *this, NSError{"NSURLErrorDomain", -1009, "The Internet connection appears to be offline."});
        return;
    }
    auto [status, body] = answer(path, params_);
    const std::string bodyText = body.dump();
    delegate->didReceiveResponse(*this, status);
    // A delegate that calls `disconnect` inside `didReceiveResponse` resets `delegate_`, and that
    // stops the rest even though the local pointer still holds the delegate.
    if (delegate_.expired())
        return;
    if (status == 200) {
        delegate->didFinishLoadingWithResult(*this, bodyText);
        delegate->didFinishLoadingWithDataResult(*this, bodyText);
    } else {
        // The code is the body's "error_code" (21332 for a bad token) and falls back to the HTTP
        // status when the body has none.
        NSError error{"WeiboSDKErrorDomain", body.value("error_code", status), "the open API refused the request"};
        error.userInfo = Json{{"error", body}, {"statusCode", status}};
        delegate->didFailWithError(*this, error);
    }
}
