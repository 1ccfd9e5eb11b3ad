// The home screen's loads: banner first, product page second; a category change asks
// for products alone; pull-down starts again from page 1; load-more appends the next
// page. Answers overtaken by a pull-down, a category or a city change are dropped, and
// a failed load-more gives its page back.
#include "platform/foundation/NSNotificationCenter.h"
#include "src/core/Keys.h"
#include "tests/app_catalogue/HomeFixture.h"
#include "tests/support/BadAnswers.h"

#include <algorithm>

namespace {

using HomeLoadingTest = HomeTest;

// The fixture's default answers are for city 1 and category 1, as the expected query values show,
// and the fake back-end's log is read after the whole start-up has settled.
TEST_F(HomeLoadingTest, StartAsksForCitiesAndBannerThenTheFirstPageOfTheCity)
{
    open();
    runUntilIdle();

    // Only API calls are kept: image fetches carry an empty apiPath, and their number depends on
    // how many rows and posters were drawn.
    std::vector<std::string> order;
    for (const ReceivedRequest& request : backend.requests())
        if (!request.apiPath.empty())  // images aside
            order.push_back(request.apiPath);
    // The floating promotion, the cities and the banner go out together, each on a
    // connection of its own, so the server may see them in any order; the products follow
    // the banner's answer, and may reach the server before a slow connection's request.
    ASSERT_EQ(order.size(), 4u);
    // Counts rather than positions, because these two requests may reach the server in any place
    // among the first three.
    EXPECT_EQ(std::count(order.begin(), order.end(), "const/list"), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), "city/list"), 1);
    const auto at = [&](const std::string& path) { return std::ranges::find(order, path) - order.begin(); };
    EXPECT_LT(at("poster/listWithProduct"), at("product/list"));

    const auto posters = backend.lastRequestTo("poster/listWithProduct");
    ASSERT_TRUE(posters.has_value());
    EXPECT_EQ(posters->query.at("search_LIKE_cityIds"), "1");
    // The banner asks for at most 5 posters. The page control below counts the posters that came
    // back, 4, not this size.
    EXPECT_EQ(posters->query.at("page.size"), "5");
    const auto products = backend.lastRequestTo("product/list");
    ASSERT_TRUE(products.has_value());
    EXPECT_EQ(products->query.at("page"), "1");
    EXPECT_EQ(products->query.at("page.size"), "6");
    EXPECT_EQ(products->query.at("search_EQ_productCategory.id"), "1");
    EXPECT_EQ(products->query.at("search_LIKE_cityIds"), "1");

    // Six ids fill page.size 6, so the first page is full.
    EXPECT_EQ(productIds(), (std::vector<long>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(home->bannerView()->pageControl()->numberOfPages(), 4);
    ASSERT_TRUE(home->cityList().is_array());
    EXPECT_EQ(home->cityList().size(), 3u);
    // Section 2 holds one row per product; sections 0 and 1 hold the banner and the category
    // strip.
    EXPECT_EQ(table().numberOfRowsInSection(2), 6);
    EXPECT_FALSE(refreshing());
}

// The fixture's page 2 holds the single product 7, so a load-more adds exactly one row.
TEST_F(HomeLoadingTest, LoadMoreAppendsTheNextPageAndPullDownLeavesTheFirstAlone)
{
    openLoaded();
    pullUp();
    runUntilIdle();
    // page() moves to 2 only once the page-2 answer has been taken.
    EXPECT_EQ(home->page(), 2);
    EXPECT_EQ(productIds(), (std::vector<long>{1, 2, 3, 4, 5, 6, 7}));
    // The banner is asked for again with every page.
    EXPECT_EQ(backend.requestsTo("poster/listWithProduct").size(), 1u);
    EXPECT_EQ(requestedPages(), (std::vector<std::string>{"2"}));
    EXPECT_FALSE(refreshing());

    // The pull-down replaces the list rather than merging, so product 7 is gone and page returns
    // to 1.
    pullDown();
    runUntilIdle();
    EXPECT_EQ(home->page(), 1);
    EXPECT_EQ(productIds(), (std::vector<long>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(refreshing());
}

// Categories are addressed by strip tag 0..2, while type() is one higher: tag 1 gives type 2.
TEST_F(HomeLoadingTest, ACategoryChangeAsksForItsFirstPageAloneAndTheSameCategoryNothing)
{
    openLoaded();
    tapCategory(0);
    runUntilIdle();
    EXPECT_TRUE(backend.requests().empty());

    tapCategory(1);
    // The list is emptied as soon as the tap happens, before any answer, so category-1 rows never
    // show under category 2.
    EXPECT_TRUE(home->productList().empty());
    runUntilIdle();
    EXPECT_EQ(home->type(), 2);
    // categories() holds the category of every listed product; {2} means nothing of category 1
    // survived.
    EXPECT_EQ(categories(), (std::set<long>{2}));
    EXPECT_EQ(productIds(), (std::vector<long>{8, 9, 10}));
    // The banner belongs to the city, so a category change fetches products only.
    EXPECT_TRUE(backend.requestsTo("poster/listWithProduct").empty());
    const auto request = backend.lastRequestTo("product/list");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->query.at("search_EQ_productCategory.id"), "2");
    EXPECT_EQ(request->query.at("page"), "1");
}

// Both requests are pending when runUntilIdle starts. Whatever order their answers come in, only
// category 2's products, 8 to 10, may remain.
TEST_F(HomeLoadingTest, ProductsOfThePreviousCategoryArrivingAfterTheChangeAreDropped)
{
    openLoaded();
    home->getProductList();  // category 1 under way
    tapCategory(1);
    runUntilIdle();
    EXPECT_EQ(productIds(), (std::vector<long>{8, 9, 10}));
}

// open() returns with the banner request pending. The product request that normally follows the
// banner's answer and the tap's own request must collapse into one page-1 request, for tag 2's
// category (ids 11 and 12).
TEST_F(HomeLoadingTest, AChangeBeforeTheFirstBannerAnswerDoesNotLoadTheFirstPageTwice)
{
    open();  // banner under way
    tapCategory(2);
    runUntilIdle();
    EXPECT_EQ(productIds(), (std::vector<long>{11, 12}));
    EXPECT_EQ(requestedPages(), (std::vector<std::string>{"1"}));
    // The banner of the city still shows.
    EXPECT_EQ(home->bannerView()->pageControl()->numberOfPages(), 4);
}

TEST_F(HomeLoadingTest, ACityChangeDropsTheOldCitysProductsAndLoadsTheNewOne)
{
    openLoaded();
    home->getProductList();  // city 1 under way
    WyConfig::currentConfig().setCityId("2");
    WyConfig::currentConfig().setCityName("包头");
    NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::refreshData);
    NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::refreshCityData);
    EXPECT_TRUE(home->productList().empty());
    EXPECT_EQ(home->page(), 1);
    runUntilIdle();

    EXPECT_EQ(productIds(), (std::vector<long>{13}));
    const auto posters = backend.lastRequestTo("poster/listWithProduct");
    ASSERT_TRUE(posters.has_value());
    EXPECT_EQ(posters->query.at("search_LIKE_cityIds"), "2");
    EXPECT_EQ(home->bannerView()->pageControl()->numberOfPages(), 1);
}

