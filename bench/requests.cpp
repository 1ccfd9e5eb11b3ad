// One request round trip on loopback: a POST through HttpClient, made on the main run loop
// and answered on it (BM_RequestRoundTrip), beside a bare libcurl easy handle reused for
// every request to the same server (BM_RequestRoundTrip_Anchor). Both check the answer.
#include "platform/foundation/RunLoop.h"
#include "platform/net/FormBody.h"
#include "platform/net/HttpClient.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <string>
#include <thread>

namespace {

const std::string answerBody = R"({"message":"","content":[{"id":1,"name":"city"}]})";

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

void BM_RequestRoundTrip(benchmark::State& state)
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
        bool same = false;
        client.send(request,
            [&same](const HttpResponse& response) { same = response.success() && response.bodyText() == answerBody; });
        RunLoop::main().runUntilIdle();
        if (!same) {
            state.SkipWithError("the request failed");
            break;
        }
    }
}
BENCHMARK(BM_RequestRoundTrip)->UseRealTime();

void BM_RequestRoundTrip_Anchor(benchmark::State& state)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* easy = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "X-AUTH-TOKEN;");
    headers = curl_slist_append(headers, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Expect:");  // the client's fields, no more
    std::string url = server().url();
    std::string answer;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, formBody.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);                      // as the client does
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");  // the same wire as the client
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
            static_cast<std::string*>(out)->append(data, size * count);
            return size * count;
        });
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
    for (auto _ : state) {
        answer.clear();
        long status = 0;
        if (curl_easy_perform(easy) != CURLE_OK ||
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200 ||
            answer != answerBody) {
            state.SkipWithError("the request failed");
            break;
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}
BENCHMARK(BM_RequestRoundTrip_Anchor)->UseRealTime();

}  // namespace
