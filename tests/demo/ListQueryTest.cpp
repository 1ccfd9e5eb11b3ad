// The list filters of the demo server: numbers compare as numbers whether they come as
// numbers or texts, dotted fields reach nested objects, a missing field only passes NEQ.
#include "demo/ListQuery.h"
#include "platform/foundation/Json.h"

#include <gtest/gtest.h>

namespace {

TEST(ListQuery, filtersCompareRecordsAsTheirValuesAllow)
{
    // The id comes as text and status as a number, so each case shows a filter value written as
    // text being compared as a number where both sides read as numbers.
    const Json record = {
        {"id", "42"}, {"status", -1}, {"cityIds", "1,3"}, {"productCategory", {{"id", 3}}}, {"name", "abc"}};
    struct Case {
        demo::Filter filter;
        bool passes;
    };
    const Case cases[] = {
        {{"EQ", "id", "42"}, true},
        {{"EQ", "id", "42.0"}, true},
        {{"GT", "status", "-2"}, true},
        {{"LT", "status", "-2"}, false},
        {{"NEQ", "status", "0"}, true},
        {{"GT", "id", "9"}, true},  // 42 > 9 as numbers, though "42" < "9" as texts
        {{"EQ", "productCategory.id", "3"}, true},
        {{"EQ", "productCategory.name", "3"}, false},
        {{"LIKE", "cityIds", "3"}, true},
        {{"LIKE", "cityIds", "2"}, false},
        {{"LIKE", "productCategory.id", "3"}, true},
        {{"EQ", "name", "abc"}, true},
        {{"LT", "name", "abd"}, true},
        {{"EQ", "imei", "x"}, false},
        {{"NEQ", "imei", "x"}, true},
    };
    // Each failing case prints its operator, field and value, so the message tells which row of
    // the table failed.
    for (const Case& c : cases)
        EXPECT_EQ(demo::matches(record, c.filter), c.passes)
            << c.filter.op << " " << c.filter.field << " " << c.filter.value;
}

TEST(ListQuery, readsPagingAndFiltersFromTheQuery)
{
    // Only keys starting with "search_" become filters, so "imei" is dropped; 20 is the page size
    // used when the query gives none.
    demo::ListQuery query = demo::parseListQuery(
        {{"page", "2"}, {"page.size", "6"}, {"search_EQ_productCategory.id", "1"}, {"imei", "ignored"}}, 20);
    EXPECT_EQ(query.page, 2);
    EXPECT_EQ(query.pageSize, 6);
    ASSERT_EQ(query.filters.size(), 1u);
    EXPECT_EQ(query.filters[0].field, "productCategory.id");
    EXPECT_EQ(query.error, "");

    // An operator outside the known set leaves a non-empty error rather than a filter.
    EXPECT_NE(demo::parseListQuery({{"search_ABOUT_id", "1"}}, 20).error, "");
    EXPECT_EQ(demo::parseListQuery({}, 20).pageSize, 20);

    // Pages count from 1: page 2 of size 6 would start at item 6 of 5, so the content is empty,
    // while totalElements still counts all five.
    Json page = demo::listAnswer(Json::array({1, 2, 3, 4, 5}), query);
    EXPECT_EQ(page["content"], Json::array());
    EXPECT_EQ(page["totalElements"], 5);
    query.pageSize = 2;
    // Page 2 of size 2 starts at (2 - 1) * 2 = 2, giving items 3 and 4.
    EXPECT_EQ(demo::listAnswer(Json::array({1, 2, 3, 4, 5}), query)["content"], Json::array({3, 4}));
}

}  // namespace