// Both gestures are sent before any answer arrives. The page-2 answer comes after the reset and
// must neither append product 7 nor move page to 2.
TEST_F(HomeLoadingTest, APullDownDuringLoadMoreLeavesExactlyTheFirstPage)
{
    openLoaded();
    pullUp();
    pullDown();
    runUntilIdle();
    EXPECT_EQ(productIds(), (std::vector<long>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(home->page(), 1);
    EXPECT_FALSE(refreshing());
}

// A load-more whose banner or product answer fails, or brings no products, gives its
// page back: the next pull-up asks for the same page again.
TEST_F(HomeLoadingTest, AFailedLoadMoreAsksForTheSamePageNextTime)
{
    // Names the path whose next answer is broken, and how it is broken.
    struct Case {
        const char* path;
        BadAnswer answer;
    };
    // The banner case stands alone, since a failed banner also stops the load-more's product
    // request. The product cases are moved in from badAnswers' result.
    std::vector<Case> cases = {{"poster/listWithProduct", {"status 500", FakeBackend::Reply::withStatus(500)}}};
    for (BadAnswer& answer : badAnswers({
             {"plain text of its own", FakeBackend::Reply::text("busy")},
             {"no content", FakeBackend::Reply::json(Json::object())},
             {"a text for the content", FakeBackend::Reply::json({{"content", "none"}})},
             {"an empty list", FakeBackend::Reply::json({{"content", Json::array()}})},
         }))
        cases.push_back({"product/list", std::move(answer)});
    // A single openLoaded serves all cases. Each case must leave page 1 and six products behind,
    // so a failure that moved the page or dropped rows would also break the cases after it.
    openLoaded();
    for (const Case& c : cases) {
        const std::string what = std::string(c.path) + ": " + c.answer.what;
        // scriptOnce breaks only the next answer on that path, so later requests, including the
        // final pull-up, get the normal answers.
        backend.scriptOnce(c.path, c.answer.reply);
        pullUp();
        runUntilIdle();
        EXPECT_EQ(home->page(), 1) << what;
        EXPECT_EQ(home->productList().size(), 6u) << what;
        EXPECT_FALSE(refreshing()) << what;
    }
    // The log is cleared so that requestedPages shows only the last pull-up's request: page 2
    // again, not 3 or more.
    backend.clearRequests();
    pullUp();
    runUntilIdle();
    EXPECT_EQ(requestedPages(), (std::vector<std::string>{"2"}));
    // Product 7 is the single item of page 2.
    EXPECT_EQ(productIds().back(), 7);
}

TEST_F(HomeLoadingTest, ALoadMoreTimingOutGivesItsPageBack)
{
    openLoaded();
    // script, unlike scriptOnce, keeps every banner request unanswered. advance moves the clock
    // 0.1 past the timeout interval, so the load-more's timeout has fired.
    backend.script("poster/listWithProduct", FakeBackend::Reply::timeout());
    pullUp();
    advance(ZrServiceDataCentre::timeoutInterval + 0.1);
    EXPECT_EQ(home->page(), 1);
    EXPECT_FALSE(refreshing());
    EXPECT_EQ(home->productList().size(), 6u);
}

// The 500 holds for every product request, so both the stale page 2 and the pull-down's page 1
// fail. If the stale failure gave its page back on top of the reset, page would drop from 1 to 0.
TEST_F(HomeLoadingTest, AFailedStaleLoadLeavesTheNewListAlone)
{
    openLoaded();
    backend.script("product/list", FakeBackend::Reply::withStatus(500));
    pullUp();  // page 2 will fail after the pull-down below
    pullDown();
    runUntilIdle();
    EXPECT_EQ(home->page(), 1);
    EXPECT_TRUE(home->productList().empty());  // the pull-down's own page failed too
    EXPECT_FALSE(refreshing());
}

// Whatever the first answers are, the screen stays up, stops refreshing and lists only
// what was a product record.
TEST_F(HomeLoadingTest, BadFirstAnswersShowAnEmptyBannerOrListWithoutACrash)
{
    // banners and products are the counts expected on screen once that path's answer is broken.
    struct Case {
        const char* path;
        BadAnswer answer;
        std::size_t banners;
        std::size_t products;
    };
    std::vector<Case> cases = {
        {"poster/listWithProduct", {"status 500", FakeBackend::Reply::withStatus(500)}, 0, 0},
        {"poster/listWithProduct",
            {"entries that are no records",
                FakeBackend::Reply::json(Json::parse(R"({"content": [7, null, {"imagePath": 5}]})"))},
            3, 6},
        {"product/list",
            {"odd records",
                FakeBackend::Reply::json(Json::parse(R"({"content": [null, 3, {"id": 1, "name": 5, "brand": "x",
            "marketPrice": null, "surplusNumber": [], "activeStatus": "ended", "productImages": {"type": 0},
            "simpleAddress": 12}]})"))},
            4, 1},
        {"city/list", {"a text for the content", FakeBackend::Reply::json({{"content", "cities"}})}, 4, 6},
        {"city/list", {"status 500", FakeBackend::Reply::withStatus(500)}, 4, 6},
    };
    // An unreadable banner content, unlike a status 500, still lets the products load: 0 banners,
    // 6 products.
    for (BadAnswer& answer : unreadableAnswers({
             {"content null", FakeBackend::Reply::json({{"content", nullptr}})},
             {"an object for the content", FakeBackend::Reply::json({{"content", {{"id", 1}}}})},
         }))
        cases.push_back({"poster/listWithProduct", std::move(answer), 0, 6});
    // The banner is unaffected by a broken product answer: 4 pages, no rows.
    for (BadAnswer& answer : badAnswers({
             {"status 404", FakeBackend::Reply::withStatus(404)},
             {"an array", FakeBackend::Reply::json(Json::array({1, 2}))},
         }))
        cases.push_back({"product/list", std::move(answer), 4, 0});
    for (const Case& c : cases) {
        const std::string what = std::string(c.path) + ": " + c.answer.what;
        // script holds across the open below and until unscript at the end of the loop, so no
        // broken answer leaks into the next case.
        backend.script(c.path, c.answer.reply);
        open();
        runUntilIdle();
        // Laying out makes the table build its cells, so odd records reach the cells and not just
        // the list.
        window->layoutIfNeeded();  // the rows are made and laid out
        EXPECT_EQ(home->bannerView()->pageControl()->numberOfPages(), long(c.banners)) << what;
        EXPECT_EQ(home->productList().size(), c.products) << what;
        EXPECT_EQ(table().numberOfRowsInSection(2), long(c.products)) << what;
        EXPECT_FALSE(refreshing()) << what;
        // The city list is either never set or an array. A text content such as "cities" is not
        // stored.
        EXPECT_TRUE(home->cityList().is_null() || home->cityList().is_array()) << what;
        backend.unscript(c.path);
    }
}

TEST_F(HomeLoadingTest, ADeadServerLeavesTheScreenEmptyAndQuiet)
{
    // Nothing listens on port 1 of the loopback address, so every request fails to connect.
    // Nothing is shown and the refresh stops.
    ServerSetting::setServerAddress("127.0.0.1:1");
    open();
    runUntilIdle();
    EXPECT_TRUE(home->productList().empty());
    EXPECT_TRUE(home->cityList().is_null());
    EXPECT_EQ(home->bannerView()->pageControl()->numberOfPages(), 0);
    EXPECT_FALSE(refreshing());
}

}  // namespace
