// Requests no client of the protocol sends: bodies nested past any record, bodies too
// large to hold, paths that are not UTF-8 or hide a NUL. Each gets a 4xx answer with a
// JSON message, and the server goes on serving, on the same connection when it stays open.
#include "demo/DemoServer.h"
#include "demo/FormBody.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

namespace {

// Reserving the full size first avoids reallocating while pieces are appended; zero times gives an
// empty string.
std::string repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Each test uses one server without a state file and one keep-alive client, so a later successful
// request shows the server survived, on the same connection when it kept it open.
class HostileRequests : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.start();
        client = std::make_unique<httplib::Client>("http://" + server.address());
        // With encoding off, escapes such as %ff and %00 reach the server byte for byte.
        client->set_url_encode(false);  // the paths go out as written
        client->set_keep_alive(true);
        client->set_read_timeout(30);
    }

    // An answer the client can read: a status of 4xx and {"message": "..."}.
    static void expectRefusal(const httplib::Result& result, int status)
    {
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, status) << result->body;
        EXPECT_TRUE(result->get_header_value("Content-Type").starts_with("application/json"));
        // Parsing without exceptions yields a discarded value on bad input, which fails the object
        // check instead of throwing.
        Json body = Json::parse(result->body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << result->body;
        ASSERT_TRUE(body["message"].is_string()) << result->body;
        EXPECT_FALSE(body["message"].get<std::string>().empty());
    }

    // The server still answers, on this client's connection.
    void expectStillServing()
    {
        httplib::Result cities = client->Post("/api/v1/city/list", "", "application/json");
        ASSERT_TRUE(cities) << httplib::to_string(cities.error());
        EXPECT_EQ(cities->status, 200);
        EXPECT_EQ(Json::parse(cities->body, nullptr, false)["content"][0]["name"], "呼和浩特");
    }

    demo::DemoServer server{demo::ServerOptions{}};
    std::unique_ptr<httplib::Client> client;
};

TEST_F(HostileRequests, deepNestingIsRefusedBeforeItIsRead)
{
    constexpr std::size_t kDeep = 100'000;
    // The outer object counts as one level: kDeepest - 1 arrays inside it make exactly kDeepest
    // levels, which is accepted, while kDeepest arrays make one level more, which is refused.
    constexpr std::size_t kDeepest = demo::kMaxBodyNesting;
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"arrays in a field", R"({"keyValue": )" + repeated("[", kDeep) + repeated("]", kDeep) + "}", 400},
        {"objects in a field", R"({"keyValue": )" + repeated(R"({"a": )", kDeep) + "1" + repeated("}", kDeep) + "}",
            400},
        {"the whole body", repeated("[", kDeep) + repeated("]", kDeep), 400},
        {"the client's escaped form pair", "(null)=" + repeated("%5B", kDeep) + repeated("%5D", kDeep), 400},
        {"an unclosed nest", R"({"keyValue": )" + repeated("[", kDeep), 400},
        {"brackets inside a text", R"({"keyValue": ")" + repeated("[{", kDeep) + R"("})", 200},
        {"brackets after escapes", R"({"keyValue": "\"\\)" + repeated("[", kDeep) + R"("})", 200},
        {"as deep as a body may nest",
            R"({"keyValue": )" + repeated("[", kDeepest - 1) + repeated("]", kDeepest - 1) + "}", 200},
        {"a level deeper", R"({"keyValue": )" + repeated("[", kDeepest) + repeated("]", kDeepest) + "}", 400},
        {"nesting a record may have", R"({"keyValue": [[[{"a": [1, {"b": {}}]}]]]})", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        httplib::Result result = client->Post("/api/v1/adLog/add", c.body, "application/json");
        if (c.status == 200) {
            ASSERT_TRUE(result) << httplib::to_string(result.error());
            EXPECT_EQ(result->status, 200) << result->body;
            // An accepted ad log answers with an empty message.
            EXPECT_EQ(Json::parse(result->body, nullptr, false), Json({{"message", ""}}));
        } else {
            expectRefusal(result, c.status);
        }
        expectStillServing();
    }
}

TEST_F(HostileRequests, largeBodiesAreRefusedHoweverSent)
{
    // 4 << 20 is 4 MiB of spaces.
    const std::string large(4 << 20, ' ');  // far beyond any record of the protocol
    struct Case {
        const char* what;
        std::string body;
        std::string contentType;
    };
    const Case cases[] = {
        {"a JSON body", "{\"username\": \"" + large + "\"}", "application/json"},
        {"a body of no stated type", large, "text/plain"},
        {"a form body", "(null)=" + large, "application/x-www-form-urlencoded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The limit applies whatever the stated content type, always with status 413.
        expectRefusal(client->Post("/api/v1/login", c.body, c.contentType), 413);
        expectStillServing();
    }

    SCOPED_TRACE("a chunked body, its length unknown until its end");
    std::size_t sent = 0;
    // A content provider with no length sends the body chunked. Each call writes 64 << 10 = 65536
    // bytes, so 64 calls cover the 4 MiB before done().
    httplib::Result chunked = client->Post(
        "/api/v1/login",
        [&](std::size_t, httplib::DataSink& sink) {
            if (sent >= large.size())
                sink.done();
            else if (sink.write(large.data(), 64 << 10))
                sent += 64 << 10;
            // Returning whether the sink is still writable stops the upload once the server closes
            // its side.
            return sink.is_writable();
        },
        "application/json");
    expectRefusal(chunked, 413);
    expectStillServing();
}

TEST_F(HostileRequests, addressesThatNameNothingAreRefused)
{
    struct Case {
        const char* what;
        const char* method;
        std::string path;
        int status;
    };
    // %ff%fe is not valid UTF-8, %00 is a NUL, and %e5%91 is the first two bytes of a three-byte
    // character; the last path is 65536 characters long and expects 414.
    const Case cases[] = {
        {"a file, not UTF-8", "GET", "/%ff%fe.html", 400},
        {"a file with a NUL before another name", "GET", "/license.html%00.png", 400},
        {"a file with a NUL at its end", "GET", "/notice.html%00", 400},
        {"a request, not UTF-8", "POST", "/api/v1/%ff", 400},
        {"a request with a NUL", "POST", "/api/v1/city/list%00", 400},
        {"a half character", "POST", "/api/v1/%e5%91", 400},
        {"an address too long to read", "GET", "/" + std::string(64 << 10, 'a'), 414},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Building the request by hand sends the method and path exactly as given, without a body.
        httplib::Request request;
        request.method = c.method;
        request.path = c.path;
        expectRefusal(client->send(request), c.status);
        expectStillServing();
    }
}

}  // namespace
