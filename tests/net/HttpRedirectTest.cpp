// Redirects: a request stays with its origin (scheme, host and port) unless it says it
// carries nothing of the user's; libcurl would take every field, a token among them, and
// a POST's body along a redirect anywhere.
#include "platform/net/HttpClient.h"
#include "platform/net/RedirectOrigin.h"
#include "tests/net/LoopbackServer.h"
#include "tests/support/PlatformTest.h"

#include <vector>

namespace {

class HttpRedirectTest : public PlatformTest {
protected:
    void TearDown() override
    {
        client.reset();
        PlatformTest::TearDown();
    }

    // Answers `path` of `server` with a redirect to `location`.
    static void redirect(LoopbackServer& server, const std::string& path, int status, const std::string& location)
    {
        server.on(path, [status, location](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_header("Location", location);
        });
    }

    static void answerToken(LoopbackServer& server, const std::string& path)
    {
        server.on(path, [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-AUTH-TOKEN", "token-of-elsewhere");
        });
    }

    // A log-in's POST with the user's token and password; the one answer it gets.
    HttpResponse post(const std::string& url, HttpRedirects redirects = HttpRedirects::SameOrigin)
    {
        HttpRequest request;
        request.method = "POST";
        request.url = url;
        request.redirects = redirects;
        request.headers.set("X-AUTH-TOKEN", "token-of-the-user");
        request.body = platform::dataFromString("username=demo&password=secret");
        std::vector<HttpResponse> answers;
        client->send(std::move(request), [&answers](const HttpResponse& response) { answers.push_back(response); });
        EXPECT_TRUE(loop().runUntilIdle());
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? HttpResponse{} : answers.front();
    }

    LoopbackServer server;
    LoopbackServer elsewhere;  // another port: another origin
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>();
};

TEST_F(HttpRedirectTest, ARedirectToAnotherOriginFailsAndSendsNothingThere)
{
    const std::string otherPort = elsewhere.url("/api/v1/login");
    const std::string sameServerByAnotherName =
        "http://localhost:" + std::to_string(server.port()) + "/api/v1/elsewhere";
    struct Case {
        int status;
        std::string location;
    } cases[] = {
        {307, otherPort},
        {308, otherPort},
        {301, otherPort},
        {302, otherPort},
        {303, otherPort},
        {307, "//127.0.0.1:" + std::to_string(elsewhere.port()) + "/api/v1/login"},  // scheme-relative
        {307, sameServerByAnotherName},
        {307, "https://127.0.0.1:" + std::to_string(server.port()) + "/api/v1/login"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        redirect(server, "/api/v1/login/" + std::to_string(i), cases[i].status, cases[i].location);
    answerToken(server, "/api/v1/elsewhere");
    answerToken(elsewhere, "/api/v1/login");
    server.start();
    elsewhere.start();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::to_string(cases[i].status) + " to " + cases[i].location);
        HttpResponse answer = post(server.url("/api/v1/login/" + std::to_string(i)));
        EXPECT_FALSE(answer.success());
        EXPECT_EQ(answer.error, HttpErrorKind::Other);
        EXPECT_NE(answer.errorMessage.find("another origin"), std::string::npos) << answer.errorMessage;
        EXPECT_FALSE(answer.headers.contains("X-AUTH-TOKEN"));
    }
    EXPECT_TRUE(elsewhere.received().empty()) << "neither the password nor the token went there";
    EXPECT_EQ(server.countFor("/api/v1/elsewhere"), 0);
}

// A back-end that moves a path on itself keeps working: the same scheme, host and port
// get what they had anyway, the token and the body.
TEST_F(HttpRedirectTest, ARedirectWithinTheOriginIsFollowed)
{
    redirect(server, "/api/v1/old", 307, "/api/v1/new");
    redirect(server, "/api/v1/moved", 302, server.url("/api/v1/new"));
    redirect(server, "/api/v1/hop", 307, "/api/v1/old");  // two hops, both at home
    answerToken(server, "/api/v1/new");
    server.start();

    for (const char* path : {"/api/v1/old", "/api/v1/moved", "/api/v1/hop"}) {
        SCOPED_TRACE(path);
        HttpResponse answer = post(server.url(path));
        EXPECT_TRUE(answer.success()) << answer.errorMessage;
        EXPECT_EQ(answer.headers.get("X-AUTH-TOKEN"), "token-of-elsewhere");
        EXPECT_EQ(answer.url, server.url("/api/v1/new"));
    }
    auto received = server.received();
    ASSERT_EQ(received.size(), 7u);
    for (const auto& request : received) {
        auto token = request.headers.find("X-AUTH-TOKEN");
        ASSERT_NE(token, request.headers.end()) << request.path;
        EXPECT_EQ(token->second, "token-of-the-user");
    }
    // A 307 sends the POST again as it was; a 302 turns it into a GET, as browsers do.
    EXPECT_EQ(received[1].method, "POST");
    EXPECT_EQ(received[1].body, "username=demo&password=secret");
    EXPECT_EQ(received[3].method, "GET");
}

TEST_F(HttpRedirectTest, ARequestThatCarriesNothingOfTheUsersFollowsAnywhere)
{
    redirect(server, "/poster.png", 302, elsewhere.url("/poster.png"));
    elsewhere.on("/poster.png",
        [](const httplib::Request&, httplib::Response& response) { response.set_content("picture", "image/png"); });
    server.start();
    elsewhere.start();

    HttpResponse answer = post(server.url("/poster.png"), HttpRedirects::AnyOrigin);
    EXPECT_TRUE(answer.success()) << answer.errorMessage;
    EXPECT_EQ(answer.bodyText(), "picture");
    EXPECT_EQ(elsewhere.countFor("/poster.png"), 1);
}

TEST_F(HttpRedirectTest, TheOriginOfARedirectIsReadAsLibcurlReadsIt)
{
    struct Case {
        const char* from;
        const char* location;
        bool staysInOrigin;
    } cases[] = {
        {"http://example.com/api/v1/login", "/api/v1/next", true},
        {"http://example.com/api/v1/login", "next?a=1", true},
        {"http://example.com/api/v1/login", "http://example.com:80/api", true},  // the scheme's own port
        {"https://example.com/a", "https://example.com:443/b", true},
        {"http://example.com:8080/a", "HTTP://EXAMPLE.com:8080/b", true},  // letter case
        {"http://example.com:8080/a", "http://example.com/b", false},      // the port left out is 80
        {"http://example.com/a", "https://example.com/a", false},
        {"http://example.com/a", "//example.org/a", false},
        {"http://example.com/a", "http://example.com.evil.org/a", false},
        {"http://example.com/a", "http://example.com@evil.org/a", false},  // a user name, not the host
        {"http://127.0.0.1:8080/a", "http://localhost:8080/a", false},
        {"http://example.com/a", "ftp://example.com/a", false},
        {"http://example.com/a", "http://[::1/a", false},  // no address at all
        {"not an address", "/a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.location);
        EXPECT_EQ(platform::redirectStaysInOrigin(c.from, c.location), c.staysInOrigin);
    }
}

}  // namespace
