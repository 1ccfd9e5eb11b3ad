// A request round trip through HttpClient (worker thread, answer on the main run loop)
// against a bare libcurl easy request to the same loopback server; prints the ratio.
#include "platform/foundation/RunLoop.h"
#include "platform/net/FormBody.h"
#include "platform/net/HttpClient.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <cstdio>
#include <map>
#include <memory>
#include <thread>

#include <unistd.h>

namespace {

const char* answerBody = R"({"message":"","content":[{"id":1,"name":"city"}]})";

class BenchServer {
public:
    BenchServer()
    {
        server_.Post("/api/v1/city/list", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(answerBody, "application/json");
        });
        server_.set_tcp_nodelay(true);  // answer head and body go out at once
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())  // a stop before it runs would be lost
            std::this_thread::yield();
    }
    ~BenchServer()
    {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/v1/city/list"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

BenchServer& server()
{
    static BenchServer instance;
    return instance;
}

const std::string formBody = formEncode({{std::nullopt, "{\n  \"page\" : 1\n}"}});

void HttpClientRoundTrip(benchmark::State& state)
{
    HttpClient client;
    HttpRequest request;
    request.method = "POST";
    request.url = server().url();
    request.timeout = 15;
    request.headers.set("X-AUTH-TOKEN", "");
    request.headers.set("Content-Type", "application/json");
    request.body = platform::dataFromString(formBody);
    for (auto _ : state) {
        bool ok = false;
        client.send(request, [&ok](const HttpResponse& response) { ok = response.success(); });
        RunLoop::main().runUntilIdle();
        if (!ok)
            state.SkipWithError("request failed");
    }
}
BENCHMARK(HttpClientRoundTrip)->UseRealTime();

void CurlEasyRoundTrip(benchmark::State& state)
{
    CURL* easy = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "X-AUTH-TOKEN;");
    headers = curl_slist_append(headers, "Content-Type: application/json");
    std::string url = server().url();
    std::string answer;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, formBody.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");  // the same wire as the client
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
            static_cast<std::string*>(out)->append(data, size * count);
            return size * count;
        });
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
    for (auto _ : state) {
        answer.clear();
        if (curl_easy_perform(easy) != CURLE_OK)
            state.SkipWithError("request failed");
        benchmark::DoNotOptimize(answer.data());
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}
BENCHMARK(CurlEasyRoundTrip)->UseRealTime();

// Prints as usual and keeps each benchmark's real time per iteration.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto client = reporter.seconds.find("HttpClientRoundTrip/real_time");
    auto bare = reporter.seconds.find("CurlEasyRoundTrip/real_time");
    if (client != reporter.seconds.end() && bare != reporter.seconds.end() && bare->second > 0)
        std::printf("HttpClient round trip / bare libcurl round trip: %.2f\n", client->second / bare->second);
    benchmark::Shutdown();
    return 0;
}
