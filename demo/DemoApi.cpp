#include "demo/DemoApi.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace demo {

namespace api {

ApiAnswer json(Json body)
{
    return ApiAnswer{200, std::move(body), {}};
}

ApiAnswer done()
{
    return json({{"message", ""}});
}

ApiAnswer refused(const std::string& reason)
{
    return json({{"message", reason}});
}

ApiAnswer failed(int status, const std::string& reason)
{
    return ApiAnswer{status, Json{{"message", reason}}, {}};
}

std::string text(const Json& object, const std::string& key)
{
    if (!object.is_object() || !object.contains(key))
        return {};
    const Json& value = object[key];
    if (value.is_string())
        return value.get<std::string>();
    return value.is_number() ? value.dump() : std::string();
}

bool sameId(const Json& a, const Json& b)
{
    auto asText = [](const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
    return !a.is_null() && !b.is_null() && asText(a) == asText(b);
}

std::string queryValue(const QueryParams& query, const std::string& key)
{
    auto found = query.find(key);
    return found == query.end() ? std::string() : found->second;
}

std::vector<std::string> idList(const Json& ids)
{
    std::string text = ids.is_string() ? ids.get<std::string>() : ids.dump();
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = std::min(text.find(',', start), text.size());
        result.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return result;
}

const Json& objectOrEmpty(const std::optional<Json>& params)
{
    static const Json empty = Json::object();
    return params && params->is_object() ? *params : empty;
}

}  // namespace api

DemoApi::DemoApi(DemoData data, Clock now) : data_(std::move(data)), now_(std::move(now))
{
    if (!now_)
        now_ = [] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        };
}

const std::map<std::string, DemoApi::Handler>& DemoApi::routes()
{
    static const std::map<std::string, Handler> table = {
        {"city/list", &DemoApi::cityList},
        {"product/list", &DemoApi::productList},
        {"poster/listWithProduct", &DemoApi::posterList},
        {"const/list", &DemoApi::constList},
        {"product/vendor", &DemoApi::productVendors},
        {"adLog/add", &DemoApi::adLog},
        {"login", &DemoApi::login},
        {"user/register", &DemoApi::registerUser},
        {"user/thirdLogin", &DemoApi::thirdLogin},
        {"user/me", &DemoApi::userMe},
        {"user/update", &DemoApi::userUpdate},
        {"user/changePassword", &DemoApi::changePassword},
        {"user/userInfo", &DemoApi::userInfo},
        {"user/userInfo/save", &DemoApi::userInfoSave},
        {"user/userMessage", &DemoApi::userMessages},
        {"user/prizes", &DemoApi::userPrizes},
        {"prize/add", &DemoApi::prizeAdd},
        {"prize/fetch", &DemoApi::prizeFetch},
        {"prize/buy", &DemoApi::prizeBuy},
        {"prize/delete", &DemoApi::prizeDelete},
    };
    return table;
}

ApiAnswer DemoApi::handle(const ApiRequest& request)
{
    auto route = routes().find(request.path);
    if (route == routes().end())
        return api::failed(404, "未知的请求：" + request.path);
    std::lock_guard lock(mutex_);
    return (this->*route->second)(request);
}

Json DemoApi::prizes() const
{
    std::lock_guard lock(mutex_);
    return data_.prizes;
}

Json DemoApi::users() const
{
    std::lock_guard lock(mutex_);
    return data_.users;
}

Json DemoApi::adLogs() const
{
    std::lock_guard lock(mutex_);
    return adLogs_;
}

Json* DemoApi::userForToken(const std::string& token)
{
    auto found = tokens_.find(token);
    return found == tokens_.end() ? nullptr : findUser(found->second);
}

Json* DemoApi::findUser(const std::string& username)
{
    for (Json& user : data_.users)
        if (api::text(user, "username") == username)
            return &user;
    return nullptr;
}

Json* DemoApi::findProduct(const Json& id)
{
    for (Json& product : data_.products)
        if (api::sameId(product.value("id", Json()), id))
            return &product;
    return nullptr;
}

Json* DemoApi::findPrize(const Json& id)
{
    for (Json& prize : data_.prizes)
        if (api::sameId(prize.value("id", Json()), id))
            return &prize;
    return nullptr;
}

const Json* DemoApi::findVendor(const std::string& name) const
{
    for (const Json& vendor : data_.vendors)
        if (api::text(vendor, "vendor") == name)
            return &vendor;
    return nullptr;
}

std::string DemoApi::issueToken(const std::string& username)
{
    static const char digits[] = "0123456789abcdef";
    std::random_device random;
    std::string token;
    for (int i = 0; i < 32; ++i)
        token += digits[random() % 16];
    tokens_[token] = username;
    return token;
}

// Tickets obtained on this device before any log-in become the account's.
void DemoApi::adoptDeviceTickets(const std::string& username, const Json& imei)
{
    if (!imei.is_string() || imei.get<std::string>().empty())
        return;
    for (Json& prize : data_.prizes)
        if (prize.value("imei", Json()) == imei && api::text(prize, "username").empty())
            prize["username"] = username;
}

void DemoApi::expireOverdueTickets()
{
    std::int64_t now = now_();
    for (Json& prize : data_.prizes)
        if (prize.value("status", -9) == 0 && prize.value("validTime", now) < now)
            prize["status"] = -1;
}

std::string DemoApi::cityNames(const Json& cityIds) const
{
    std::string names;
    for (const std::string& id : api::idList(cityIds))
        for (const Json& city : data_.cities)
            if (api::text(city, "id") == id)
                names += (names.empty() ? "" : ",") + api::text(city, "name");
    return names;
}

}  // namespace demo
