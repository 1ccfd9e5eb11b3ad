/*
 * Turns a list request's query parameters into a page, a page size and filters, then keeps the
 * JSON records that pass every filter and cuts one page from them. Callers run these in order:
 * parseListQuery, then filtered, then listAnswer on its result. matchesAll applies each filter
 * through matches, which reads the field with fieldValue. A field is compared as a number only
 * when both it and the filter value read as numbers; otherwise it is compared as text.
 */
#include "demo/ListQuery.h"

#include "platform/foundation/Json.h"

#include <charconv>
#include <optional>

namespace demo {
namespace {

const char* const kOperators[] = {"EQ", "NEQ", "GT", "LT", "LIKE"};

// from_chars must consume the whole text, so "12.5" gives 12.5 but "12abc", " 12" and "" give
// nothing.
std::optional<double> asNumber(const std::string& text)
{
    double number = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

std::optional<double> asNumber(const Json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return asNumber(value.get<std::string>());
    return std::nullopt;
}

std::string asText(const Json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// A value that is not a number, or lies outside 1 to 1e6, gives the fallback; fractions are
// truncated, so "2.7" gives 2. With repeated keys, find picks one of them.
int positiveInteger(const QueryParams& params, const std::string& key, int fallback)
{
    auto found = params.find(key);
    if (found == params.end())
        return fallback;
    std::optional<double> number = asNumber(found->second);
    return number && *number >= 1 && *number <= 1e6 ? static_cast<int>(*number) : fallback;
}

}  // namespace

ListQuery parseListQuery(const QueryParams& params, int defaultPageSize)
{
    ListQuery query;
    query.page = positiveInteger(params, "page", 1);
    query.pageSize = positiveInteger(params, "page.size", defaultPageSize);
    for (const auto& [name, value] : params) {
        if (!name.starts_with("search_"))
            continue;
        // 7 is the length of "search_": for "search_EQ_productCategory.id", rest is
        // "EQ_productCategory.id", op is "EQ" and the field is "productCategory.id".
        std::string rest = name.substr(7);
        std::size_t underscore = rest.find('_');
        std::string op = rest.substr(0, underscore);
        bool known = false;
        for (const char* candidate : kOperators)
            known = known || op == candidate;
        if (underscore == std::string::npos || underscore + 1 == rest.size() || !known) {
            // Parsing goes on past a malformed name, so the error holds the last one seen while
            // the valid filters are still kept.
            query.error = "malformed filter " + name;
            continue;
        }
        query.filters.push_back({op, rest.substr(underscore + 1), value});
    }
    return query;
}

Json fieldValue(const Json& record, const std::string& dottedPath)
{
    const Json* current = &record;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = dottedPath.find('.', start);
        // Without a further dot, the key runs to the end of the path.
        std::string key = dottedPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!current->is_object() || !current->contains(key))
            return nullptr;
        current = &(*current)[key];
        if (dot == std::string::npos)
            return *current;
        start = dot + 1;
    }
}

bool matches(const Json& record, const Filter& filter)
{
    Json value = fieldValue(record, filter.field);
    if (value.is_null())
        return filter.op == "NEQ";
    if (filter.op == "LIKE")
        return asText(value).find(filter.value) != std::string::npos;
    // Numeric strings count as numbers: a price of "7" is LT "10" here, though as text "7" sorts
    // after "10".
    std::optional<double> left = asNumber(value);
    std::optional<double> right = asNumber(filter.value);
    if (left && right) {
        if (filter.op == "EQ")
            return *left == *right;
        if (filter.op == "NEQ")
            return *left != *right;
        if (filter.op == "GT")
            return *left > *right;
        // Any operator other than EQ, NEQ or GT is treated as LT here and at the end of the text
        // branch.
        return *left < *right;
    }
    // Text comparison is bytewise and lexicographic.
    std::string text = asText(value);
    if (filter.op == "EQ")
        return text == filter.value;
    if (filter.op == "NEQ")
        return text != filter.value;
    if (filter.op == "GT")
        return text > filter.value;
    return text < filter.value;
}

bool matchesAll(const Json& record, const std::vector<Filter>& filters)
{
    for (const Filter& filter : filters)
        if (!matches(record, filter))
            return false;
    return true;
}

Json filtered(const Json& records, const std::vector<Filter>& filters)
{
    Json result = Json::array();
    for (const Json& record : records)
        if (matchesAll(record, filters))
            result.push_back(record);
    return result;
}

Json listAnswer(const Json& records, const ListQuery& query)
{
    std::size_t total = records.size();
    std::size_t size = static_cast<std::size_t>(query.pageSize);
    // Example: 45 records, size 20, page 3 gives first 40 and content of records 40 to 44, with
    // totalPages 3. A page past the end gives empty content but still the totals. The rounding-up
    // division relies on pageSize being at least 1, which parseListQuery ensures.
    std::size_t first = static_cast<std::size_t>(query.page - 1) * size;
    Json content = Json::array();
    for (std::size_t i = first; i < total && i < first + size; ++i)
        content.push_back(records[i]);
    Json answer;
    answer["content"] = std::move(content);
    answer["totalElements"] = total;
    answer["totalPages"] = (total + size - 1) / size;
    // "number" is zero-based, unlike the query's page.
    answer["number"] = query.page - 1;
    answer["size"] = query.pageSize;
    return answer;
}

}  // namespace demo
