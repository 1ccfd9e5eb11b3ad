#pragma once
// The back-end protocol over the sample data: one answer for every request path below
// "/api/v1/". The catalogue comes from the data folder; what requests change (users and
// their tokens; tickets granted, fetched, consumed, deleted; survey answers; messages;
// click logs) lives in the state file (DemoState.h), one transaction per request.
// Thread-safe: the HTTP server calls it from its worker threads.
#include "demo/DemoData.h"
#include "demo/DemoState.h"
#include "demo/ListQuery.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace demo {

struct ApiRequest {
    std::string path;            // below "/api/v1/", without the query ("user/prizes")
    QueryParams query;           // decoded
    std::optional<Json> params;  // the body's JSON parameters; nullopt without a body
    std::string token;           // the "X-AUTH-TOKEN" header; empty when absent
};

struct ApiAnswer {
    int status = 200;
    std::optional<Json> body;  // nullopt: an empty body
    std::string token;         // sent in "X-AUTH-TOKEN" when not empty
};

class DemoApi {
public:
    using Clock = std::function<std::int64_t()>;  // now, in epoch milliseconds

    // `stateFile`: a file, or kStateInMemory for a state of this run; a new state is
    // seeded from `data`. Throws StateError when the file cannot be used.
    DemoApi(DemoData data, const std::string& stateFile, Clock now = {});

    ApiAnswer handle(const ApiRequest& request);

    // Snapshots of the state, for tests and for the log.
    Json prizes();
    Json users();
    Json adLogs();

private:
    using Handler = ApiAnswer (DemoApi::*)(const ApiRequest&);
    static const std::map<std::string, Handler>& routes();

    // Catalogue (DemoApiCatalogue.cpp)
    ApiAnswer cityList(const ApiRequest&);
    ApiAnswer productList(const ApiRequest&);
    ApiAnswer posterList(const ApiRequest&);
    ApiAnswer constList(const ApiRequest&);
    ApiAnswer productVendors(const ApiRequest&);
    ApiAnswer adLog(const ApiRequest&);
    // Accounts, survey and messages (DemoApiAccount.cpp)
    ApiAnswer login(const ApiRequest&);
    ApiAnswer registerUser(const ApiRequest&);
    ApiAnswer thirdLogin(const ApiRequest&);
    ApiAnswer userMe(const ApiRequest&);
    ApiAnswer userUpdate(const ApiRequest&);
    ApiAnswer changePassword(const ApiRequest&);
    ApiAnswer userInfo(const ApiRequest&);
    ApiAnswer userInfoSave(const ApiRequest&);
    ApiAnswer userMessages(const ApiRequest&);
    // Gift tickets (DemoApiPrizes.cpp)
    ApiAnswer userPrizes(const ApiRequest&);
    ApiAnswer prizeAdd(const ApiRequest&);
    ApiAnswer prizeFetch(const ApiRequest&);
    ApiAnswer prizeBuy(const ApiRequest&);
    ApiAnswer prizeDelete(const ApiRequest&);

    // Helpers; the caller holds the lock.
    std::optional<Json> userForToken(const std::string& token);
    Json products();  // with the gifts left after those granted
    std::optional<Json> findProduct(const Json& id);
    const Json* findVendor(const std::string& name) const;
    ApiAnswer signIn(const std::string& username, const Json& imei);
    void adoptDeviceTickets(const std::string& username, const Json& imei);
    void expireOverdueTickets();
    std::string cityNames(const Json& cityIds) const;

    mutable std::mutex mutex_;
    DemoData data_;  // the catalogue and the data folder's messages
    DemoState state_;
    Clock now_;
};

// Helpers shared by the handler files.
namespace api {
ApiAnswer json(Json body);
ApiAnswer done();                                              // {"message": ""}
ApiAnswer refused(const std::string& reason);                  // 200 {"message": reason}
ApiAnswer failed(int status, const std::string& reason);       // status {"message": reason}
std::string text(const Json& object, const std::string& key);  // a text or number as text
bool sameId(const Json& a, const Json& b);
std::string queryValue(const QueryParams& query, const std::string& key);
std::vector<std::string> idList(const Json& ids);              // "1,3" (or a number) -> {"1", "3"}
const Json& objectOrEmpty(const std::optional<Json>& params);  // the parameters as an object
}  // namespace api

}  // namespace demo
