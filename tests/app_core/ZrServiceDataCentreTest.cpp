/*
 * Drives the shared network client against a FakeBackend on a local address: each test scripts
 * replies, calls fetch, runs the loop or advances its clock, then checks the request the back-end
 * received, the answers the completion block stored, the progress overlays on the controller's
 * view and the network activity indicator. SetUp points ServerSetting at the back-end and resets
 * WyConfig, so the token starts empty. TearDown stops every request and drains the loop before it
 * drops the client's HTTP request object and the server setting, so no answer arrives after its
 * test.
 */
#include "src/core/ZrServiceDataCentre.h"
#include "src/core/RequestCatalogue.h"
#include "src/core/WyConfig.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/ServerSetting.h"
#include "platform/net/HttpError.h"
#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIViewController.h"
#include "tests/support/BadAnswers.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/RawRequestCapture.h"

#include <vector>

namespace {

// The four arguments of one completion call, kept in the order the calls came.
struct Answer {
    bool success = false;
    ServiceAnswer answer;
    int type = 0;
    std::string message;
};

// The client against the fake back-end, a screen to cover, and every answer kept.
class ZrServiceDataCentreTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ServerSetting::setServerAddress(backend.address());
        // Starts hidden, so a visible indicator later can only come from the request under test.
        UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(false);
        WyConfig::currentConfig().rese();  // the empty token of a fresh install
    }
    void TearDown() override
    {
        // No request outlives its test.
        client().kvFetchRequestStop();
        loop().runUntilIdle();
        // Closes the kept-alive connections, so the back-end stops at once.
        client().setCreateHttpRequest(nullptr);
        ServerSetting::reset();
        PlatformTest::TearDown();
    }

    static ZrServiceDataCentre& client() { return *ZrServiceDataCentre::sharedInstance(); }

    // Every call goes through the one shared client with this fixture's controller. The block
    // captures this, which is why TearDown stops requests before the fixture goes away. The type
    // is only echoed back in the answer.
    void fetch(const std::string& path, const Json& parameters = nullptr, bool showHUD = false, int type = 7)
    {
        client().kvFetchRequestByDict(path, parameters, showHUD, controller.get(), type,
            [this](bool success, const ServiceAnswer& answer, int type, const std::string& message) {
                answers.push_back({success, answer, type, message});
            });
    }

    const ReceivedRequest& onlyRequest()
    {
        // Copied into a member so the returned reference stays valid after this call; when nothing
        // arrived, an empty request is pushed so front() still has something to return after the
        // failed expectation.
        received = backend.requests();
        EXPECT_EQ(received.size(), 1u);
        if (received.empty())
            received.push_back({});
        return received.front();
    }

    std::vector<ProgressHUD*> overlaysOnScreen() const
    {
        std::vector<ProgressHUD*> overlays;
        for (const auto& view : controller->view()->subviews())
            if (auto* hud = dynamic_cast<ProgressHUD*>(view.get()))
                overlays.push_back(hud);
        return overlays;
    }

    static bool indicatorVisible() { return UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible(); }

    FakeBackend backend;
    std::shared_ptr<UIViewController> controller = UIViewController::create();
    std::vector<Answer> answers;
    std::vector<ReceivedRequest> received;
};

