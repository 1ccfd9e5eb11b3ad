// The demo server under load on loopback: many keep-alive clients at once, while other
// connections stay open (idle ones, and senders that stop half-way through a request).
// Nothing is timed but the figures printed; the bounds only catch a stall, far above the
// latency of a healthy run even on a loaded machine.
#include "demo/DemoServer.h"
#include "tests/demo/HeldConnection.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <latch>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Under AddressSanitizer every thread start and every allocation costs many times more:
// the first requests, which start the server's workers all at once, take seconds. There
// the latencies are only printed; that every request is answered is still checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLatencyIsMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLatencyIsMeaningful = false;
#else
constexpr bool kLatencyIsMeaningful = true;
#endif
#else
constexpr bool kLatencyIsMeaningful = true;
#endif

struct Latencies {
    std::vector<double> milliseconds;

    double at(double fraction)
    {
        std::sort(milliseconds.begin(), milliseconds.end());
        return milliseconds.empty() ? 0 : milliseconds[static_cast<std::size_t>(fraction * (milliseconds.size() - 1))];
    }
};

// A client as the application's: one kept-alive connection, each request sent at once
// (libcurl turns Nagle's algorithm off as well).
httplib::Client keepAliveClient(const demo::DemoServer& server)
{
    httplib::Client client("http://" + server.address());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_connection_timeout(10);
    client.set_read_timeout(10);
    return client;
}

bool answered(const httplib::Result& result)
{
    return result && result->status == 200 && !result->body.empty();
}

class DemoServerLoad : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }

    demo::DemoServer server{demo::ServerOptions{}};
};

TEST_F(DemoServerLoad, answersOnAKeptConnectionComeWithoutDelay)
{
    constexpr int kRequests = 50;
    httplib::Client client = keepAliveClient(server);
    Latencies latencies;
    for (int i = 0; i < kRequests; ++i) {
        Clock::time_point start = Clock::now();
        ASSERT_TRUE(answered(client.Post("/api/v1/city/list", "", "application/json")));
        latencies.milliseconds.push_back(Milliseconds(Clock::now() - start).count());
    }
    double median = latencies.at(0.5);
    std::printf(
        "one kept-alive client, %d requests: median %.2f ms, slowest %.2f ms\n", kRequests, median, latencies.at(1));
    // An answer written in two pieces with Nagle's algorithm on waits for the client's
    // delayed acknowledgement (40 ms or more) on every request after the first.
    EXPECT_LT(median, 20.0);
}

TEST_F(DemoServerLoad, twoHundredKeepAliveClientsAreServedWhileOthersHoldConnections)
{
    constexpr int kClients = 200;
    constexpr int kRequestsEach = 20;
    constexpr int kHolders = 24;

    std::vector<std::unique_ptr<HeldConnection>> holders;
    for (int i = 0; i < kHolders; ++i) {
        holders.push_back(std::make_unique<HeldConnection>(server.port(), ""));
        holders.push_back(std::make_unique<HeldConnection>(
            server.port(), "POST /api/v1/city/list HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{"));
        holders.push_back(std::make_unique<HeldConnection>(server.port(), "GET /license.html HTTP/1.1\r\nHo"));
    }
    for (const auto& holder : holders)
        ASSERT_TRUE(holder->connected());

    std::vector<Latencies> latencies(kClients);
    std::vector<int> answers(kClients, 0);
    std::latch ready(kClients + 1);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client = keepAliveClient(server);
            ready.arrive_and_wait();
            for (int i = 0; i < kRequestsEach; ++i) {
                Clock::time_point sent = Clock::now();
                // The protocol's requests and the static files, in turn.
                httplib::Result result =
                    i % 2 == 0 ? client.Post("/api/v1/city/list", "", "application/json") : client.Get("/license.html");
                latencies[c].milliseconds.push_back(Milliseconds(Clock::now() - sent).count());
                answers[c] += answered(result) ? 1 : 0;
            }
        });
    }
    ready.arrive_and_wait();
    Clock::time_point start = Clock::now();
    for (std::thread& client : clients)
        client.join();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    Latencies all;
    for (const Latencies& client : latencies)
        all.milliseconds.insert(all.milliseconds.end(), client.milliseconds.begin(), client.milliseconds.end());
    std::printf("%d kept-alive clients x %d requests beside %zu held connections: %.0f requests/s, "
                "latency median %.2f ms, p99 %.2f ms, slowest %.2f ms\n",
        kClients, kRequestsEach, holders.size(), kClients * kRequestsEach / seconds, all.at(0.5), all.at(0.99),
        all.at(1));
    for (int c = 0; c < kClients; ++c)
        EXPECT_EQ(answers[c], kRequestsEach) << "client " << c;
    if (kLatencyIsMeaningful) {
        EXPECT_LT(all.at(0.99), 1000.0);
    }
}

}  // namespace
