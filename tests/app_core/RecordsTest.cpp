/*
 * Tests the Records helpers and Utilities::isValidArray against server-shaped Json: deciding what
 * counts as a list, reading fields from anything that arrives without throwing, picking product
 * images, filling request paths from a catalogue of request codes, building URLs on the address
 * kept in ServerSetting, and making the records the application sends. Most cases run as tables of
 * named values so a failure names its case. TearDown resets ServerSetting because one test changes
 * the server address, and that global setting would otherwise carry into later tests.
 */
#include "src/core/Records.h"
#include "src/core/RecordsAddresses.h"
#include "src/core/RecordsBuilt.h"
#include "src/core/Utilities.h"

#include "platform/foundation/ServerSetting.h"
#include "tests/support/PlatformTest.h"

namespace {

class RecordsTest : public PlatformTest {
protected:
    // ServerSetting::reset runs before PlatformTest's own teardown, so the address set in
    // ImagesAndPagesLiveOnTheChosenServer is cleared while the platform is still up.
    void TearDown() override
    {
        ServerSetting::reset();
        PlatformTest::TearDown();
    }
};

TEST_F(RecordsTest, OnlyANonEmptyArrayIsAList)
{
    struct Case {
        const char* name;
        Json value;
        bool valid;
    };
    // Only a JSON array with at least one entry passes: a dictionary holding an array under
    // "content" does not, and the text "[1]" is not parsed as JSON.
    const Case cases[] = {
        {"nil", nullptr, false},
        {"empty array", Json::array(), false},
        {"one record", Json::array({{{"id", 1}}}), true},
        {"dictionary", {{"content", Json::array({1})}}, false},
        {"text", "[1]", false},
        {"number", 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utilities::isValidArray(c.value), c.valid) << c.name;
}

// Every list answer is read by one reader: its "content" when that holds records, an empty
// list for anything else.
TEST_F(RecordsTest, AListAnswerIsItsContentWhenThatHoldsRecords)
{
    const Json records = Json::array({{{"id", 1}}, {{"id", 2}}});
    struct Case {
        const char* name;
        Json answer;
        Json list;
    };
    // contentList returns "content" unchanged when it is an array, even one holding null or
    // numbers. Every other shape gives an empty array: null, an object, text, a missing key, a
    // non-object answer, and a top-level array whose element holds "content".
    const Case cases[] = {
        {"records", {{"content", records}, {"totalPages", 1}}, records},
        {"entries of any kind", {{"content", Json::array({nullptr, 3})}}, Json::array({nullptr, 3})},
        {"empty list", {{"content", Json::array()}}, Json::array()},
        {"null content", {{"content", nullptr}}, Json::array()},
        {"one record, not a list", {{"content", {{"id", 1}}}}, Json::array()},
        {"text", {{"content", "[1]"}}, Json::array()},
        {"no content", {{"total", 2}}, Json::array()},
        {"a list answer without dictionary", Json::array({{{"content", records}}}), Json::array()},
        {"JSON null", nullptr, Json::array()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Records::contentList(c.answer), c.list) << c.name;
}

TEST_F(RecordsTest, FieldsReadWithoutThrowingWhateverArrived)
{
    const Json prize = Json::parse(R"({"id": "42", "status": 0, "validTime": 1718000000000,
        "productName": "茶杯", "buyStatus": null, "product": {"tips": "早来"}})");

    // text gives strings as they are and numbers as their text ("status": 0 reads "0"), while null
    // and objects give nullopt. integer parses the text "42" to 42 and falls back to the given
    // default for null.
    EXPECT_EQ(Records::text(prize, "productName"), "茶杯");
    EXPECT_EQ(Records::text(prize, "id"), "42");
    EXPECT_EQ(Records::text(prize, "status"), "0");  // a number reads as its text
    EXPECT_EQ(Records::text(prize, "buyStatus"), std::nullopt);
    EXPECT_EQ(Records::text(prize, "product"), std::nullopt);
    EXPECT_EQ(Records::textOrEmpty(prize, "missing"), "");
    EXPECT_EQ(Records::integer(prize, "id"), 42);
    EXPECT_EQ(Records::integer(prize, "buyStatus", -1), -1);
    EXPECT_EQ(Records::number(prize, "validTime"), 1718000000000.0);
    // field returns the nested object, so reads chain into "product".
    EXPECT_EQ(Records::text(Records::field(prize, "product"), "tips"), "早来");

    // Not a record at all.
    for (const Json& notARecord : {Json(), Json("text"), Json::array({1, 2})}) {
        EXPECT_TRUE(Records::field(notARecord, "id").is_null());
        EXPECT_EQ(Records::integer(notARecord, "id", 7), 7);
        EXPECT_EQ(Records::contentList(notARecord), Json::array());
    }
    // An index past the end gives null, not an exception.
    EXPECT_TRUE(Records::element(Json::array({1}), 1).is_null());
    EXPECT_EQ(Records::element(Json::array({1}), 0), 1);
}

TEST_F(RecordsTest, ProductImageOfAType)
{
    // A type matches as a number or as numeric text ("2" matches 2), and an entry with a null type
    // never matches. There is no type 1, so the lookup gives nullopt even though "imagePath" is
    // present.
    const Json product = Json::parse(R"({"imagePath": "/img/fallback.jpg", "productImages": [
        {"type": 0, "path": "/img/list.jpg"}, {"type": "2", "path": "/img/page.jpg"}, {"type": null, "path": "/x"}]})");
    EXPECT_EQ(Records::productImagePath(product, 0), "/img/list.jpg");
    EXPECT_EQ(Records::productImagePath(product, 2), "/img/page.jpg");
    EXPECT_EQ(Records::productImagePath(product, 1), std::nullopt);
    EXPECT_EQ(Records::productImagePath(Json::parse(R"({"productImages": null})"), 0), std::nullopt);
}

