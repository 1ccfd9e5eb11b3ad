/*
 * Tests HttpClient end to end against a loopback server, or a raw socket capture where the exact
 * head bytes matter. Requests go out with their headers and body, and reuse one connection. Every
 * answer comes later on the main run loop, never inside send or cancel. Failures map to error
 * kinds and to NSURL-style errors through errorOfResponse: bad status, time-out by the run-loop
 * clock, closed port, malformed URL, unsafe header and cancel. A destroyed client answers nothing.
 * A run loop waiting on a non-socket source still receives answers, and sending off the main
 * thread fails a check.
 */
#include "platform/net/HttpClient.h"
#include "platform/net/FormBody.h"
#include "platform/net/HttpError.h"
#include "tests/net/LoopbackServer.h"
#include "tests/support/CheckDeath.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/RawRequestCapture.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// A client against a loopback server; the client goes before the run loop is reset, so
// its transfers stop while the loop still counts them.
class HttpClientTest : public PlatformTest {
protected:
    void TearDown() override
    {
        client.reset();
        PlatformTest::TearDown();
    }

    // By default, a GET to the loopback server with a 15-second time-out.
    HttpRequest request(const std::string& path, const std::string& method = "GET", double timeout = 15)
    {
        HttpRequest r;
        r.method = method;
        r.url = server.url(path);
        r.timeout = timeout;
        return r;
    }

    // Sends and keeps every answer the request gets.
    HttpClient::RequestId send(HttpRequest r, std::vector<HttpResponse>& answers)
    {
        // The vector is captured by reference, so it must outlive the request. Every test keeps it
        // alive past runUntilIdle.
        return client->send(std::move(r), [&answers](const HttpResponse& response) { answers.push_back(response); });
    }

    LoopbackServer server;
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>();
};

// Gives nullopt for a missing field, so the tests can tell a missing field from an empty value.
std::optional<std::string> headerOf(const ReceivedRequest& request, const std::string& name)
{
    auto found = request.headers.find(name);  // httplib compares names without case
    if (found == request.headers.end())
        return std::nullopt;
    return found->second;
}

TEST_F(HttpClientTest, PostArrivesWithItsHeadersAndFormBodyAsSent)
{
    server.on("/api/v1/user/update",
        [](const httplib::Request&, httplib::Response& response) { response.set_content("{}", "application/json"); });
    server.start();

    HttpRequest post = request("/api/v1/user/update?imei=abc", "POST");
    post.headers.set("X-AUTH-TOKEN", "token-1");
    post.headers.set("Content-Type", "application/json");
    setFormBody(post, {{std::nullopt, "{\n  \"newPassword\" : \"a b&c\"\n}"}});
    std::vector<HttpResponse> answers;
    send(post, answers);
    runUntilIdle();

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].success());
    auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/api/v1/user/update?imei=abc");
    EXPECT_EQ(headerOf(received[0], "X-AUTH-TOKEN"), "token-1");
    EXPECT_EQ(headerOf(received[0], "Content-Type"), "application/json");  // the form keeps the caller's type
    EXPECT_EQ(received[0].body, "=%7B%0A%20%20%22newPassword%22%20%3A%20%22a%20b%26c%22%0A%7D");
}

TEST_F(HttpClientTest, EmptyHeaderValueIsSentAsAnEmptyField)
{
    // Reads the raw bytes of the request head, so the exact spelling of each field line can be
    // checked.
    RawRequestCapture raw;
    HttpRequest get;
    get.url = raw.url("/api/v1/user/prizes");
    get.headers.set("X-AUTH-TOKEN", "");
    get.headers.set("Content-Type", "application/json");
    std::vector<HttpResponse> answers;
    send(get, answers);
    runUntilIdle();

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].success());
    std::string head = raw.head();
    // An empty value is written as the name and colon alone, with no trailing space.
    EXPECT_NE(head.find("\r\nX-AUTH-TOKEN:\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nContent-Type: application/json\r\n"), std::string::npos) << head;
    EXPECT_LT(head.find("X-AUTH-TOKEN"), head.find("Content-Type")) << "fields keep their order";
}