TEST_F(ZrServiceDataCentreTest, RequestArrivesEscapedWithItsHeadersAndNoBodyForNilParameters)
{
    WyConfig::currentConfig().setToken("token-7");
    // The space and the non-ASCII search text must each be escaped exactly once in the target,
    // while the decoded query still holds the original text.
    fetch("user/userMessage?page=1&page.size=6&search_EQ_imei=dev 1&search_LIKE_filter=呼和浩特", nullptr, false, 21);
    runUntilIdle();

    // onlyRequest fails the test unless exactly one request arrived.
    const ReceivedRequest& request = onlyRequest();
    EXPECT_EQ(request.method, "POST");
    // The client puts /api/v1/ before the path it was given.
    EXPECT_EQ(request.target,
        "/api/v1/user/userMessage?page=1&page.size=6&search_EQ_imei=dev%201"
        "&search_LIKE_filter=%E5%91%BC%E5%92%8C%E6%B5%A9%E7%89%B9");
    EXPECT_EQ(request.query.at("search_LIKE_filter"), "呼和浩特");
    EXPECT_EQ(request.header("X-AUTH-TOKEN"), "token-7");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("Accept-Language"), "zh-Hans;q=1, en;q=0.9");
    EXPECT_EQ(request.header("User-Agent"), "moravi/1.0 (iPhone; iOS 8.4; Scale/2.00)");
    // With nullptr parameters there is no body at all, not an empty form.
    EXPECT_EQ(request.body, "");
    EXPECT_FALSE(request.parameters.has_value());

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].success);
    // The type given to fetch comes back unchanged.
    EXPECT_EQ(answers[0].type, 21);
    EXPECT_EQ(answers[0].message, "");
}

// The catalogue escapes the delimiters inside a path's values; the whole-address escape
// keeps those escapes, so that each value arrives as it was, escaped once.
TEST_F(ZrServiceDataCentreTest, EscapesAlreadyInThePathAreKept)
{
    // fillPath escapes &, +, =, # and % inside the values; the whole-address escape must not
    // escape those % signs a second time.
    const std::string path =
        *RequestCatalogue::fillPath(RequestCatalogue::find(kRequestUserMessages)->path, {"dev&1", "A+B=C #100% 城"});
    fetch(path, nullptr, false, kRequestUserMessages);
    fetch("user/userInfo?imei=50%", nullptr, false, kRequestUserInfo);  // a "%" that starts no escape
    // Both fetches are queued before the loop runs, and lastRequestTo picks each out by its path.
    runUntilIdle();

    ASSERT_EQ(backend.requests().size(), 2u);
    const ReceivedRequest messages = backend.lastRequestTo("user/userMessage").value();
    EXPECT_EQ(messages.target,
        "/api/v1/user/userMessage?page=1&page.size=6&search_EQ_imei=dev%261"
        "&search_LIKE_filter=A%2BB%3DC%20%23100%25%20%E5%9F%8E");
    EXPECT_EQ(messages.query.at("search_EQ_imei"), "dev&1");
    EXPECT_EQ(messages.query.at("search_LIKE_filter"), "A+B=C #100% 城");
    EXPECT_EQ(backend.lastRequestTo("user/userInfo")->target, "/api/v1/user/userInfo?imei=50%25");
}

// A value ending in a delimiter, written last in the path: the escape that ends the
// address is kept like any other.
TEST_F(ZrServiceDataCentreTest, AnEscapeAtTheEndOfTheAddressIsKept)
{
    struct Case {
        std::string value;
        std::string written;
    } cases[] = {
        {"dev%", "dev%25"},
        {"dev&", "dev%26"},
        {"dev=", "dev%3D"},
        {"dev+", "dev%2B"},
        {"dev#", "dev%23"},
        {"dev?", "dev%3F"},
        {"城%", "%E5%9F%8E%25"},
    };
    // The userInfo path takes a single value, written last after imei=, so each case's escape ends
    // the address.
    const RequestSpec* spec = RequestCatalogue::find(kRequestUserInfo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Clears the earlier cases' requests so lastRequestTo sees only this one.
        backend.clearRequests();
        fetch(*RequestCatalogue::fillPath(spec->path, {c.value}), nullptr, false, kRequestUserInfo);
        runUntilIdle();

        const std::optional<ReceivedRequest> request = backend.lastRequestTo("user/userInfo");
        ASSERT_TRUE(request);
        EXPECT_EQ(request->target, "/api/v1/user/userInfo?imei=" + c.written);
        // The query decodes back to exactly one pair holding the raw value.
        EXPECT_EQ(request->query, (std::map<std::string, std::string>{{"imei", c.value}}));
    }
}

