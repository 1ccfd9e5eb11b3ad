// Answers held back by the address they answer: the request stays under way for the
// application until the hold is released, and a cancel or the client's end still wins.
#include "platform/net/AnswerHolds.h"
#include "platform/net/HttpClient.h"
#include "tests/net/LoopbackServer.h"
#include "tests/support/PlatformTest.h"

#include <vector>

using platform::AnswerHolds;

namespace {

class AnswerHoldsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        for (const char* path : {"/api/v1/login", "/api/v2/login", "/api/v1/user/prizes"})
            server.on(path, [path](const httplib::Request&, httplib::Response& response) {
                response.set_content(path, "text/plain");
            });
        server.start();
    }

    void TearDown() override
    {
        client.reset();
        AnswerHolds::reset();
        PlatformTest::TearDown();
    }

    HttpClient::RequestId send(const std::string& path)
    {
        HttpRequest request;
        request.url = server.url(path);
        return client->send(request, [this](const HttpResponse& response) {
            answers.push_back(response.error == HttpErrorKind::None ? response.bodyText() : "cancelled");
        });
    }

    LoopbackServer server;
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>();
    std::vector<std::string> answers;
};

TEST(AnswerHolds, APatternMatchesTheEndOfThePathAndTheQueryFieldsItNames)
{
    const std::string list = "http://127.0.0.1:8080/api/v1/product/list?page=2&page.size=6"
                             "&search_EQ_productCategory.id=2&search_LIKE_cityIds=%E5%9F%8E%261#top";
    struct Case {
        std::string pattern;
        bool matches;
    } cases[] = {
        {"product/list", true},
        {"list", true},
        {"/api/v1/product/list", true},
        {"/product/list", false},  // from the root
        {"duct/list", false},      // a whole part of the path only
        {"product", false},
        {"product/list?search_EQ_productCategory.id=2", true},
        {"product/list?page=2&search_EQ_productCategory.id=2", true},
        {"product/list?search_EQ_productCategory.id=3", false},
        {"product/list?search_EQ_productCategory.id=2&page=1", false},
        {"product/list?search_LIKE_cityIds=城%261", true},  // compared unescaped
        {"product/list?search_LIKE_cityIds=城", false},
        {"product/list?top", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerHolds::matches(c.pattern, list), c.matches) << c.pattern;
}

TEST_F(AnswerHoldsTest, AHeldAnswerWaitsForItsReleaseWithItsRequestStillRunning)
{
    AnswerHolds::hold("login");
    const HttpClient::RequestId login = send("/api/v1/login");
    send("/api/v1/user/prizes");
    runUntilIdle();  // idle once both answers came: the held one does not keep the loop busy

    EXPECT_EQ(answers, std::vector<std::string>{"/api/v1/user/prizes"});
    EXPECT_TRUE(client->isRunning(login));
    EXPECT_EQ(server.countFor("/api/v1/login"), 1);

    send("/api/v2/login");  // another request the hold matches: held behind the first
    runUntilIdle();
    ASSERT_TRUE(AnswerHolds::release("login"));
    EXPECT_FALSE(AnswerHolds::release("login")) << "released once";
    EXPECT_EQ(answers.size(), 1u) << "handed over through the run loop";
    runUntilIdle();
    // Handed over in the order they were sent.
    EXPECT_EQ(answers, (std::vector<std::string>{"/api/v1/user/prizes", "/api/v1/login", "/api/v2/login"}));
    EXPECT_FALSE(client->isRunning(login));

    send("/api/v1/login");  // no longer held
    runUntilIdle();
    EXPECT_EQ(answers.size(), 4u);
}

TEST_F(AnswerHoldsTest, ACancelWhileHeldAnswersOnceAndAGoneClientNever)
{
    AnswerHolds::hold("login");
    const HttpClient::RequestId login = send("/api/v1/login");
    runUntilIdle();
    client->cancel(login);
    runUntilIdle();
    EXPECT_EQ(answers, std::vector<std::string>{"cancelled"});

    send("/api/v1/login");
    runUntilIdle();
    client.reset();
    AnswerHolds::release("login");
    runUntilIdle();
    EXPECT_EQ(answers, std::vector<std::string>{"cancelled"});
}

}  // namespace
