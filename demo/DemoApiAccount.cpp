// Accounts (log-in, registration, social log-in, the user's record and changes), the
// device survey and the user's messages.
#include "demo/DemoApi.h"

#include <algorithm>

namespace demo {
namespace {

const char* const kSignInFirst = "请先登录";

}  // namespace

ApiAnswer DemoApi::login(const ApiRequest& request)
{
    const Json& params = api::objectOrEmpty(request.params);
    std::string username = api::text(params, "username");
    if (username.empty() || !state_.passwordMatches(username, api::text(params, "password")))
        return api::failed(401, "用户名或密码错误");
    return signIn(username, params.value("imei", Json()));
}

// Two registrations of one name at once make one account: the name is unique in the
// state, and the second insert finds it taken.
ApiAnswer DemoApi::registerUser(const ApiRequest& request)
{
    const Json& params = api::objectOrEmpty(request.params);
    std::string username = api::text(params, "username");
    std::string password = api::text(params, "password");
    if (username.empty() || password.empty())
        return api::refused("用户名和密码不能为空");
    Json record = {{"username", username}, {"telephone", params.value("telephone", Json())}, {"email", nullptr}};
    if (!state_.addUser(record, password))
        return api::refused("用户名已存在");
    return signIn(username, params.value("imei", Json()));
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
    state_.addUser({{"username", username}, {"screenName", params.value("screenName", Json(""))}, {"thirdType", type},
                       {"openId", openId}},
        "");
    return signIn(username, params.value("imei", Json()));
}

// "lastLoginTime" is the log-in before the one of this token; a user who has logged in
// only once sees that one.
ApiAnswer DemoApi::userMe(const ApiRequest& request)
{
    std::optional<Json> user = userForToken(request.token);
    if (!user)
        return api::failed(401, kSignInFirst);
    Json previous = (*user)["previousLoginTime"];
    Json lastLogIn = !previous.is_null() ? previous : (*user)["lastLoginTime"];
    return api::json({{"username", (*user)["username"]}, {"telephone", (*user)["telephone"]},
        {"email", (*user)["email"]}, {"lastLoginTime", lastLogIn.is_null() ? Json(0) : lastLogIn}});
}

ApiAnswer DemoApi::userUpdate(const ApiRequest& request)
{
    std::optional<Json> user = userForToken(request.token);
    if (!user)
        return api::failed(401, kSignInFirst);
    const Json& params = api::objectOrEmpty(request.params);
    bool changed = false;
    for (const char* key : {"telephone", "email"}) {
        if (params.contains(key) && params[key].is_string()) {
            state_.setContact(api::text(*user, "username"), key, params[key]);
            changed = true;
        }
    }
    return changed ? api::done() : api::failed(400, "缺少 telephone 或 email");
}

ApiAnswer DemoApi::changePassword(const ApiRequest& request)
{
    std::optional<Json> user = userForToken(request.token);
    if (!user)
        return api::failed(401, kSignInFirst);
    std::string password = api::text(api::objectOrEmpty(request.params), "newPassword");
    if (password.empty())
        return api::failed(400, "新密码不能为空");
    state_.setPassword(api::text(*user, "username"), password);
    return api::done();
}

// The survey state of a device: its answers, or an empty "imei" when it has none.
ApiAnswer DemoApi::userInfo(const ApiRequest& request)
{
    std::optional<Json> answers = state_.survey(api::queryValue(request.query, "imei"));
    return api::json(answers ? *answers : Json{{"imei", ""}});
}

ApiAnswer DemoApi::userInfoSave(const ApiRequest& request)
{
    const Json& params = api::objectOrEmpty(request.params);
    std::string imei = api::text(params, "imei");
    if (imei.empty())
        return api::failed(400, "缺少 imei");
    state_.saveSurvey({{"imei", imei}, {"age", params.value("age", Json(""))},
        {"gender", params.value("gender", Json(""))}, {"job", params.value("job", Json(""))}});
    return api::done();
}

// Messages without "imei" are for every device; the newest come first. The data
// folder's messages come before those the server wrote, among equal times.
ApiAnswer DemoApi::userMessages(const ApiRequest& request)
{
    ListQuery query = parseListQuery(request.query, 20);
    if (!query.error.empty())
        return api::failed(400, query.error);
    Json all = data_.messages;
    for (Json& written : state_.messages())
        all.push_back(std::move(written));
    Json messages = Json::array();
    for (const Json& message : all) {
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