TEST_F(ZrServiceDataCentreTest, ParametersTravelAsTheSingleFormValueOfPrettyJson)
{
    // An empty JSON object lets the request succeed; what the test reads is the request itself.
    backend.script("user/changePassword", FakeBackend::Reply::json(Json::object()));
    fetch("user/changePassword", {{"newPassword", "a b&c"}}, false, 14);
    runUntilIdle();

    const ReceivedRequest& request = onlyRequest();
    // The percent-escaped text of {\n  "newPassword" : "a b&c"\n}, line breaks and indentation kept.
    EXPECT_EQ(request.body, "=%7B%0A%20%20%22newPassword%22%20%3A%20%22a%20b%26c%22%0A%7D");
    // The back-end decodes the single form value back into the same object.
    EXPECT_EQ(request.parameters, (Json{{"newPassword", "a b&c"}}));
    // The form does not replace the JSON content type.
    EXPECT_EQ(request.header("Content-Type"), "application/json");
}

TEST_F(ZrServiceDataCentreTest, NilTokenLeavesTheHeaderOut)
{
    // nullopt, unlike the empty text a reset stores, leaves the header out entirely.
    WyConfig::currentConfig().setToken(std::nullopt);
    fetch("user/me");
    runUntilIdle();
    EXPECT_FALSE(onlyRequest().header("X-AUTH-TOKEN").has_value());
}

TEST_F(ZrServiceDataCentreTest, EmptyTokenOfAResetIsSentAsAnEmptyField)
{
    // The fake back-end's parser drops a header field whose value is empty.
    RawRequestCapture raw;
    // Points the client at a raw capture that keeps the header bytes as written.
    ServerSetting::setServerAddress(raw.address());
    fetch("user/me");
    runUntilIdle();
    // An empty value still yields the header name, a colon and the line end.
    EXPECT_NE(raw.head().find("\r\nX-AUTH-TOKEN:\r\n"), std::string::npos) << raw.head();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].answer.kind(), ServiceAnswer::Kind::HeaderFields);
}

TEST_F(ZrServiceDataCentreTest, ParametersThatCannotBeJsonAreLoggedAndSentWithoutBody)
{
    platform::LogCapture log;
    // nullptr has no JSON form, so no text comes back.
    EXPECT_EQ(client().JSONStringWithObject(nullptr), std::nullopt);
    backend.script("user/update", FakeBackend::Reply::json(Json::object()));
    // A bare text is neither a dictionary nor an array, so the body is left empty but the request
    // is still made.
    fetch("user/update", "a bare text", false, 15);
    runUntilIdle();

    EXPECT_TRUE(log.contains("-[ZrServiceDataCentre JSONStringWithObject:]:"));
    EXPECT_EQ(onlyRequest().body, "");
    ASSERT_EQ(answers.size(), 1u);
    // A failed conversion does not fail the request.
    EXPECT_TRUE(answers[0].success);
}

TEST_F(ZrServiceDataCentreTest, OverlayBelongsToItsRequestAndTheIndicatorToWhicheverEndsFirst)
{
    // The slow request shows the overlay; the quick one started below does not.
    FakeBackend::Reply slow = FakeBackend::Reply::json({{"content", Json::array()}});
    slow.delay = 0.2;  // ends after the quick request
    backend.script("product/list", slow);

    fetch("product/list", nullptr, true, 2);
    // fetch adds the overlay at once, before the loop runs.
    ASSERT_EQ(overlaysOnScreen().size(), 1u);
    ProgressHUD* overlay = overlaysOnScreen()[0];
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(overlay->labelText(), "加载中");
    // The overlay covers the whole controller view.
    EXPECT_EQ(overlay->frame(), controller->view()->bounds());
    EXPECT_TRUE(indicatorVisible());

    bool overlayShowingAtFirstAnswer = false;
    bool indicatorAtFirstAnswer = true;
    // Started while product/list is still waiting, and it answers first.
    client().kvFetchRequestByDict("city/list", nullptr, false, controller.get(), 1,
        [&](bool success, const ServiceAnswer&, int type, const std::string&) {
            answers.push_back({success, {}, type, {}});
            overlayShowingAtFirstAnswer = overlay->isShowing();
            indicatorAtFirstAnswer = indicatorVisible();
        });
    runUntilIdle();

    // city/list answers before product/list, and answers keeps that order.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].type, 1);
    EXPECT_EQ(answers[1].type, 2);
    EXPECT_TRUE(overlayShowingAtFirstAnswer);  // the other request's answer leaves it
    EXPECT_FALSE(indicatorAtFirstAnswer);      // not counted: the first end hides it
    // The overlay stays on screen through its fade, so the clock is moved past it before checking.
    advance(ProgressHUD::fadeDuration + 0.1);
    EXPECT_TRUE(overlaysOnScreen().empty());
    EXPECT_FALSE(indicatorVisible());
}

