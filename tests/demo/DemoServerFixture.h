#pragma once
// A demo server with the sample data on a free port, a client that speaks the protocol,
// and a clock the test moves by hand (epoch milliseconds).
#include "demo/DemoServer.h"
#include "src/core/RequestCatalogue.h"
#include "tests/demo/ProtocolClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>

class DemoServerTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kDay = 86'400'000;
    static constexpr std::int64_t kStart = 1'800'000'000'000;  // 2027-01-15

    DemoServerTest()
    {
        demo::ServerOptions options;
        options.clock = [now = now_] { return now->load(); };
        server_ = std::make_unique<demo::DemoServer>(options);
        server_->start();
        client_ = std::make_unique<ProtocolClient>(server_->address());
    }

    ProtocolClient& client() { return *client_; }
    demo::DemoServer& server() { return *server_; }
    void passDays(int days) { *now_ += days * kDay; }
    std::int64_t now() const { return now_->load(); }

    // Sends the request of `code` with its path filled from `values`.
    ProtocolAnswer send(RequestCode code, const std::vector<Json>& values = {},
        const std::optional<Json>& parameters = std::nullopt, const std::string& token = "")
    {
        const RequestSpec* spec = RequestCatalogue::find(code);
        return client().post(RequestCatalogue::fillPath(spec->path, values).value(), parameters, token);
    }

    std::string signIn(
        const std::string& user = "demo", const std::string& password = "123456", const std::string& imei = "")
    {
        ProtocolAnswer answer =
            client().post("login", Json{{"username", user}, {"password", password}, {"imei", imei}});
        return answer.token.value_or("");
    }

    // The "content" of a list answer (an empty array when there is none).
    static Json content(const ProtocolAnswer& answer)
    {
        Json body = answer.json();
        return body.is_object() && body.contains("content") ? body["content"] : Json::array();
    }

    static std::vector<Json> ids(const Json& records)
    {
        std::vector<Json> result;
        for (const Json& record : records)
            result.push_back(record["id"]);
        return result;
    }

    std::shared_ptr<std::atomic<std::int64_t>> now_ = std::make_shared<std::atomic<std::int64_t>>(kStart);
    std::unique_ptr<demo::DemoServer> server_;
    std::unique_ptr<ProtocolClient> client_;
};
