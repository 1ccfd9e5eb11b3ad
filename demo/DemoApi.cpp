/*
 * Dispatches each request path through a fixed table to a member handler, holding one mutex and
 * one state transaction that is committed after the handler returns. The api helpers build answers
 * and read loosely typed JSON parameters. The catalogue is read from data_, while users, tokens,
 * tickets and click logs are read and written through state_. Product stock is derived on each
 * call as the catalogue's surplus minus the gifts granted so far.
 */
#include "demo/DemoApi.h"

#include <algorithm>
#include <chrono>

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

// Unlike failed, a refusal still answers status 200 and carries the reason only in its message.
ApiAnswer refused(const std::string& reason)
{
    return json({{"message", reason}});
}

ApiAnswer failed(int status, const std::string& reason)
{
    return ApiAnswer{status, Json{{"message", reason}}, {}};
}

// Numbers come back as their JSON text, e.g. 7 as "7"; other value types, and a missing key or
// non-object, give an empty string.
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
    // A null on either side never matches, not even two nulls.
    return !a.is_null() && !b.is_null() && idText(a) == idText(b);
}

std::string queryValue(const QueryParams& query, const std::string& key)
{
    auto found = query.find(key);
    return found == query.end() ? std::string() : found->second;
}

// Splits on commas and keeps empty pieces, so "1,,3" gives {"1", "", "3"}, "1," gives {"1", ""},
// an empty text gives {""}, and a number 7 gives {"7"}.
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
    // A function-local static, so the returned reference stays valid after the call.
    static const Json empty = Json::object();
    return params && params->is_object() ? *params : empty;
}

}  // namespace api

// data_ is declared before state_, so it is already built when state_ reads it as the seed.
DemoApi::DemoApi(DemoData data, const std::string& stateFile, Clock now)
    : data_(std::move(data)), state_(stateFile, data_), now_(std::move(now))
{
    // The default clock is the wall clock, in milliseconds since the epoch.
    if (!now_)
        now_ = [] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        };
    // Only the seed of a new state reads these; the state file holds them from now on.
    data_.users = Json::array();
    data_.prizes = Json::array();
    data_.userInfos = Json::array();
}

const std::map<std::string, DemoApi::Handler>& DemoApi::routes()
{
    // Built once, on first use; the language makes that first initialisation thread-safe.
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

// One transaction per request: a request that fails half-way (a record of the wrong
// shape) leaves the state as it was.
ApiAnswer DemoApi::handle(const ApiRequest& request)
{
    // An unknown path gets its 404 before the lock is taken and without opening a transaction.
    auto route = routes().find(request.path);
    if (route == routes().end())
        return api::failed(404, "未知的请求：" + request.path);
    std::lock_guard lock(mutex_);
    sql::Transaction transaction = state_.transaction();
    ApiAnswer answer = (this->*route->second)(request);
    // A refusal is an ordinary answer, so it is committed too; only an exception skips the commit.
    transaction.commit();
    return answer;
}

Json DemoApi::prizes()
{
    std::lock_guard lock(mutex_);
    return state_.tickets();
}

Json DemoApi::users()
{
    std::lock_guard lock(mutex_);
    return state_.users();
}

Json DemoApi::adLogs()
{
    std::lock_guard lock(mutex_);
    return state_.clicks();
}

std::optional<Json> DemoApi::userForToken(const std::string& token)
{
    // No lock here: every caller already holds it. An unknown token gives nullopt.
    std::optional<std::string> username = state_.userOfToken(token);
    return username ? state_.user(*username) : std::nullopt;
}

Json DemoApi::products()
{
    // A fresh copy of the catalogue on each call; e.g. surplusNumber 10 with 3 granted gives 7,
    // and a product without surplusNumber starts from 0.
    Json products = data_.products;
    std::map<std::string, int> given = state_.giftsGiven();
    for (Json& product : products) {
        auto found = given.find(idText(product.value("id", Json())));
        if (found != given.end())
            product["surplusNumber"] = product.value("surplusNumber", 0) - found->second;
    }
    return products;
}

std::optional<Json> DemoApi::findProduct(const Json& id)
{
    // Returns the first match, with its stock already reduced by the gifts granted.
    for (Json& product : products())
        if (api::sameId(product.value("id", Json()), id))
            return product;
    return std::nullopt;
}

const Json* DemoApi::findVendor(const std::string& name) const
{
    for (const Json& vendor : data_.vendors)
        if (api::text(vendor, "vendor") == name)
            return &vendor;
    return nullptr;
}

// The answer of a log-in, registration or social log-in that succeeded: an empty body
// and a new token in the header.
ApiAnswer DemoApi::signIn(const std::string& username, const Json& imei)
{
    // now_ is read twice, so the log-in record and the token may carry different times.
    state_.recordLogIn(username, now_());
    adoptDeviceTickets(username, imei);
    return ApiAnswer{200, std::nullopt, state_.issueToken(username, now_())};
}

// Tickets obtained on this device before any log-in become the account's.
void DemoApi::adoptDeviceTickets(const std::string& username, const Json& imei)
{
    // Only a non-empty text device id is adopted, and only tickets with exactly that id and no
    // owner move.
    if (!imei.is_string() || imei.get<std::string>().empty())
        return;
    for (Json& prize : state_.tickets())
        if (prize.value("imei", Json()) == imei && api::text(prize, "username").empty()) {
            prize["username"] = username;
            state_.saveTicket(prize);
        }
}

void DemoApi::expireOverdueTickets()
{
    std::int64_t now = now_();
    for (Json& prize : state_.tickets())
        if (prize.value("status", -9) == 0 && prize.value("validTime", now) < now) {
            prize["status"] = -1;
            state_.saveTicket(prize);
        }
}

std::string DemoApi::cityNames(const Json& cityIds) const
{
    std::string names;
    // Names follow the order of the ids, comma-separated; unknown ids add nothing and repeated ids
    // repeat the name.
    for (const std::string& id : api::idList(cityIds))
        for (const Json& city : data_.cities)
            if (api::text(city, "id") == id)
                names += (names.empty() ? "" : ",") + api::text(city, "name");
    return names;
}

}  // namespace demo
