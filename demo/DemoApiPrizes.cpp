// Gift tickets: listing, granting, fetching at the vendor, consuming, deleting.
// Statuses: 0 usable, 1 fetched, -1 expired, -2 deleted (left out of every list, which
// ask for status 0 or for statuses above -2). "buyStatus" 0 is not yet consumed.
#include "demo/DemoApi.h"

#include <algorithm>

namespace demo {
namespace {

// Turns a product's "validDay" into a ticket's "validTime": with validDay 7 the ticket is valid
// until now + 604,800,000 ms.
constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

// Only an "EQ" filter on "imei" counts as naming a device; any other operator on "imei" does not
// let an anonymous request see tickets.
bool hasImeiFilter(const ListQuery& query)
{
    return std::any_of(
        query.filters.begin(), query.filters.end(), [](const Filter& f) { return f.op == "EQ" && f.field == "imei"; });
}

}  // namespace

// A signed-in user sees the account's tickets; otherwise the device filter decides,
// and a request with neither sees none.
ApiAnswer DemoApi::userPrizes(const ApiRequest& request)
{
    // A malformed query is refused before overdue tickets are expired or any state is read.
    ListQuery query = parseListQuery(request.query, 20);
    if (!query.error.empty())
        return api::failed(400, query.error);
    // Runs before the tickets are read, so the list below already carries the statuses it sets.
    expireOverdueTickets();
    std::optional<Json> user = userForToken(request.token);
    // The answer keeps the list shape even when it is empty, with paging taken from the query.
    if (!user && !hasImeiFilter(query))
        return api::json(listAnswer(Json::array(), query));
    Json prizes = Json::array();
    for (const Json& prize : state_.tickets()) {
        // A signed-in user's tickets are those whose "username" equals theirs; the query's filters
        // still apply on top of that.
        if (user && api::text(prize, "username") != api::text(*user, "username"))
            continue;
        if (matchesAll(prize, query.filters))
            prizes.push_back(prize);
    }
    // The state returns tickets in insertion order, so reversing them puts the latest grant first.
    std::reverse(prizes.begin(), prizes.end());  // the newest first
    return api::json(listAnswer(prizes, query));
}

// Checks run in this order: missing fields, unknown product, ended activity, nothing left, missing
// telephone, then an already-held ticket. Only then are the ticket, the gift count, the survey and
// the message written.
ApiAnswer DemoApi::prizeAdd(const ApiRequest& request)
{
    const Json& params = api::objectOrEmpty(request.params);
    if (!params.contains("productId") || api::text(params, "imei").empty())
        return api::refused("缺少领取信息，请稍后再试");
    std::optional<Json> product = findProduct(params["productId"]);
    if (!product)
        return api::refused("礼品不存在");
    if (product->value("activeStatus", 0) == -1)
        return api::refused("活动已结束");
    if (product->value("surplusNumber", 0) <= 0)
        return api::refused("礼品已送完");
    // Products of category 3 also need "customerTelephone".
    bool phoneCredit = product->value("categoryId", 0) == 3;
    std::string telephone = api::text(params, "customerTelephone");
    if (phoneCredit && telephone.empty())
        return api::refused("请填写手机号");

    std::optional<Json> user = userForToken(request.token);
    std::string username = user ? api::text(*user, "username") : std::string();
    // Without a sign-in, tickets are matched by device; with one, by account. Only a usable
    // (status 0) ticket of the same product blocks a grant, and a ticket without a status uses the
    // default -9, so it never blocks.
    for (const Json& prize : state_.tickets()) {
        bool mine =
            username.empty() ? prize.value("imei", Json()) == params["imei"] : api::text(prize, "username") == username;
        if (mine && prize.value("status", -9) == 0 && api::sameId(prize.value("productId", Json()), (*product)["id"]))
            return api::refused("您已领取过该礼品");
    }

    // One timestamp serves as validTime's base, createTime and the message's time.
    std::int64_t now = now_();
    Json prize = {{"id", state_.nextId()}, {"status", 0}, {"buyStatus", 0}, {"productId", (*product)["id"]},
        {"productName", api::text(*product, "name")}, {"productVendorName", api::text(*product, "vendor")},
        {"validTime", now + product->value("validDay", 7) * kMillisecondsPerDay}, {"createTime", now},
        {"imei", params["imei"]}, {"customerTelephone", telephone},
        {"product",
            {{"fetchAddress", api::text(*product, "fetchAddress")},
                {"fetchTelephone", api::text(*product, "fetchTelephone")}, {"tips", api::text(*product, "tips")}}}};
    // Only signed-in grants carry "username", which is what userPrizes matches an account on.
    if (!username.empty())
        prize["username"] = username;
    state_.addTicket(prize);
    state_.countGift((*product)["id"]);

    // Survey answers given with the grant count only for a device that has none yet.
    if (params.contains("gender") && params.contains("age") && params.contains("job") &&
        !state_.survey(api::text(params, "imei")))
        state_.saveSurvey(
            {{"imei", params["imei"]}, {"age", params["age"]}, {"gender", params["gender"]}, {"job", params["job"]}});
    // The message carries the device's "imei", so only that device sees it; messages without one
    // go to every device.
    state_.addMessage(
        {{"id", state_.nextId()}, {"createTime", now}, {"message", "您获得了礼品券：" + api::text(*product, "name")},
            {"imei", params["imei"]}, {"filter", cityNames(product->value("cityIds", Json("")))}});
    return api::done();
}

// Overdue tickets are expired first, so a late fetch is refused as expired rather than fetched.
ApiAnswer DemoApi::prizeFetch(const ApiRequest& request)
{
    const Json& params = api::objectOrEmpty(request.params);
    expireOverdueTickets();
    std::optional<Json> prize = params.contains("id") ? state_.ticket(params["id"]) : std::nullopt;
    if (!prize || prize->value("status", -2) == -2)
        return api::refused("礼品券不存在");
    // Deleted tickets were refused above, so only -1 (expired) and 1 (fetched) remain to refuse
    // here.
    int status = prize->value("status", -2);
    if (status == -1)
        return api::refused("礼品券已过期");
    if (status != 0)
        return api::refused("礼品券已领取");
    // The vendor is found by the name copied into the ticket at grant time; an unknown vendor gets
    // the same refusal as a wrong password.
    const Json* vendor = findVendor(api::text(*prize, "productVendorName"));
    if (!vendor || api::text(*vendor, "password") != api::text(params, "fetchPassword"))
        return api::refused("商家密码错误");
    (*prize)["status"] = 1;
    (*prize)["fetchTime"] = now_();
    state_.saveTicket(*prize);
    return api::done();
}

// Consuming looks only at "buyStatus" and deletion, so a usable, fetched or expired ticket can
// each be consumed once.
ApiAnswer DemoApi::prizeBuy(const ApiRequest& request)
{
    const Json& params = api::objectOrEmpty(request.params);
    std::optional<Json> prize = params.contains("id") ? state_.ticket(params["id"]) : std::nullopt;
    if (!prize || prize->value("status", -2) == -2)
        return api::refused("礼品券不存在");
    if (prize->value("buyStatus", 0) != 0)
        return api::refused("礼品券已消费");
    const Json* vendor = findVendor(api::text(*prize, "productVendorName"));
    if (!vendor || api::text(*vendor, "password") != api::text(params, "buyPassword"))
        return api::refused("商家密码错误");
    (*prize)["buyStatus"] = 1;
    state_.saveTicket(*prize);
    return api::done();
}

ApiAnswer DemoApi::prizeDelete(const ApiRequest& request)
{
    // The id arrives as query text; the state compares ids as text, so "1001" finds a ticket
    // stored with the number 1001.
    std::optional<Json> prize = state_.ticket(Json(api::queryValue(request.query, "id")));
    if (!prize || prize->value("status", -2) == -2)
        return api::refused("礼品券不存在");
    (*prize)["status"] = -2;
    state_.saveTicket(*prize);
    return api::done();
}

}  // namespace demo