TEST_F(ZrServiceDataCentreTest, EmptyBodyAnswersTheHeaderDictionaryFoundWithoutRegardToCase)
{
    FakeBackend::Reply reply = FakeBackend::Reply::empty();
    // A header name in mixed case, to show that lookup ignores case.
    reply.headers["x-Auth-Token"] = "new-token";
    backend.script("login", reply);
    // The empty body makes the client answer with the response's header fields instead of a body.
    fetch("login", {{"username", "u"}, {"password", "p"}, {"imei", "i"}}, true, 4);
    runUntilIdle();

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].success);
    const ServiceAnswer& answer = answers[0].answer;
    EXPECT_EQ(answer.kind(), ServiceAnswer::Kind::HeaderFields);
    EXPECT_TRUE(answer.value().contains("x-Auth-Token"));  // names as received
    EXPECT_EQ(answer.headerField("X-AUTH-TOKEN"), "new-token");
    EXPECT_EQ(answer.headerField("x-auth-token"), "new-token");
}

// Wraps length x characters in {"message":...}, so the body is the length plus 14 bytes.
Json longMessage(std::size_t length)
{
    return {{"message", std::string(length, 'x')}};
}

// Every answer of the server, success or not, and what the block receives for it.
struct AnswerCase {
    std::string name;
    FakeBackend::Reply reply;
    bool success;
    ServiceAnswer::Kind kind;
    Json value;
};

TEST_F(ZrServiceDataCentreTest, AnswersByWhatTheServerSent)
{
    // For maxAnswerBytes - 14 the body is exactly maxAnswerBytes long and is taken; at - 13 it is
    // one byte over and fails as an error. The value is null for every failure.
    std::vector<AnswerCase> cases = {
        {"object", FakeBackend::Reply::json({{"message", ""}}), true, ServiceAnswer::Kind::Body, {{"message", ""}}},
        {"bare array", FakeBackend::Reply::json(Json::array({{{"vendor", "v"}}})), true, ServiceAnswer::Kind::Body,
            Json::array({{{"vendor", "v"}}})},
        {"500", FakeBackend::Reply::json({{"message", "boom"}}, 500), false, ServiceAnswer::Kind::Error, nullptr},
        {"404 empty", FakeBackend::Reply::withStatus(404), false, ServiceAnswer::Kind::Error, nullptr},
        // {"message":"..."} is 14 bytes around its text.
        {"a body of the most bytes taken",
            FakeBackend::Reply::json(longMessage(ZrServiceDataCentre::maxAnswerBytes - 14)), true,
            ServiceAnswer::Kind::Body, longMessage(ZrServiceDataCentre::maxAnswerBytes - 14)},
        {"a body one byte longer", FakeBackend::Reply::json(longMessage(ZrServiceDataCentre::maxAnswerBytes - 13)),
            false, ServiceAnswer::Kind::Error, nullptr},
    };
    // A 2xx body with nothing to read succeeds without a value; an empty one carries the header fields.
    for (BadAnswer& c :
        without(unreadableAnswers({{"an error page's text", FakeBackend::Reply::text("Whitelabel error")}}),
            "an empty body"))
        cases.push_back({c.what, c.reply, true, ServiceAnswer::Kind::Nil, nullptr});
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // scriptOnce, so each case's reply serves only this case's request.
        backend.scriptOnce("prize/fetch", c.reply);
        fetch("prize/fetch", {{"id", 3}, {"fetchPassword", "x"}}, true, 11);
        runUntilIdle();
        // showHUD is true here, so the fade must pass before the overlay check below.
        advance(ProgressHUD::fadeDuration + 0.1);

        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].success, c.success);
        EXPECT_EQ(answers[0].type, 11);
        EXPECT_EQ(answers[0].answer.kind(), c.kind);
        EXPECT_EQ(answers[0].answer.value(), c.value);
        // Every failure, whatever its cause, carries the same fixed text; a success carries none.
        EXPECT_EQ(answers[0].message, c.success ? "" : "连接服务器超时，请重试");
        // An error value is present exactly when the request failed.
        EXPECT_EQ(answers[0].answer.errorValue().has_value(), !c.success);
        EXPECT_TRUE(overlaysOnScreen().empty());
        EXPECT_FALSE(indicatorVisible());
    }
}

