// The home list's paging rule: answers to loads from before a fresh start change
// nothing, and a load-more that brings nothing gives its page back.
#include "src/catalogue/home/ProductPaging.h"

#include <gtest/gtest.h>

namespace {

// Builds a list of records that hold only ids. Tests use it to compare against products().
Json products(std::initializer_list<int> ids)
{
    Json list = Json::array();
    for (int id : ids)
        list.push_back({{"id", id}});
    return list;
}

TEST(ProductPagingTest, AnswersFromBeforeARestartAreDropped)
{
    ProductPaging paging;
    // A load is tagged when it starts. append returns whether that load's answer was accepted.
    const ProductPaging::Load first = paging.currentLoad();
    ASSERT_TRUE(paging.append(first, products({1, 2})));
    const ProductPaging::Load second = paging.nextLoad();
    EXPECT_EQ(second.page, 2);

    paging.restart();  // a pull-down while page 2 is under way
    EXPECT_EQ(paging.page(), 1);
    EXPECT_TRUE(paging.products().empty());
    // The answer of a load started before the restart is refused, and its failure does not move
    // the counter.
    EXPECT_FALSE(paging.append(second, products({7})));
    paging.failed(second);
    EXPECT_EQ(paging.page(), 1);

    ASSERT_TRUE(paging.append(paging.currentLoad(), products({1, 2})));
    EXPECT_EQ(paging.products(), products({1, 2}));
}

TEST(ProductPagingTest, ClearKeepsTheLoadsUnderWayCurrent)
{
    ProductPaging paging;
    paging.append(paging.currentLoad(), products({1}));
    const ProductPaging::Load started = paging.currentLoad();
    paging.clear();
    EXPECT_TRUE(paging.products().empty());
    EXPECT_TRUE(paging.append(started, products({5})));
    EXPECT_EQ(paging.products(), products({5}));
}

TEST(ProductPagingTest, ALoadMoreThatBringsNothingGivesItsPageBack)
{
    struct Case {
        const char* what;
        Json content;
        bool failed;
    };
    // Every case is a load-more that brings no record. The page goes back to 1, and the next load
    // asks for page 2 again.
    const Case cases[] = {
        {"failure", nullptr, true},
        {"empty list", Json::array(), false},
        {"no list", Json::object(), false},
        {"JSON null", nullptr, false},
        {"entries that are no records", Json::array({1, "two", nullptr}), false},
    };
    for (const Case& c : cases) {
        ProductPaging paging;
        paging.append(paging.currentLoad(), products({1}));
        const ProductPaging::Load more = paging.nextLoad();
        if (c.failed)
            paging.failed(more);
        else
            paging.append(more, c.content);
        EXPECT_EQ(paging.page(), 1) << c.what;
        EXPECT_EQ(paging.products(), products({1})) << c.what;
        EXPECT_EQ(paging.nextLoad().page, 2) << c.what;
    }
}

TEST(ProductPagingTest, OnlyTheNewestLoadMoreMovesTheCounterBackAndPageOneStays)
{
    ProductPaging paging;
    // The failure of page one leaves the counter at 1, so a failure never takes it below the first
    // page.
    paging.failed(paging.currentLoad());
    EXPECT_EQ(paging.page(), 1);

    const ProductPaging::Load second = paging.nextLoad();
    const ProductPaging::Load third = paging.nextLoad();
    paging.failed(second);  // page 3 is under way: the counter stays
    EXPECT_EQ(paging.page(), 3);
    // The newest load failing gives its page back, which takes the counter from 3 to 2.
    paging.failed(third);
    EXPECT_EQ(paging.page(), 2);
}

TEST(ProductPagingTest, RecordsAreAppendedInOrderAndEntriesThatAreNoRecordsSkipped)
{
    ProductPaging paging;
    // The null and the 3 are skipped. The records stay in order across the two loads, and the
    // counter ends at 2.
    paging.append(paging.currentLoad(), Json::parse(R"([{"id": 1}, null, 3, {"id": 2}])"));
    paging.append(paging.nextLoad(), products({3}));
    EXPECT_EQ(paging.products(), products({1, 2, 3}));
    EXPECT_EQ(paging.page(), 2);
}

}  // namespace
