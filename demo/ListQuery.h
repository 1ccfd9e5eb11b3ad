#pragma once
// The query convention of list requests: "page" (from 1), "page.size" and filters named
// "search_" + operator + "_" + field, the field possibly a dotted path into nested
// objects ("productCategory.id"). Operators: EQ, NEQ, GT, LT (numbers compared as numbers,
// other values as texts) and LIKE (the field's text contains the value).
#include "platform/foundation/JsonFwd.h"

#include <map>
#include <string>
#include <vector>

namespace demo {

struct Filter {
    std::string op;
    std::string field;
    std::string value;
};

struct ListQuery {
    int page = 1;
    int pageSize = 20;
    std::vector<Filter> filters;
    std::string error;  // a malformed filter name; empty when the query is fine
};

using QueryParams = std::multimap<std::string, std::string>;

ListQuery parseListQuery(const QueryParams& params, int defaultPageSize);

// The value at a dotted path, or null when any step is missing.
Json fieldValue(const Json& record, const std::string& dottedPath);

bool matches(const Json& record, const Filter& filter);
bool matchesAll(const Json& record, const std::vector<Filter>& filters);

// The records that pass every filter.
Json filtered(const Json& records, const std::vector<Filter>& filters);

// One page of `records` (already filtered), as a list answer: "content" and the totals.
Json listAnswer(const Json& records, const ListQuery& query);

}  // namespace demo