TEST_F(RecordsTest, RequestPathsFilledFromTheCatalogue)
{
    // The id may come as text or as a number. A non-numeric id such as "abc" gives an empty path,
    // meaning no request is sent.
    EXPECT_EQ(Records::requestPath(kRequestPrizeDelete, {"42"}), "prize/delete?id=42");
    EXPECT_EQ(Records::requestPath(kRequestPrizeDelete, {42}), "prize/delete?id=42");
    EXPECT_EQ(Records::requestPath(kRequestPrizeDelete, {"abc"}), "");  // nothing to send
    // The three arguments fill page, category id and city, in that order. The page size 6 and
    // status 0 are part of the catalogue entry.
    EXPECT_EQ(Records::requestPath(kRequestProductList, {"2", 3, "1"}),
        "product/list?page=2&page.size=6&search_EQ_status=0&search_EQ_productCategory.id=3"
        "&search_LIKE_cityIds=1");
    EXPECT_EQ(Records::requestPath(kRequestUserMessages, {"dev-1", "呼和浩特"}),
        "user/userMessage?page=1&page.size=6&search_EQ_imei=dev-1&search_LIKE_filter=呼和浩特");
    // A code cast from 22 gives an empty path.
    EXPECT_EQ(Records::requestPath(static_cast<RequestCode>(22)), "");

    // By account the path carries no device filter; by device the imei is appended as
    // search_EQ_imei.
    EXPECT_EQ(Records::usablePrizesPath(true, "dev-1"), "user/prizes?page=1&page.size=100&search_EQ_status=0");
    EXPECT_EQ(Records::usablePrizesPath(false, "dev-1"),
        "user/prizes?page=1&page.size=100&search_EQ_status=0&search_EQ_imei=dev-1");
    // Unusable prizes by account have their own request code. By device, status filters GT -2 and
    // NEQ 0 come before the imei.
    EXPECT_EQ(Records::unusablePrizesCode(true), kRequestUnusablePrizesByAccount);
    EXPECT_EQ(Records::unusablePrizesPath(false, "dev-1"),
        "user/prizes?page=1&page.size=100&search_GT_status=-2&search_NEQ_status=0&search_EQ_imei=dev-1");

    // Only some codes show the loading overlay: the product list does, the city list and ad log do
    // not.
    EXPECT_FALSE(Records::requestShowsOverlay(kRequestCityList));
    EXPECT_TRUE(Records::requestShowsOverlay(kRequestProductList));
    EXPECT_FALSE(Records::requestShowsOverlay(kRequestAdLog));
}

TEST_F(RecordsTest, ImagesAndPagesLiveOnTheChosenServer)
{
    ServerSetting::setServerAddress("10.0.0.5:9000");
    EXPECT_EQ(Records::imageBaseURL(), "http://10.0.0.5:9000");
    EXPECT_EQ(Records::imageURL("/upload/p1.jpg"), "http://10.0.0.5:9000/upload/p1.jpg");
    EXPECT_EQ(Records::licensePageURL(), "http://10.0.0.5:9000/license.html");
    EXPECT_EQ(Records::noticePageURL(), "http://10.0.0.5:9000/notice.html");

    ServerSetting::reset();
    EXPECT_EQ(Records::imageBaseURL(), std::string("http://") + ServerSetting::serverAddress());
}

TEST_F(RecordsTest, RecordsTheApplicationBuilds)
{
    // productId keeps the type it was given (number 17 here, text "17" below). Without survey
    // answers the record has exactly three keys; with them, gender, age and job are added in that
    // order.
    EXPECT_EQ(Records::makePrizeAddRecord(17, "dev-1", ""),
        (Json{{"productId", 17}, {"imei", "dev-1"}, {"customerTelephone", ""}}));
    Json withSurvey = Records::makePrizeAddRecord("17", "dev-1", "13800000000", Records::SurveyAnswers{"2", "3", "5"});
    EXPECT_EQ(withSurvey["productId"], "17");  // as received
    EXPECT_EQ(withSurvey["gender"], "2");
    EXPECT_EQ(withSurvey["age"], "3");
    EXPECT_EQ(withSurvey["job"], "5");

    // kThirdTypeWeibo is written as "sina". The share result is "1" for true and "-1" for false.
    EXPECT_EQ(Records::makeThirdLoginRecord(Records::kThirdTypeWeibo, 123456, "小明", "dev-1"),
        (Json{{"thirdType", "sina"}, {"openId", 123456}, {"screenName", "小明"}, {"imei", "dev-1"}}));
    EXPECT_EQ(Records::makeShareResultRecord(true), (Json{{"isNeedShare", "1"}}));
    EXPECT_EQ(Records::makeShareResultRecord(false), (Json{{"isNeedShare", "-1"}}));
}

}  // namespace
