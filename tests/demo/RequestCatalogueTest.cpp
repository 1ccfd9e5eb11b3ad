// The request catalogue: the codes the application uses, their paths filled from
// values as received, and the addresses of the server's resources.
#include "src/core/RequestCatalogue.h"
#include "platform/foundation/Json.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(RequestCatalogue, listsTheCodesOneToTwentyFiveButTwentyTwoInOrder)
{
    std::vector<int> codes;
    for (const RequestSpec& spec : RequestCatalogue::all())
        codes.push_back(spec.code);
    std::vector<int> expected;
    for (int code = 1; code <= 25; ++code)
        if (code != 22)
            expected.push_back(code);
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(RequestCatalogue::find(22), nullptr);
    EXPECT_EQ(RequestCatalogue::find(kRequestPrizeAdd)->path, "prize/add");
}

TEST(RequestCatalogue, onlyTheListsOfTheHomeAndMapAndTheClickLogGoWithoutTheOverlay)
{
    std::vector<int> withoutOverlay;
    for (const RequestSpec& spec : RequestCatalogue::all())
        if (!spec.showsOverlay)
            withoutOverlay.push_back(spec.code);
    EXPECT_EQ(withoutOverlay, (std::vector<int>{kRequestCityList, kRequestProductVendors, kRequestAdLog}));
}

TEST(RequestCatalogue, fillsPathsWithValuesAsReceived)
{
    struct Case {
        RequestCode code;
        bool device;
        std::vector<Json> values;
        std::string path;
    };
    const Case cases[] = {
        {kRequestPrizeDelete, false, {42}, "prize/delete?id=42"},
        {kRequestPrizeDelete, false, {"42"}, "prize/delete?id=42"},
        {kRequestProductList, false, {"2", 3, 1},
            "product/list?page=2&page.size=6&search_EQ_status=0&search_EQ_productCategory.id=3&search_LIKE_cityIds=1"},
        {kRequestUsablePrizes, true, {"9F2C-UUID"},
            "user/prizes?page=1&page.size=100&search_EQ_status=0&search_EQ_imei=9F2C-UUID"},
        {kRequestUserMessages, false, {"d", "呼和浩特"},
            "user/userMessage?page=1&page.size=6&search_EQ_imei=d&search_LIKE_filter=呼和浩特"},
        {kRequestConstText, false, {6}, "const/list?search_EQ_id=6"},
        {kRequestProductVendors, false, {}, "product/vendor?cityId="},
    };
    for (const Case& c : cases) {
        const RequestSpec* spec = RequestCatalogue::find(c.code);
        EXPECT_EQ(RequestCatalogue::fillPath(c.device ? spec->devicePath : spec->path, c.values), c.path);
    }
}

// Ids travel as the back-end gave them: 64-bit and beyond, never through a narrower
// integer, a whole number without ".0".
TEST(RequestCatalogue, fillsIntegersAndNumbersExactlyAsReceived)
{
    struct Case {
        const char* json;                    // the value as it came in an answer
        std::optional<std::string> integer;  // through "%d"; nothing: no request
        std::string text;                    // through "%@"
    };
    const Case cases[] = {
        {"42", "42", "42"},
        {"-7", "-7", "-7"},
        {"2.0", "2", "2"},
        {"-0.0", "0", "0"},
        {"4294967297", "4294967297", "4294967297"},  // past 32 bits
        {"9223372036854775807", "9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808", "-9223372036854775808"},
        {"18446744073709551615", "18446744073709551615", "18446744073709551615"},  // 20 digits, unsigned
        {"1e20", "100000000000000000000", "100000000000000000000"},
        {"2.5", std::nullopt, "2.5"},
        {"\"12345678901234567890123\"", "12345678901234567890123", "12345678901234567890123"},
        {"\"007\"", "007", "007"},
        {"\"-15\"", "-15", "-15"},
        {"\" 42\"", std::nullopt, " 42"},
        {"\"-7x\"", std::nullopt, "-7x"},
        {"\"2.0\"", std::nullopt, "2.0"},
        {"\"-\"", std::nullopt, "-"},
        {"\"\"", std::nullopt, ""},
        {"\"abc\"", std::nullopt, "abc"},
        {"true", std::nullopt, "1"},
        {"null", std::nullopt, "<null>"},
        {"[1]", std::nullopt, "[1]"},
    };
    for (const Case& c : cases) {
        const Json value = Json::parse(c.json);
        EXPECT_EQ(RequestCatalogue::fillPath("prize/delete?id=%d", {value}),
            c.integer ? std::optional("prize/delete?id=" + *c.integer) : std::nullopt)
            << c.json;
        EXPECT_EQ(RequestCatalogue::fillPath("user/userInfo?imei=%@", {value}), "user/userInfo?imei=" + c.text)
            << c.json;
    }
}

// A value is one value of the query whatever it holds: the characters that would end it,
// start another or read as an escape are escaped; everything else keeps its bytes for
// the API client's escape of the whole address.
TEST(RequestCatalogue, escapesTheDelimitersInsideAValue)
{
    struct Case {
        Json value;
        std::string written;
    };
    const Case cases[] = {
        {"呼和浩特", "呼和浩特"},
        {"demo-imei_0001.A~b", "demo-imei_0001.A~b"},
        {"新 城/区:1;2", "新 城/区:1;2"},
        {"A&B", "A%26B"},
        {"a=b", "a%3Db"},
        {"C+D", "C%2BD"},
        {"#1", "%231"},
        {"x?y", "x%3Fy"},
        {"100%", "100%25"},
        {"%26", "%2526"},
        {Json::array({"a&b"}), "[\"a%26b\"]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RequestCatalogue::fillPath("user/userMessage?search_LIKE_filter=%@&page=1", {c.value}),
            "user/userMessage?search_LIKE_filter=" + c.written + "&page=1")
            << c.value.dump();
}

TEST(RequestCatalogue, aMissingIntegerLeavesNoPathButAMissingTextLeavesItEmpty)
{
    const RequestSpec* list = RequestCatalogue::find(kRequestProductList);
    EXPECT_EQ(RequestCatalogue::fillPath(list->path, {"1"}), std::nullopt);
    EXPECT_EQ(RequestCatalogue::fillPath(list->path, {"1", 3}),
        "product/list?page=1&page.size=6&search_EQ_status=0&search_EQ_productCategory.id=3"
        "&search_LIKE_cityIds=");
    // An unbuildable path is not sent, whatever comes after the bad value.
    EXPECT_EQ(RequestCatalogue::fillPath(list->path, {"1", "x", "1"}), std::nullopt);
}

TEST(RequestCatalogue, addressesOfTheApiImagesAndPages)
{
    EXPECT_EQ(RequestCatalogue::apiURL("127.0.0.1:8080", "login"), "http://127.0.0.1:8080/api/v1/login");
    EXPECT_EQ(RequestCatalogue::imageURL("127.0.0.1:8080/", "/images/a.png"), "http://127.0.0.1:8080/images/a.png");
    EXPECT_EQ(
        RequestCatalogue::pageURL("example.com", RequestCatalogue::kNoticePage), "http://example.com/notice.html");
}

}  // namespace
