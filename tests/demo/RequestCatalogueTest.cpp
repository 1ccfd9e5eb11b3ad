// The request catalogue: the codes the application uses, their paths filled from
// values as received, and the addresses of the server's resources.
#include "src/core/RequestCatalogue.h"

#include <gtest/gtest.h>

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
        {kRequestPrizeDelete, false, {" -7x"}, "prize/delete?id=-7"},
        {kRequestPrizeDelete, false, {"abc"}, "prize/delete?id=0"},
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

TEST(RequestCatalogue, addressesOfTheApiImagesAndPages)
{
    EXPECT_EQ(RequestCatalogue::apiURL("127.0.0.1:8080", "login"), "http://127.0.0.1:8080/api/v1/login");
    EXPECT_EQ(RequestCatalogue::imageURL("127.0.0.1:8080/", "/images/a.png"), "http://127.0.0.1:8080/images/a.png");
    EXPECT_EQ(RequestCatalogue::pageURL("example.com", RequestCatalogue::kNoticePage), "http://example.com/notice.html");
}

}  // namespace