TEST_F(ZrServiceDataCentreTest, BodyThatIsNoUtf8TextAnswersTheHeaderDictionary)
{
    // The bytes 0xff 0xfe are not valid UTF-8, so the body cannot be read as text and the header
    // dictionary is answered instead.
    FakeBackend::Reply bytes = FakeBackend::Reply::text(std::string("\xff\xfe\x00\x01", 4));
    bytes.headers["X-AUTH-TOKEN"] = "t-9";
    backend.script("user/thirdLogin", bytes);
    fetch("user/thirdLogin", nullptr, false, 6);
    runUntilIdle();

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].success);
    EXPECT_EQ(answers[0].answer.kind(), ServiceAnswer::Kind::HeaderFields);
    EXPECT_EQ(answers[0].answer.headerField("X-AUTH-TOKEN"), "t-9");
}

TEST_F(ZrServiceDataCentreTest, FailureCarriesTheClientErrorAndIsLogged)
{
    platform::LogCapture log;
    // A 500 with an empty body is reported as a bad server response.
    backend.script("user/me", FakeBackend::Reply::withStatus(500));
    fetch("user/me", nullptr, false, 16);
    runUntilIdle();

    ASSERT_EQ(answers.size(), 1u);
    const std::optional<NSError>& error = answers[0].answer.errorValue();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->domain, NSURLErrorDomain);
    EXPECT_EQ(error->code, NSURLErrorBadServerResponse);
    // The status code travels in the error's userInfo; 0 if it is missing.
    EXPECT_EQ(error->userInfo.value("statusCode", 0), 500);
    // -1011 is the code of NSURLErrorBadServerResponse, as written in the log line.
    EXPECT_TRUE(log.contains("Error: Error Domain=NSURLErrorDomain Code=-1011"));
}

