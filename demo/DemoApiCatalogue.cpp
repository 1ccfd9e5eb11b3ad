// Lists of the catalogue: cities, products, posters, constants, vendors; the click log.
#include "demo/DemoApi.h"

#include <algorithm>

namespace demo {
namespace {

constexpr int kDefaultPageSize = 20;

// A filtered page of `records`, or the refusal of a malformed query.
ApiAnswer page(const Json& records, const ApiRequest& request)
{
    ListQuery query = parseListQuery(request.query, kDefaultPageSize);
    if (!query.error.empty())
        return api::failed(400, query.error);
    return api::json(listAnswer(filtered(records, query.filters), query));
}

bool listsCity(const Json& cityIds, const std::string& cityId)
{
    std::vector<std::string> ids = api::idList(cityIds);
    return std::find(ids.begin(), ids.end(), cityId) != ids.end();
}

}  // namespace

ApiAnswer DemoApi::cityList(const ApiRequest& request)
{
    return page(data_.cities, request);
}

ApiAnswer DemoApi::productList(const ApiRequest& request)
{
    return page(products(), request);
}

// Product posters carry their product as it stands now (gifts left included).
ApiAnswer DemoApi::posterList(const ApiRequest& request)
{
    Json posters = Json::array();
    for (Json poster : data_.posters) {
        if (poster.contains("productId")) {
            if (std::optional<Json> product = findProduct(poster["productId"]))
                poster["product"] = *product;
            poster.erase("productId");
        }
        posters.push_back(std::move(poster));
    }
    return page(posters, request);
}

// Constants come in ascending order of id: the application reads them by position.
ApiAnswer DemoApi::constList(const ApiRequest& request)
{
    Json consts = data_.consts;
    std::stable_sort(
        consts.begin(), consts.end(), [](const Json& a, const Json& b) { return a.value("id", 0) < b.value("id", 0); });
    return page(consts, request);
}

// One entry per active product of the city: where it is fetched, what, from whom.
ApiAnswer DemoApi::productVendors(const ApiRequest& request)
{
    std::string cityId = api::queryValue(request.query, "cityId");
    Json entries = Json::array();
    for (const Json& product : data_.products) {
        if (product.value("status", 0) != 0 || !listsCity(product.value("cityIds", Json("")), cityId))
            continue;
        entries.push_back({{"fetchAddress", api::text(product, "fetchAddress")}, {"name", api::text(product, "name")},
            {"vendor", api::text(product, "vendor")}});
    }
    return api::json(std::move(entries));
}

ApiAnswer DemoApi::adLog(const ApiRequest& request)
{
    Json keyValue = request.params && request.params->is_object() ? request.params->value("keyValue", Json()) : Json();
    state_.logClick(keyValue, now_());
    return api::done();
}

}  // namespace demo
