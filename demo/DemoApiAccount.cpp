// Accounts (log-in, registration, social log-in, the user's record and changes), the
// device survey and the user's messages.
#include "demo/DemoApi.h"

#include <algorithm>

namespace demo {
namespace {

ApiAnswer signedIn(const std::string& token)
{
    return ApiAnswer{200, std::nullopt, token};
}

const char* const kSignInFirst = "请先登录";

}  // namespace

ApiAnswer DemoApi::login(const ApiRequest& request)
{
    const Json& params = api::objectOrEmpty(request.params);
    std::string username = api::text(params, "username");
    Json* user = findUser(username);
    if (username.empty() || !user || !user->contains("password") ||
        api::text(*user, "password") != api::text(params, "password"))
        return api::failed(401, "用户名或密码错误");
    (*user)["lastLoginTime"] = now_();
    adoptDeviceTickets(username, params.value("imei", Json()));
    return signedIn(issueToken(username));
}

ApiAnswer DemoApi::registerUser(const ApiRequest& request)
{
    const Json& params = api::objectOrEmpty(request.params);
    std::string username = api::text(params, "username");
    if (username.empty() || api::text(params, "password").empty())
        return api::refused("用户名和密码不能为空");
    if (findUser(username))
        return api::refused("用户名已存在");
    Json roles = params.value("newRoles", Json::array({"USER"}));
    data_.users.push_back({{"id", nextId_++}, {"username", username}, {"password", api::text(params, "password")},
        {"telephone", params.value("telephone", Json())}, {"email", nullptr}, {"roles", roles},
        {"lastLoginTime", now_()}});
    adoptDeviceTickets(username, params.value("imei", Json()));
    return signedIn(issueToken(username));
}

// A social account becomes a user of its own, named after the service and its id there.
ApiAnswer DemoApi::thirdLogin(const ApiRequest& request)
{
    const Json& params = api::objectOrEmpty(request.params);
    std::string type = api::text(params, "thirdType");
    std::string openId = api::text(params, "openId");
    if (type.empty() || openId.empty())
        return api::failed(400, "缺少 thirdType 或 openId");
    std::string username = type + "_" + openId;
    Json* user = findUser(username);
    if (!user) {
        data_.users.push_back({{"id", nextId_++}, {"username", username},
            {"screenName", params.value("screenName", Json(""))}, {"thirdType", type}, {"openId", openId},
            {"telephone", nullptr}, {"email", nullptr}, {"roles", Json::array({"USER"})}});
        user = &data_.users.back();
    }
    (*user)["lastLoginTime"] = now_();
    adoptDeviceTickets(username, params.value("imei", Json()));
    return signedIn(issueToken(username));
}

ApiAnswer DemoApi::userMe(const ApiRequest& request)
{
    Json* user = userForToken(request.token);
    if (!user)
        return api::failed(401, kSignInFirst);
    return api::json({{"username", (*user)["username"]}, {"telephone", user->value("telephone", Json())},
        {"email", user->value("email", Json())}, {"lastLoginTime", user->value("lastLoginTime", Json(0))}});
}

ApiAnswer DemoApi::userUpdate(const ApiRequest& request)
{
    Json* user = userForToken(request.token);
    if (!user)
        return api::failed(401, kSignInFirst);
    const Json& params = api::objectOrEmpty(request.params);
    bool changed = false;
    for (const char* key : {"telephone", "email"}) {
        if (params.contains(key) && params[key].is_string()) {
            (*user)[key] = params[key];
            changed = true;
        }
    }
    return changed ? api::done() : api::failed(400, "缺少 telephone 或 email");
}

ApiAnswer DemoApi::changePassword(const ApiRequest& request)
{
    Json* user = userForToken(request.token);
    if (!user)
        return api::failed(401, kSignInFirst);
    std::string password = api::text(api::objectOrEmpty(request.params), "newPassword");
    if (password.empty())
        return api::failed(400, "新密码不能为空");
    (*user)["password"] = password;
    return api::done();
}

// The survey state of a device: its answers, or an empty "imei" when it has none.
ApiAnswer DemoApi::userInfo(const ApiRequest& request)
{
    std::string imei = api::queryValue(request.query, "imei");
    for (const Json& info : data_.userInfos)
        if (!imei.empty() && api::text(info, "imei") == imei)
            return api::json(info);
    return api::json({{"imei", ""}});
}

ApiAnswer DemoApi::userInfoSave(const ApiRequest& request)
{
    const Json& params = api::objectOrEmpty(request.params);
    std::string imei = api::text(params, "imei");
    if (imei.empty())
        return api::failed(400, "缺少 imei");
    Json info = {{"imei", imei}, {"age", params.value("age", Json(""))}, {"gender", params.value("gender", Json(""))},
        {"job", params.value("job", Json(""))}};
    for (Json& existing : data_.userInfos)
        if (api::text(existing, "imei") == imei) {
            existing = std::move(info);
            return api::done();
        }
    data_.userInfos.push_back(std::move(info));
    return api::done();
}

// Messages without "imei" are for every device; the newest come first.
ApiAnswer DemoApi::userMessages(const ApiRequest& request)
{
    ListQuery query = parseListQuery(request.query, 20);
    if (!query.error.empty())
        return api::failed(400, query.error);
    Json messages = Json::array();
    for (const Json& message : data_.messages) {
        bool passes = true;
        for (const Filter& filter : query.filters)
            if (!(filter.field == "imei" && !message.contains("imei")))
                passes = passes && matches(message, filter);
        if (passes)
            messages.push_back(message);
    }
    std::stable_sort(messages.begin(), messages.end(),
        [](const Json& a, const Json& b) { return a.value("createTime", 0LL) > b.value("createTime", 0LL); });
    return api::json(listAnswer(messages, query));
}

}  // namespace demo