TEST_F(HttpClientTest, AHeaderFieldThatWouldBreakTheHeadIsNotSent)
{
    struct Case {
        const char* name;
        std::string value;
    } cases[] = {
        {"X-AUTH-TOKEN", "abc\r\nX-Admin: 1"},
        {"X-AUTH-TOKEN", "abc\nX-Admin: 1"},
        {"X-AUTH-TOKEN", std::string("abc\0def", 7)},
        {"X-Bad Name", "value"},
        {"X-Colon:", "value"},
    };
    server.start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest get = request("/api/v1/user/prizes");
        get.headers.set(c.name, c.value);
        std::vector<HttpResponse> answers;
        send(get, answers);
        EXPECT_TRUE(answers.empty()) << "answered later, on the main loop";
        runUntilIdle();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_FALSE(answers[0].success());
        EXPECT_EQ(answers[0].error, HttpErrorKind::Other);
        // The error message must not echo the rejected value back.
        EXPECT_EQ(answers[0].errorMessage.find(c.value), std::string::npos) << "the value is never repeated";
    }
    // None of the five bad requests reached the server.
    EXPECT_TRUE(server.received().empty());

    HttpRequest tabbed = request("/api/v1/user/prizes");
    tabbed.headers.set("X-Note", "a\tb");  // a tab is allowed inside a value
    std::vector<HttpResponse> answers;
    send(tabbed, answers);
    runUntilIdle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error, HttpErrorKind::None);
    auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(headerOf(received[0], "X-Note"), "a\tb");
}

TEST_F(HttpClientTest, DefaultHeadersGoWithEveryRequestUnlessTheRequestSetsThem)
{
    server.start();
    client->setDefaultHeaders({{"Accept-Language", "zh-Hans;q=1"}, {"User-Agent", "Moravi/1.0"}});
    HttpRequest own = request("/own");
    // The lowercase name still overrides the default "User-Agent", since headers match without
    // regard to case.
    own.headers.set("user-agent", "Other/2.0");
    std::vector<HttpResponse> answers;
    send(own, answers);
    runUntilIdle();

    auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(headerOf(received[0], "Accept-Language"), "zh-Hans;q=1");
    EXPECT_EQ(headerOf(received[0], "User-Agent"), "Other/2.0");
}

TEST_F(HttpClientTest, RequestsOneAfterAnotherShareOneConnectionAndCarryNothingOver)
{
    server.on("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.method + " " + request.body, "text/plain");
    });
    server.start();

    struct Case {
        const char* method;
        std::string body;
        const char* field;  // set on this request only
        std::string answer;
    } cases[] = {
        {"PUT", "a=1", "X-First", "PUT a=1"},
        {"POST", "b=2", "X-Second", "POST b=2"},
        {"GET", "", "X-Third", "GET "},
        {"HEAD", "", "X-Fourth", ""},
        {"POST", "", "X-Fifth", "POST "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        HttpRequest r = request("/echo", c.method);
        r.body = platform::dataFromString(c.body);
        r.headers.set(c.field, "1");
        std::vector<HttpResponse> answers;
        send(r, answers);
        runUntilIdle();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].status, 200);
        EXPECT_EQ(answers[0].bodyText(), c.answer);
    }

    auto received = server.received();
    ASSERT_EQ(received.size(), std::size(cases));
    for (std::size_t i = 0; i < received.size(); ++i) {
        SCOPED_TRACE(cases[i].method);
        EXPECT_EQ(received[i].method, cases[i].method);
        EXPECT_EQ(received[i].body, cases[i].body);
        // Each received request carries only its own field and none from the requests before or
        // after it.
        for (std::size_t other = 0; other < received.size(); ++other)
            EXPECT_EQ(headerOf(received[i], cases[other].field).has_value(), other == i) << cases[other].field;
        // The same client port on every request means one connection was reused.
        EXPECT_EQ(received[i].clientPort, received[0].clientPort) << "a new connection";
    }
}

TEST_F(HttpClientTest, AnswerComesOnTheMainLoopWithHeadersFoundInAnyCase)
{
    server.on("/login", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("X-Auth-Token", "new-token");
        response.set_header("Set-Cookie", "a=1");
        response.set_header("Set-Cookie", "b=2");
    });
    server.start();

    bool answeredInsideSend = false;
    bool answeredOnMain = false;
    HttpResponse answer;
    bool sending = true;
    client->send(request("/login", "POST"), [&](const HttpResponse& response) {
        // The flag is still true only if the callback runs synchronously inside send.
        answeredInsideSend = sending;
        answeredOnMain = loop().isMainThread();
        answer = response;
    });
    sending = false;
    runUntilIdle();

    EXPECT_FALSE(answeredInsideSend);
    EXPECT_TRUE(answeredOnMain);
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(answer.body.empty());
    EXPECT_EQ(answer.headers.get("x-auth-token"), "new-token");
    EXPECT_EQ(answer.headers.get("X-AUTH-TOKEN"), "new-token");
    Json fields = answer.headers.toJson();
    EXPECT_EQ(fields["X-Auth-Token"], "new-token");
    // Repeated Set-Cookie fields are joined with ", " in the JSON form.
    EXPECT_EQ(fields["Set-Cookie"], "a=1, b=2");
}

