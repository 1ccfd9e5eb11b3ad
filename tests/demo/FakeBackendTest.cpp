// The tests' fake back-end: scripted answers per path, delays that end with the test,
// and every request read back as the server received it.
#include "tests/support/FakeBackend.h"
#include "tests/demo/ProtocolClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using Reply = FakeBackend::Reply;

// Each test gets its own FakeBackend; the client is declared after it, so it is built once the
// backend's address exists.
class FakeBackendTest : public ::testing::Test {
protected:
    FakeBackend backend;
    ProtocolClient client{backend.address()};
};

TEST_F(FakeBackendTest, answersFromTheSampleDataUntilScripted)
{
    EXPECT_EQ(backend.baseURL(), "http://" + backend.address());
    EXPECT_EQ(backend.apiBaseURL(), backend.baseURL() + "/api/v1/");
    ProtocolAnswer login = client.post("login", Json{{"username", "demo"}, {"password", "123456"}});
    // Login answers with an empty body and hands the token back in the answer's token field.
    EXPECT_EQ(login.body, "");
    EXPECT_TRUE(login.token);
    EXPECT_EQ(client.post("city/list").json()["content"][0]["name"], "呼和浩特");

    // Unscripted requests act on the backend's demo data, so an added ticket grows its prize list
    // by one.
    std::size_t before = backend.demo().prizes().size();
    client.post("prize/add", Json{{"productId", 1}, {"imei", "d"}});
    EXPECT_EQ(backend.demo().prizes().size(), before + 1);
}

TEST_F(FakeBackendTest, scriptedAnswersOfEveryKind)
{
    struct Case {
        const char* what;
        Reply reply;
        int status;
        std::string body;
        std::optional<std::string> token;
        std::string contentType;
    };
    // Each case scripts login as a lasting reply, replacing the previous case's reply, and then
    // checks status, body, token and, where stated, content type.
    const Case cases[] = {
        {"a status", Reply::withStatus(500), 500, "", std::nullopt, ""},
        {"an empty body with the token", Reply::token("t0k3n"), 200, "", "t0k3n", ""},
        {"an empty body without it", Reply::empty(), 200, "", std::nullopt, ""},
        {"malformed JSON", Reply::malformedJson(), 200, R"({"content": [{"id": 1,)", std::nullopt, "application/json"},
        {"JSON null", Reply::jsonNull(), 200, "null", std::nullopt, "application/json"},
        {"plain text", Reply::text("服务维护中"), 200, "服务维护中", std::nullopt, "text/plain;charset=UTF-8"},
        {"a message", Reply::message("已领完"), 200, R"({"message":"已领完"})", std::nullopt, "application/json"},
        {"JSON with a status", Reply::json({{"content", Json::array()}}, 503), 503, R"({"content":[]})", std::nullopt,
            "application/json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend.script("login", c.reply);
        ProtocolAnswer answer = client.post("login", Json{{"username", "demo"}, {"password", "123456"}});
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.body, c.body);
        EXPECT_EQ(answer.token, c.token);
        if (!c.contentType.empty()) {
            EXPECT_EQ(answer.contentType, c.contentType);
        }
    }
    // Every login is recorded, including those answered with error statuses, so the count equals
    // the number of cases.
    EXPECT_EQ(backend.requestsTo("login").size(), std::size(cases));
}

TEST_F(FakeBackendTest, aOnceScriptGoesFirstThenTheLastingOneThenTheSampleData)
{
    backend.script("city/list", Reply::message("lasting"));
    // Once-scripts are used in the order they were added and take precedence over the lasting
    // script until they run out.
    backend.scriptOnce("city/list", Reply::withStatus(500));
    backend.scriptOnce("city/list", Reply::withStatus(502));
    EXPECT_EQ(client.post("city/list").status, 500);
    EXPECT_EQ(client.post("city/list").status, 502);
    EXPECT_EQ(client.post("city/list").json(), Json({{"message", "lasting"}}));
    // Removing the lasting script brings back the sample data's answer.
    backend.unscript("city/list");
    EXPECT_TRUE(client.post("city/list").json().contains("content"));
}