// Every request carries the token: an answer that sends it to another origin fails, and
// the other origin never sees it. A back-end moving a path on itself keeps working.
TEST_F(ZrServiceDataCentreTest, RedirectsStayWithTheBackEndsOrigin)
{
    FakeBackend elsewhere;
    elsewhere.script("user/prizes", FakeBackend::Reply::json({{"content", Json::array()}}));
    // A 307 to another origin's full address: the request must fail, and elsewhere must receive
    // nothing, token included.
    backend.script("user/prizes", FakeBackend::Reply::redirect(307, elsewhere.apiBaseURL() + "user/prizes"));
    // A relative 307 on the same back-end, which must be followed with the header and the
    // parameters kept.
    backend.script("user/old", FakeBackend::Reply::redirect(307, "/api/v1/user/new"));
    backend.script("user/new", FakeBackend::Reply::json({{"moved", true}}));
    WyConfig::currentConfig().setToken("token-7");

    fetch("user/prizes", nullptr, false, kRequestUsablePrizes);
    runUntilIdle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].success);
    // The refused redirect uses the same failureMessage as every other failure.
    EXPECT_EQ(answers[0].message, ZrServiceDataCentre::failureMessage);
    EXPECT_TRUE(elsewhere.requests().empty());

    fetch("user/old", {{"page", 1}}, false, 8);
    runUntilIdle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].success);
    EXPECT_EQ(answers[1].answer.value(), (Json{{"moved", true}}));
    const auto moved = backend.lastRequestTo("user/new");
    ASSERT_TRUE(moved.has_value());
    // The token header and the parameters travel on to the new path.
    EXPECT_EQ(moved->header("X-AUTH-TOKEN"), "token-7");
    EXPECT_EQ(moved->parameters, (Json{{"page", 1}}));
}

TEST_F(ZrServiceDataCentreTest, TimesOutAfterFifteenSecondsOfTheRunLoopClock)
{
    // timeout() never replies, so only the client's own timer ends the request.
    backend.script("prize/add", FakeBackend::Reply::timeout());
    fetch("prize/add", {{"productId", 1}}, true, 13);

    // At 14.9 seconds it is still waiting, and the overlay and the indicator are still up.
    advance(14.9);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(overlaysOnScreen().size(), 1u);
    EXPECT_TRUE(indicatorVisible());

    // 0.2 more crosses 15 seconds, and the answer is a failure with NSURLErrorTimedOut.
    advance(0.2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].success);
    EXPECT_EQ(answers[0].type, 13);
    EXPECT_EQ(answers[0].message, "连接服务器超时，请重试");
    ASSERT_TRUE(answers[0].answer.errorValue().has_value());
    EXPECT_EQ(answers[0].answer.errorValue()->code, NSURLErrorTimedOut);
    EXPECT_FALSE(indicatorVisible());
    advance(ProgressHUD::fadeDuration + 0.1);
    EXPECT_TRUE(overlaysOnScreen().empty());
    // Running the loop dry shows that no second answer follows the timeout.
    runUntilIdle();
    EXPECT_EQ(answers.size(), 1u);  // answered once
}

TEST_F(ZrServiceDataCentreTest, DeadServerAndStoppedRequestsAnswerAsFailures)
{
    // Port 1 on the loop-back address has nothing listening, so the connection cannot be made and
    // the request answers as a failure with the fixed text.
    ServerSetting::setServerAddress("127.0.0.1:1");
    fetch("city/list", nullptr, false, 1);
    runUntilIdle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].success);
    EXPECT_EQ(answers[0].message, "连接服务器超时，请重试");

    ServerSetting::setServerAddress(backend.address());
    backend.script("user/prizes", FakeBackend::Reply::timeout());
    fetch("user/prizes", nullptr, true, 7);
    // Stopped while the back-end holds back its reply: the block is still called, with
    // NSURLErrorCancelled.
    client().kvFetchRequestStop();
    runUntilIdle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].success);
    EXPECT_EQ(answers[1].answer.errorValue()->code, NSURLErrorCancelled);
}

TEST_F(ZrServiceDataCentreTest, NoSecondClientCanBeMade)
{
    // sharedInstance hands back the same object each time it is asked here, alloc gives null and
    // copy gives the shared object again, so no second client exists.
    std::shared_ptr<ZrServiceDataCentre> shared = ZrServiceDataCentre::sharedInstance();
    EXPECT_EQ(ZrServiceDataCentre::sharedInstance(), shared);
    EXPECT_EQ(ZrServiceDataCentre::alloc(), nullptr);
    EXPECT_EQ(shared->copy(), shared);
    // The HTTP request object is shared too, which the test checks by comparing addresses.
    EXPECT_EQ(&shared->createHttpRequest(), &ZrServiceDataCentre::sharedInstance()->createHttpRequest());
}

}  // namespace
