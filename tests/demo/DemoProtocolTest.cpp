// The demo server answers every request code of the catalogue from its sample data, in
// the answer form the application expects, with the fields the application reads.
#include "demo/DemoServer.h"
#include "src/core/RequestCatalogue.h"
#include "tests/demo/DemoSamples.h"
#include "tests/demo/ProtocolClient.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// One request per catalogue code that the sample data can answer successfully, together with the
// fields the answer must carry.
struct SampleRequest {
    std::vector<Json> pathValues;     // fill the path's placeholders
    std::optional<Json> parameters;   // the body
    bool signedIn = false;            // sent with the token of the sample user "demo"
    std::vector<std::string> fields;  // fields every record of the answer carries
};

// Maps each request code to its sample. A code of the catalogue with no entry here fails at the
// lookup in the test.
const std::map<int, SampleRequest>& sampleRequests()
{
    // All three ticket lists must carry the same record fields.
    static const std::vector<std::string> prizeFields = {
        "id", "status", "buyStatus", "productName", "productVendorName", "validTime", "product"};
    // The samples succeed on the default data, for example fetching 201 with 8888, buying 203 with
    // 6666 and deleting 202. They do not conflict because every test instance starts its own
    // server.
    static const std::map<int, SampleRequest> samples = {
        {kRequestCityList, {{}, {}, false, {"id", "name"}}},
        {kRequestProductList,
            {{"1", 1, "1"}, {}, false,
                {"id", "name", "brand", "vendor", "marketPrice", "surplusNumber", "activeStatus", "simpleAddress",
                    "fetchAddress", "fetchTelephone", "productImages", "imagePath", "activityTitle", "activityUrl",
                    "categoryId", "forceShare", "phoneType", "validDay"}}},
        {kRequestPosterList, {{"1"}, {}, false, {"id", "type", "imagePath"}}},
        {kRequestLogin, {{}, Json{{"username", "demo"}, {"password", "123456"}, {"imei", kDevice}}, false, {}}},
        {kRequestRegister,
            {{},
                Json{{"username", "newcomer"}, {"password", "pw1234"}, {"telephone", "13900000000"},
                    {"newRoles", {"USER"}}, {"imei", "fresh-device"}},
                false, {}}},
        {kRequestThirdLogin,
            {{}, Json{{"thirdType", "sina"}, {"openId", "2718281828"}, {"screenName", "微博用户"}, {"imei", kDevice}},
                false, {}}},
        {kRequestUsablePrizes, {{}, {}, true, prizeFields}},
        {kRequestUnusablePrizesByAccount, {{}, {}, true, prizeFields}},
        {kRequestUnusablePrizesByDevice, {{kDevice}, {}, false, prizeFields}},
        {kRequestPrizeDelete, {{"202"}, {}, false, {}}},
        {kRequestPrizeFetch, {{}, Json{{"id", 201}, {"fetchPassword", "8888"}}, false, {}}},
        {kRequestConstText, {{6}, {}, false, {"str"}}},
        {kRequestPrizeAdd,
            {{}, Json{{"productId", 2}, {"imei", "fresh-device"}, {"customerTelephone", ""}}, false, {}}},
        {kRequestChangePassword, {{}, Json{{"newPassword", "654321"}}, true, {}}},
        {kRequestUserUpdate, {{}, Json{{"telephone", "13900000001"}}, true, {}}},
        {kRequestUserMe, {{}, {}, true, {"telephone", "email", "lastLoginTime"}}},
        {kRequestFloatingWindow, {{}, {}, false, {"str"}}},
        {kRequestInviteShare, {{}, {}, false, {"str"}}},
        {kRequestPrizeBuy, {{}, Json{{"id", "203"}, {"buyPassword", "6666"}}, false, {}}},
        {kRequestUserInfo, {{kDevice}, {}, false, {"imei"}}},
        {kRequestUserMessages, {{kDevice, "呼和浩特"}, {}, false, {"createTime", "message"}}},
        {kRequestUserInfoSave,
            {{}, Json{{"age", "2"}, {"gender", "1"}, {"job", "3"}, {"imei", "fresh-device"}}, false, {}}},
        {kRequestProductVendors, {{"1"}, {}, false, {"fetchAddress", "name", "vendor"}}},
        {kRequestAdLog, {{}, Json{{"keyValue", 1}}, false, {}}},
    };
    return samples;
}

// Uses EXPECT rather than ASSERT, so every missing field is reported, each with a dump of the
// record.
void expectFields(const Json& record, const std::vector<std::string>& fields)
{
    for (const std::string& field : fields)
        EXPECT_TRUE(record.contains(field)) << "missing \"" << field << "\" in " << record.dump();
}

// One test runs for each spec of the catalogue. Each run gets a fresh server with default options,
// not the fixed clock of `DemoServerTest`.
class DemoAnswersEveryCode : public ::testing::TestWithParam<RequestSpec> {
protected:
    void SetUp() override { server.start(); }

    demo::DemoServer server{demo::ServerOptions{}};
};

TEST_P(DemoAnswersEveryCode, inTheFormTheSiteReads)
{
    const RequestSpec& spec = GetParam();
    auto sample = sampleRequests().find(spec.code);
    ASSERT_NE(sample, sampleRequests().end()) << "no sample request for code " << spec.code;
    const SampleRequest& request = sample->second;

    ProtocolClient client(server.address());
    // A signed-in sample logs in as `demo` first. When no token comes back, the request is sent
    // without one.
    std::string token = request.signedIn
        ? client.post("login", Json{{"username", "demo"}, {"password", "123456"}}).token.value_or("")
        : "";
    // The device form of the path is used when the spec has one and the request is not signed in.
    // Otherwise the account path is used.
    std::string format = spec.devicePath.empty() || request.signedIn ? spec.path : spec.devicePath;
    ProtocolAnswer answer =
        client.post(RequestCatalogue::fillPath(format, request.pathValues).value(), request.parameters, token);

    ASSERT_EQ(answer.status, 200) << answer.body;
    Json body = answer.json();
    switch (spec.answer) {
    case AnswerForm::ContentList:
        // A list answer must hold at least one record, so that the field checks below actually
        // run.
        ASSERT_TRUE(body.is_object() && body["content"].is_array() && !body["content"].empty()) << answer.body;
        for (const Json& record : body["content"])
            expectFields(record, request.fields);
        break;
    case AnswerForm::Message:
    // Both answer forms expect the empty `message` that means the request was done.
    case AnswerForm::Ignored: EXPECT_EQ(body, Json({{"message", ""}})); break;
    case AnswerForm::Record:
        ASSERT_TRUE(body.is_object()) << answer.body;
        expectFields(body, request.fields);
        break;
    case AnswerForm::BareArray:
        ASSERT_TRUE(body.is_array() && !body.empty()) << answer.body;
        for (const Json& record : body)
            expectFields(record, request.fields);
        break;
    case AnswerForm::TokenHeader:
        // The token comes back in a header with an empty body, and it must be 32 characters long.
        EXPECT_EQ(answer.body, "");
        ASSERT_TRUE(answer.token.has_value());
        EXPECT_EQ(answer.token->size(), 32u);
        break;
    }
}

// Each test is named by its code and its catalogue name, for example `3_name`, so a failure points
// to the request.
INSTANTIATE_TEST_SUITE_P(Catalogue, DemoAnswersEveryCode, ::testing::ValuesIn(RequestCatalogue::all()),
    [](const ::testing::TestParamInfo<RequestSpec>& info) {
        return std::to_string(info.param.code) + "_" + info.param.name;
    });

}  // namespace
