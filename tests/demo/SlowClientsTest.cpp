// Clients that send a request's head slowly, or a part of it and then nothing: they must
// not keep the server from answering the others, and each head has a deadline and a
// bound on its lines. The servers here have few workers and short deadlines, so that a
// handful of such clients shows what hundreds would do to the default server.
#include "demo/DemoServer.h"
#include "tests/demo/HeldConnection.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;

const std::string kRequestLine = "POST /api/v1/city/list HTTP/1.1\r\n";

std::unique_ptr<demo::DemoServer> startedServer(demo::HeadLimits head, std::size_t workers = 4)
{
    demo::ServerOptions options;
    options.maxWorkers = workers;
    options.head = head;
    auto server = std::make_unique<demo::DemoServer>(options);
    server->start();
    return server;
}

// A request's head with `lines` header lines, ended.
std::string headWithLines(std::size_t lines)
{
    std::string head = kRequestLine + "Content-Length: 0\r\nConnection: close\r\n";
    for (std::size_t i = 2; i < lines; ++i)
        head += "X-Line-" + std::to_string(i) + ": " + std::to_string(i) + "\r\n";
    return head + "\r\n";
}

std::string statusLineOf(const std::string& answer)
{
    return answer.substr(0, answer.find("\r\n"));
}

TEST(SlowClients, aRequestIsAnsweredWhileMoreSlowClientsThanWorkersWait)
{
    // A deadline far past the test: the slow clients stay for all of it.
    demo::HeadLimits head;
    head.headTime = milliseconds(120'000);
    auto server = startedServer(head, 4);

    std::vector<std::unique_ptr<HeldConnection>> slow;
    for (int i = 0; i < 24; ++i) {
        slow.push_back(std::make_unique<HeldConnection>(server->port(), kRequestLine + "Host: 127.0.0.1\r\n"));
        slow.push_back(std::make_unique<HeldConnection>(server->port(), "GET /license.html HTTP/1.1\r\nHo"));
        slow.push_back(std::make_unique<HeldConnection>(server->port(), ""));
    }
    for (const auto& connection : slow)
        ASSERT_TRUE(connection->connected());

    // A stall bound only: a worker taken by each slow client would keep this request in
    // line for as long as they stay.
    httplib::Client client("http://" + server->address());
    client.set_connection_timeout(3);
    client.set_read_timeout(3);
    for (int i = 0; i < 3; ++i) {
        httplib::Result answer = client.Post("/api/v1/city/list", "", "application/json");
        ASSERT_TRUE(answer) << "request " << i << ": " << httplib::to_string(answer.error());
        EXPECT_EQ(answer->status, 200);
    }
}

TEST(SlowClients, aHeadNotEndedByItsDeadlineIsAnsweredWithATimeOutAndClosed)
{
    demo::HeadLimits head;
    head.headTime = milliseconds(100);
    head.idleTime = milliseconds(100);
    auto server = startedServer(head);

    HeldConnection halfWay(server->port(), kRequestLine + "Host: 127.0.0.1\r\nX-Slow: ");
    const std::string answer = halfWay.readToTheEnd();
    EXPECT_EQ(statusLineOf(answer), "HTTP/1.1 408 Request Timeout");
    EXPECT_NE(answer.find("请求头发送超时"), std::string::npos) << answer;

    // One that sent nothing is closed without an answer.
    HeldConnection silent(server->port(), "");
    EXPECT_EQ(silent.readToTheEnd(), "");
}

TEST(SlowClients, aHeadIsBoundInItsLines)
{
    demo::HeadLimits head;
    head.bounds.lines = 10;
    auto server = startedServer(head);
    struct Case {
        std::size_t lines;
        std::string status;
    } cases[] = {
        {10, "HTTP/1.1 200 OK"},
        {11, "HTTP/1.1 431 Request Header Fields Too Large"},
        {500, "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    for (const Case& c : cases) {
        HeldConnection connection(server->port(), headWithLines(c.lines));
        ASSERT_TRUE(connection.connected());
        EXPECT_EQ(statusLineOf(connection.readToTheEnd()), c.status) << c.lines << " lines";
    }
}

TEST(SlowClients, requestsSentTogetherOnOneConnectionAreAnsweredInTurn)
{
    auto server = startedServer(demo::HeadLimits{});
    const std::string kept = kRequestLine + "Content-Length: 0\r\n\r\n";
    HeldConnection connection(server->port(), kept + kept + headWithLines(2));
    const std::string answers = connection.readToTheEnd();
    std::size_t count = 0;
    for (std::size_t at = answers.find("HTTP/1.1 200 OK"); at != std::string::npos;
         at = answers.find("HTTP/1.1 200 OK", at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << answers;
}

}  // namespace
