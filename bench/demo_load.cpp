// The demo back-end under a crowd on loopback: 200 keep-alive clients, each sending 50
// requests for the home list (a city's product page) one after the other; the time of the
// whole load, requests/s and the latencies' median and 99th percentile. Every client is
// connected (and the server's workers started) before the clock runs.
//
// The anchor is a bare cpp-httplib server answering the same bytes for the same path,
// set up for a crowd the same way (workers for every connection, kept-alive connections,
// answers sent at once, a wide accept queue), under the same clients.
#include "demo/DemoServer.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>

namespace {

constexpr int clientCount = 200;
constexpr int requestsPerClient = 50;
const std::string listPath = "/api/v1/product/list";
const std::string listTarget =
    listPath + "?page=1&page.size=6&search_EQ_status=0&search_EQ_productCategory.id=1&search_LIKE_cityIds=1";

using Clock = std::chrono::steady_clock;

struct Answer {
    std::string body;
    std::string contentType;
};

// A client as the application's: one kept-alive connection, each request sent at once.
std::unique_ptr<httplib::Client> keepAliveClient(const std::string& baseURL)
{
    auto client = std::make_unique<httplib::Client>(baseURL);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(10);  // bounded: a stalled server fails the run
    client->set_read_timeout(10);
    client->set_write_timeout(10);
    return client;
}

struct LoadResult {
    double seconds = 0;
    std::vector<double> latencies;  // seconds
    int failures = 0;
};

// The clients, connected once, then sending their requests all at the same time.
class Crowd {
public:
    Crowd(const std::string& baseURL, std::size_t expectedBytes) : expectedBytes_(expectedBytes)
    {
        for (int index = 0; index < clientCount; ++index)
            clients_.push_back(keepAliveClient(baseURL));
    }

    LoadResult send(int requestsEach)
    {
        std::vector<std::vector<double>> latencies(clients_.size());
        std::vector<int> failures(clients_.size(), 0);
        std::latch ready(static_cast<std::ptrdiff_t>(clients_.size() + 1));
        std::vector<std::thread> threads;
        for (std::size_t index = 0; index < clients_.size(); ++index) {
            threads.emplace_back([&, index] {
                ready.arrive_and_wait();
                for (int request = 0; request < requestsEach; ++request) {
                    const Clock::time_point sent = Clock::now();
                    httplib::Result result = clients_[index]->Post(listTarget, "", "application/json");
                    latencies[index].push_back(std::chrono::duration<double>(Clock::now() - sent).count());
                    if (!result || result->status != 200 || result->body.size() != expectedBytes_)
                        ++failures[index];
                }
            });
        }
        ready.arrive_and_wait();
        const Clock::time_point start = Clock::now();
        for (std::thread& thread : threads)
            thread.join();
        LoadResult result;
        result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        for (std::size_t index = 0; index < clients_.size(); ++index) {
            result.latencies.insert(result.latencies.end(), latencies[index].begin(), latencies[index].end());
            result.failures += failures[index];
        }
        return result;
    }

private:
    std::size_t expectedBytes_;
    std::vector<std::unique_ptr<httplib::Client>> clients_;
};

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Connects the crowd to `baseURL`, then times the load; the figures go to `state`.
void measureLoad(benchmark::State& state, const std::string& baseURL, std::size_t answerBytes)
{
    Crowd crowd(baseURL, answerBytes);
    if (crowd.send(1).failures > 0) {
        state.SkipWithError("the server did not answer every client");
        return;
    }
    LoadResult load;
    for (auto _ : state) {
        load = crowd.send(requestsPerClient);
        state.SetIterationTime(load.seconds);
    }
    if (load.failures > 0) {
        const std::string failed = std::to_string(load.failures) + " requests failed";
        state.SkipWithError(failed.c_str());
        return;
    }
    state.counters["requests_per_s"] = static_cast<double>(load.latencies.size()) / load.seconds;
    state.counters["median_ms"] = percentile(load.latencies, 0.5) * 1e3;
    state.counters["p99_ms"] = percentile(load.latencies, 0.99) * 1e3;
}

// The demo server's answer to the list request, as the anchor repeats it.
Answer demoAnswer(demo::DemoServer& server)
{
    auto client = keepAliveClient(server.baseURL());
    httplib::Result result = client->Post(listTarget, "", "application/json");
    if (!result || result->status != 200)
        return {};
    return {result->body, result->get_header_value("Content-Type")};
}

void BM_DemoServerCrowd(benchmark::State& state)
{
    demo::DemoServer server{demo::ServerOptions{}};
    server.start();
    const Answer answer = demoAnswer(server);
    if (answer.body.empty()) {
        state.SkipWithError("the demo server did not answer the list request");
        return;
    }
    measureLoad(state, server.baseURL(), answer.body.size());
}
BENCHMARK(BM_DemoServerCrowd)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// httplib's server with the accept queue a crowd connecting at once needs (httplib
// listens with a queue of 5).
class BareServer : public httplib::Server {
public:
    explicit BareServer(const Answer& answer)
    {
        new_task_queue = [] { return new httplib::ThreadPool(clientCount + 8); };
        set_keep_alive_max_count(1000);
        set_tcp_nodelay(true);
        Post(listPath, [answer](const httplib::Request&, httplib::Response& response) {
            response.set_content(answer.body, answer.contentType);
        });
        port_ = bind_to_any_port("127.0.0.1");
        ::listen(svr_sock_, SOMAXCONN);
        thread_ = std::thread([this] { listen_after_bind(); });
        while (!is_running())  // a stop before it runs would be lost
            std::this_thread::yield();
    }
    ~BareServer() override
    {
        stop();
        thread_.join();
    }
    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    std::thread thread_;
    int port_ = 0;
};

void BM_DemoServerCrowd_Anchor(benchmark::State& state)
{
    Answer answer;
    {
        demo::DemoServer demoServer{demo::ServerOptions{}};
        demoServer.start();
        answer = demoAnswer(demoServer);
    }
    if (answer.body.empty()) {
        state.SkipWithError("the demo server did not answer the list request");
        return;
    }
    BareServer server(answer);
    measureLoad(state, server.baseURL(), answer.body.size());
}
BENCHMARK(BM_DemoServerCrowd_Anchor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