TEST_F(HttpClientTest, SuccessIsA2xxStatus)
{
    struct Case {
        int status;
        bool success;
    };
    // 304 counts as a failure, like 4xx and 5xx, since success is only 200 to 299.
    const std::vector<Case> cases{{200, true}, {201, true}, {299, true}, {304, false}, {404, false}, {500, false}};
    for (const auto& c : cases)
        server.on("/status/" + std::to_string(c.status),
            [status = c.status](const httplib::Request&, httplib::Response& response) {
                response.status = status;
                response.set_content("body " + std::to_string(status), "text/plain");
            });
    server.start();

    std::map<int, HttpResponse> answers;
    for (const auto& c : cases)
        client->send(request("/status/" + std::to_string(c.status)),
            [&answers, status = c.status](const HttpResponse& response) { answers[status] = response; });
    runUntilIdle();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        ASSERT_EQ(answers.count(c.status), 1u);
        const HttpResponse& answer = answers[c.status];
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.error, HttpErrorKind::None);
        EXPECT_EQ(answer.success(), c.success);
        // A 304 answer carries no body under HTTP, so its text is not checked.
        if (c.status != 304) {
            EXPECT_EQ(answer.bodyText(), "body " + std::to_string(c.status));
        }
        // Every non-2xx answer gives NSURLErrorBadServerResponse with the status in userInfo, and
        // a 2xx answer gives no error.
        auto error = errorOfResponse(answer);
        ASSERT_EQ(error.has_value(), !c.success);
        if (error) {
            EXPECT_EQ(error->code, NSURLErrorBadServerResponse);
            EXPECT_EQ(error->userInfo["statusCode"], c.status);
        }
    }
}

TEST_F(HttpClientTest, TimesOutByTheRunLoopClockWhileTheServerHoldsTheRequest)
{
    server.hold("/slow");
    server.on("/slow",
        [](const httplib::Request&, httplib::Response& response) { response.set_content("late", "text/plain"); });
    server.start();

    std::vector<HttpResponse> answers;
    auto id = send(request("/slow", "POST", 15), answers);
    // Waits until the server really holds the request, so the advanced clock measures time spent
    // waiting on the server.
    ASSERT_TRUE(server.waitForHeld(1));
    advance(14.9);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(client->isRunning(id));
    // The 14.9 + 0.1 seconds add up to the 15-second time-out, which fires right then.
    advance(0.1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error, HttpErrorKind::TimedOut);
    EXPECT_FALSE(answers[0].success());
    auto error = errorOfResponse(answers[0]);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, NSURLErrorTimedOut);
    EXPECT_EQ(error->userInfo["NSErrorFailingURLStringKey"], server.url("/slow"));
    EXPECT_FALSE(client->isRunning(id));

    server.release();  // the server's late answer is not delivered
    runUntilIdle();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(HttpClientTest, ClosedPortAnswersOffline)
{
    server.start();
    HttpRequest r = request("/");
    // Nothing listens on this port, so the connection is refused and the answer is Offline with
    // status 0.
    r.url = LoopbackServer::closedPortUrl("/api/v1/city/list");
    std::vector<HttpResponse> answers;
    send(r, answers);
    runUntilIdle();

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error, HttpErrorKind::Offline);
    EXPECT_EQ(answers[0].status, 0);
    EXPECT_EQ(errorOfResponse(answers[0])->code, NSURLErrorCannotConnectToHost);
    EXPECT_FALSE(answers[0].errorMessage.empty());
}

TEST_F(HttpClientTest, MalformedAddressAnswersOtherError)
{
    HttpRequest r;
    // An unclosed IPv6 bracket cannot be parsed, which gives Other and not Offline.
    r.url = "http://[bad";
    std::vector<HttpResponse> answers;
    send(r, answers);
    runUntilIdle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error, HttpErrorKind::Other);
}