TEST_F(FakeBackendTest, keysMayNameTheQueryOrAnotherResource)
{
    // A key with a query matches only that exact query; the bare path catches every other query.
    backend.script("user/prizes?page=1&page.size=100&search_EQ_status=0&search_EQ_imei=d", Reply::message("usable"));
    backend.script("user/prizes", Reply::message("any other"));
    // The key is written with decoded text and still matches the request, whose query travels
    // percent-encoded.
    backend.script("user/userMessage?page=1&page.size=6&search_EQ_imei=d&search_LIKE_filter=呼和浩特",
        Reply::message("decoded key"));
    // A key starting with a slash names a resource outside the API prefix.
    backend.script("/license.html", Reply::withStatus(404));

    EXPECT_EQ(client.post("user/prizes?page=1&page.size=100&search_EQ_status=0&search_EQ_imei=d").json()["message"],
        "usable");
    EXPECT_EQ(client.post("user/prizes?page=1&page.size=100&search_GT_status=-2").json()["message"], "any other");
    EXPECT_EQ(client.post("user/userMessage?page=1&page.size=6&search_EQ_imei=d&search_LIKE_filter=呼和浩特")
                  .json()["message"],
        "decoded key");
    EXPECT_EQ(client.get("/license.html").status, 404);
    // An unscripted page is served from the sample data with status 200.
    EXPECT_EQ(client.get("/notice.html").status, 200);
}

TEST(FakeBackendDelay, holdsTheAnswerAndEndsWhenTheBackendGoes)
{
    // Kept on the heap so reset() can destroy the backend while an answer is still being held.
    auto backend = std::make_unique<FakeBackend>();
    backend->script("login", Reply::timeout());

    httplib::Client impatient(backend->baseURL());
    // The arguments are seconds and microseconds: 0 s plus 300000 µs.
    impatient.set_read_timeout(0, 300'000);  // 0.3 s
    EXPECT_FALSE(impatient.Post("/api/v1/login", "", "application/json"));

    auto start = std::chrono::steady_clock::now();
    backend.reset();
    // Destroying the backend must end the held answer promptly instead of waiting out the delay.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(FakeBackendTest, recordsEachRequestAsReceived)
{
    // The value holds a space, &, = and +, each of which form encoding must escape.
    Json parameters = {{"id", 42}, {"fetchPassword", "a b&c=d+e"}};
    client.post("user/userMessage?page=1&search_LIKE_filter=呼和浩特", parameters, "tok");
    client.get("/images/products/p1-list.png");
    client.post("city/list", std::nullopt, std::nullopt);

    std::vector<ReceivedRequest> requests = backend.requests();
    ASSERT_EQ(requests.size(), 3u);
    const ReceivedRequest& post = requests[0];
    EXPECT_EQ(post.method, "POST");
    // target keeps the query exactly as sent, percent-encoded UTF-8, while query holds the decoded
    // values.
    EXPECT_EQ(post.target, "/api/v1/user/userMessage?page=1&search_LIKE_filter=%E5%91%BC%E5%92%8C%E6%B5%A9%E7%89%B9");
    EXPECT_EQ(post.path, "/api/v1/user/userMessage");
    EXPECT_EQ(post.apiPath, "user/userMessage");
    EXPECT_EQ(post.query, (std::map<std::string, std::string>{{"page", "1"}, {"search_LIKE_filter", "呼和浩特"}}));
    EXPECT_EQ(post.header("x-auth-token"), "tok");
    EXPECT_EQ(post.header("content-type"), "application/json");
    // The body is the form encoding of the parameters even though the content type says JSON, and
    // parameters holds them decoded back.
    EXPECT_EQ(post.body, formBody(parameters));
    EXPECT_EQ(post.parameters, parameters);
    EXPECT_EQ(post.parametersError, "");

    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].apiPath, "");
    EXPECT_EQ(requests[1].path, "/images/products/p1-list.png");

    // The third request was sent with no token, so no header is found.
    EXPECT_EQ(requests[2].header("X-AUTH-TOKEN"), std::nullopt);
    EXPECT_EQ(requests[2].body, "");
    EXPECT_EQ(requests[2].parameters, std::nullopt);

    EXPECT_EQ(backend.lastRequestTo("city/list")->target, "/api/v1/city/list");
    // Clearing the log also clears what lastRequestTo can find.
    backend.clearRequests();
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(backend.lastRequestTo("city/list"), std::nullopt);
}

TEST_F(FakeBackendTest, aBodyThatIsNotJsonIsRecordedWithTheReason)
{
    // A raw client bypasses ProtocolClient and sends a form pair whose value is cut-off JSON.
    httplib::Client raw(backend.baseURL());
    raw.Post("/api/v1/login", "(null)=%7B%22username", "application/json");
    std::optional<ReceivedRequest> request = backend.lastRequestTo("login");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->parameters, std::nullopt);
    // The body is recorded without parameters, with a non-empty reason explaining why.
    EXPECT_FALSE(request->parametersError.empty());
}

}  // namespace
