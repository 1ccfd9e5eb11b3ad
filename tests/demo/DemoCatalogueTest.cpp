// The demo server's lists (paging, filters, the order of constants), its static files
// and its answers to requests it cannot serve.
#include "tests/demo/DemoServerFixture.h"

namespace {

using DemoCatalogue = DemoServerTest;

// The first path value is the page number, as the three requests below show by changing only it;
// the other two values pick the filter. Seven products match, so six come back on page 1, one on
// page 2, and page 3 is empty.
TEST_F(DemoCatalogue, productsComeSixAPageForTheCityAndCategory)
{
    Json first = content(send(kRequestProductList, {"1", 1, "1"}));
    Json second = content(send(kRequestProductList, {"2", 1, "1"}));
    Json third = content(send(kRequestProductList, {"3", 1, "1"}));
    EXPECT_EQ(ids(first), (std::vector<Json>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ids(second), std::vector<Json>{7});
    // A page past the end is an empty `content`, not a refusal. The `content` helper would also
    // give an empty array for an answer without a list, so this check alone cannot tell the two
    // apart.
    EXPECT_TRUE(third.empty());

    // Product 16 is off the shelf (status 1); 15 is in other cities.
    EXPECT_EQ(ids(content(send(kRequestProductList, {"1", 2, "1"}))), (std::vector<Json>{8, 9, 10}));
    // Product 7 is listed again here, under a different third value than on page 1 above, so that
    // filter does not split the products into separate groups.
    EXPECT_EQ(ids(content(send(kRequestProductList, {"1", 1, "3"}))), (std::vector<Json>{7, 15}));
    // A filter that matches nothing gives an empty list.
    EXPECT_EQ(ids(content(send(kRequestProductList, {"1", 3, "2"}))), std::vector<Json>{});
}

TEST_F(DemoCatalogue, listsOfTheHomeScreen)
{
    Json cities = content(send(kRequestCityList));
    EXPECT_EQ(cities[0], Json({{"id", "1"}, {"name", "呼和浩特"}, {"status", 0}}));
    EXPECT_EQ(cities.size(), 3u);  // 乌海 is closed

    Json posters = content(send(kRequestPosterList, {"1"}));
    ASSERT_EQ(ids(posters), (std::vector<Json>{1, 2, 3, 4}));
    // The first poster has a null `type` and carries its product record inline. Poster 2 has type
    // 1 and a `url` built from the server's base URL, so the address follows whatever port the
    // fixture picked.
    EXPECT_TRUE(posters[0]["type"].is_null());
    EXPECT_EQ(posters[0]["product"]["name"], "竹纤维毛巾");
    EXPECT_EQ(posters[2]["type"], 1);
    EXPECT_EQ(posters[2]["url"], server().baseURL() + "/pages/alliance.html");

    // The vendor list is a bare array rather than a `content` list, so the body is read with
    // `json()` directly.
    Json vendors = send(kRequestProductVendors, {"2"}).json();
    EXPECT_EQ(
        vendors, Json::parse(R"([{"fetchAddress":"包头市昆都仑区钢铁大街66号","name":"保温杯","vendor":"鹿城商行"},
                                       {"fetchAddress":"包头市昆都仑区钢铁大街66号","name":"莜面礼包","vendor":"鹿城商行"}])"));
    // An id with no vendors gives an empty array, not an error.
    EXPECT_EQ(send(kRequestProductVendors, {"9"}).json(), Json::array());
}

TEST_F(DemoCatalogue, constantsComeInAscendingOrderOfId)
{
    // Gathers each record's `str` in the order of the answer, which is the order being checked.
    auto strings = [](const Json& records) {
        std::vector<std::string> result;
        for (const Json& record : records)
            result.push_back(record["str"]);
        return result;
    };
    std::string base = server().baseURL();
    // The floating window's two constants come in ascending id order: an image path left relative,
    // then a page address made absolute with the base URL.
    EXPECT_EQ(strings(content(send(kRequestFloatingWindow))),
        (std::vector<std::string>{"/images/float/promo.png", base + "/pages/promo.html"}));
    Json invite = content(send(kRequestInviteShare));
    // This is an ASSERT so that `invite[2]` below is known to exist.
    ASSERT_EQ(ids(invite), (std::vector<Json>{10, 11, 12}));
    EXPECT_EQ(invite[2]["str"], base + "/pages/invite.html");
    // Asking for a single constant text gives a list whose only record has the id that was put in
    // the path.
    EXPECT_EQ(ids(content(send(kRequestConstText, {7}))), std::vector<Json>{7});
}

TEST_F(DemoCatalogue, messagesOfTheDeviceInTheCityWhoseNameTravelsEscaped)
{
    // The spec's path is filled with the device and the city name. `value()` stops the test if the
    // path cannot be filled.
    const RequestSpec* spec = RequestCatalogue::find(kRequestUserMessages);
    std::string path = RequestCatalogue::fillPath(spec->path, {"demo-imei-0001", "呼和浩特"}).value();
    // After `escapeAddress`, the city name has to appear as percent-encoded UTF-8 bytes inside the
    // `search_LIKE_filter` parameter.
    EXPECT_NE(escapeAddress(path).find("search_LIKE_filter=%E5%91%BC%E5%92%8C%E6%B5%A9%E7%89%B9"), std::string::npos);

    // The first six of nine, newest first; equal times (one group each on the messages
    // screen) and times of one day as well as days apart.
    ProtocolAnswer answer = client().post(path);
    Json messages = content(answer);
    std::vector<Json> times;
    for (const Json& message : messages)
        times.push_back(message["createTime"]);
    EXPECT_EQ(times,
        (std::vector<Json>{1450089000000, 1450075600000, 1450075600000, 1450000000000, 1450000000000, 1449950000000}));
    // `totalElements` counts all nine matching messages, not only the six on this page.
    EXPECT_EQ(answer.json()["totalElements"], 9);
    EXPECT_EQ(messages[5]["message"], "您的礼品券即将到期，请尽快领取。");  // this device's own
    // Another device sees one message fewer, because one of the nine belongs to `demo-imei-0001`
    // alone (the one at index 5 above).
    EXPECT_EQ(send(kRequestUserMessages, {"another-device", "呼和浩特"}).json()["totalElements"], 8);
}

TEST_F(DemoCatalogue, imagesAndPagesAreServedUnderTheirPaths)
{
    Json product = content(send(kRequestProductList, {"1", 1, "1"}))[0];
    // `imageURL` builds an absolute address. The base URL is stripped off again because the client
    // takes a path.
    std::string imageAddress = RequestCatalogue::imageURL(server().address(), product["productImages"][0]["path"]);
    ProtocolAnswer image = client().get(imageAddress.substr(server().baseURL().size()));
    EXPECT_EQ(image.status, 200);
    EXPECT_EQ(image.contentType, "image/png");
    // A PNG file begins with one byte and then the letters `PNG`, so bytes 1 to 3 confirm that the
    // image file itself was sent.
    EXPECT_EQ(image.body.substr(1, 3), "PNG");

    for (const auto& [page, title] :
        {std::pair{"/license.html", "<title>用户协议</title>"}, std::pair{"/notice.html", "<title>联盟公告</title>"},
            std::pair{"/pages/activity.html", "<title>礼品活动</title>"}}) {
        ProtocolAnswer answer = client().get(page);
        EXPECT_EQ(answer.status, 200) << page;
        EXPECT_NE(answer.body.find(title), std::string::npos) << page;
    }
    // A file that does not exist under a served path answers 404.
    EXPECT_EQ(client().get("/images/none.png").status, 404);
}

TEST_F(DemoCatalogue, requestsItCannotServeGetAStatusAndAReason)
{
    struct Case {
        const char* what;
        ProtocolAnswer answer;
        int status;
    };
    // The protocol client is bypassed so that a body which is not JSON can be sent exactly as
    // written.
    httplib::Client raw(server().baseURL());
    auto rawPost = [&](const std::string& body) {
        auto result = raw.Post("/api/v1/login", body, "application/json");
        ProtocolAnswer answer;
        // When no response comes back, the status is 0 and the body is empty. The case then fails
        // its checks instead of dereferencing an empty result.
        answer.status = result ? result->status : 0;
        answer.body = result ? result->body : "";
        return answer;
    };
    // Every request is sent while the array is built, before any case is checked.
    const Case cases[] = {
        {"unknown path", client().post("user/unknown"), 404},
        {"a GET below the API", client().get("/api/v1/city/list"), 405},
        {"an unknown filter operator", client().post("city/list?search_LIKES_name=x"), 400},
        {"a filter without a field", client().post("city/list?search_EQ_"), 400},
        {"a body that is not JSON", rawPost("(null)=%7B%22username%22"), 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.answer.status, c.status);
        Json body = c.answer.json();
        // Every refusal, whatever its status, must be a JSON object with a non-empty `message`.
        ASSERT_TRUE(body.is_object()) << c.answer.body;
        EXPECT_FALSE(body.value("message", "").empty());
    }
}

TEST_F(DemoCatalogue, pagingParametersOutOfRangeFallBackToTheDefaults)
{
    // Zero, a negative number, text and a value too large all fall back to the first page of the
    // default size. That page holds all three open cities.
    for (const char* query : {"page=0", "page=-3", "page=x", "page=1e12"}) {
        SCOPED_TRACE(query);
        EXPECT_EQ(content(client().post(std::string("city/list?search_EQ_status=0&") + query)).size(), 3u);
    }
    // Pages count from 1: with two cities a page, page 2 holds only the third open city.
    EXPECT_EQ(content(client().post("city/list?search_EQ_status=0&page.size=2&page=2")).size(), 1u);
    // Without the status filter, page 3 of size 2 would start at the fifth city. That is past the
    // end, so the page is empty.
    EXPECT_EQ(content(client().post("city/list?page.size=2&page=3")).size(), 0u);
}

}  // namespace