TEST_F(HttpClientTest, CancelledRequestAnswersCancelledExactlyOnce)
{
    server.hold("/held");
    server.on("/fast",
        [](const httplib::Request&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
    server.start();

    std::vector<HttpResponse> held, fast;
    auto id = send(request("/held"), held);
    send(request("/fast"), fast);
    ASSERT_TRUE(server.waitForHeld(1));
    client->cancel(id);
    client->cancel(id);         // a second cancel changes nothing
    EXPECT_TRUE(held.empty());  // answers come on the loop, not inside cancel
    server.release();
    runUntilIdle();
    // Going past the 15-second time-out shows a cancelled request gets no second, timed-out
    // answer.
    advance(20);  // its time-out would have passed

    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].error, HttpErrorKind::Cancelled);
    ASSERT_EQ(fast.size(), 1u);
    EXPECT_EQ(fast[0].bodyText(), "ok");
}

TEST_F(HttpClientTest, CancelAllAnswersEveryRunningRequestOnceAndNothingLater)
{
    server.hold("/held");
    server.start();

    std::vector<HttpResponse> answers;
    for (int i = 0; i < 3; ++i)
        send(request("/held"), answers);
    ASSERT_TRUE(server.waitForHeld(3));
    client->cancelAll();
    // The running count drops to zero at once, although the cancelled answers only come on the
    // loop.
    EXPECT_EQ(client->runningCount(), 0u);
    server.release();
    runUntilIdle();
    advance(20);

    ASSERT_EQ(answers.size(), 3u);
    for (const auto& answer : answers)
        EXPECT_EQ(answer.error, HttpErrorKind::Cancelled);
}

TEST_F(HttpClientTest, DestroyedClientAnswersNothing)
{
    server.hold("/held");
    server.start();
    std::vector<HttpResponse> answers;
    send(request("/held"), answers);
    ASSERT_TRUE(server.waitForHeld(1));
    // Destroying the client while the server holds the request must drop the answer, even after
    // release and time-out.
    client.reset();
    server.release();
    runUntilIdle();
    advance(20);
    EXPECT_TRUE(answers.empty());
}

// A window's wait in miniature: blocks until woken, or gives up after a few real seconds
// and stops the loop, so a lost answer fails the test instead of hanging it.
class WindowLikeSource : public RunLoopSource {
public:
    // Ignores the requested wait time and blocks for up to 5 real seconds until wake() sets
    // woken_.
    void wait(double) override
    {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, std::chrono::seconds(5), [this] { return woken_; })) {
            gaveUp = true;
            RunLoop::main().stop();
        }
        // Clears the flag, so the next wait blocks again instead of returning at once.
        woken_ = false;
    }
    void wake() override
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
        changed_.notify_all();
    }
    bool gaveUp = false;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool woken_ = false;
};

TEST_F(HttpClientTest, AnswersWhileTheRealRunWaitsOnAWindowInsteadOfTheSockets)
{
    server.hold("/held");
    server.on("/held",
        [](const httplib::Request&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
    server.start();
    auto source = std::make_shared<WindowLikeSource>();
    // The main loop now waits on this source instead of the sockets, so only a wake from the
    // client can deliver the answer.
    loop().setSource(source);

    std::vector<HttpResponse> answers;
    client->send(request("/held"), [&answers](const HttpResponse& response) {
        answers.push_back(response);
        // Stops the loop once the answer is in, ending loop().run() below.
        RunLoop::main().stop();
    });
    // The answer comes while the loop waits on the window, which never looks at sockets.
    std::thread releaser([this] {
        if (server.waitForHeld(1))
            server.release();
    });
    // Blocks until the callback stops the loop, or until the source gives up after 5 seconds.
    loop().run();
    releaser.join();

    // Had the answer never woken the source, gaveUp would be true and answers empty.
    EXPECT_FALSE(source->gaveUp);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].bodyText(), "ok");
}

}  // namespace

namespace {

TEST_F(HttpClientTest, SendingFromAnotherThreadStopsOnACheck)
{
    // Sending from any thread but the main one must fail a check with "main thread only".
    MORAVI_EXPECT_CHECK_FAILS(runOffTheMainThread([this] { client->send(request("/"), {}); }), "main thread only");
}

}  // namespace
