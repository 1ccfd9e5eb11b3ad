#pragma once
// The demo back-end on a loopback port: the protocol below "/api/v1/" (POST only),
// the static files of the data folder (images under their paths, "license.html",
// "notice.html" and the activity pages) and one log line per request served.
//
// Texts of an answer may name the server as "{{server}}" ("http://127.0.0.1:PORT"): the
// sample data writes its absolute addresses (activity pages, web posters, links) that way.
#include "demo/DemoApi.h"
#include "demo/HeadGate.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

class GatedServer;

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::string dataDir = defaultDataDir();
    std::string stateFile = kStateInMemory;       // where users, tickets and the like are kept
    std::function<void(const std::string&)> log;  // one line per request; none when empty
    DemoApi::Clock clock;                         // the system clock when empty
    // A worker serves one request at a time; past this many requests at once, they wait
    // in line. Connections waiting for a request's head hold none.
    std::size_t maxWorkers = 512;
    HeadLimits head;  // the deadline and bounds of a request's head
};

class DemoServer {
public:
    // Runs before the demo answers; returning true means it answered the request itself.
    // Requests with a path that is not text, or a body past the limit, are refused before
    // it runs.
    using Interceptor = std::function<bool(const httplib::Request&, httplib::Response&)>;

    // Loads the data folder and opens the state; throws std::runtime_error when it cannot
    // (StateError for the state file).
    explicit DemoServer(ServerOptions options);
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    // Set before `start`.
    void setInterceptor(Interceptor interceptor);

    // Binds and serves on a thread of its own; throws std::runtime_error when the port
    // cannot be bound.
    void start();
    // Stops serving and waits for requests in progress. Also done by the destructor.
    void stop();

    int port() const { return port_; }
    std::string address() const;  // "127.0.0.1:PORT"
    std::string baseURL() const;  // "http://127.0.0.1:PORT"

    DemoApi& api() { return api_; }

private:
    void serveApi(const httplib::Request& request, httplib::Response& response);

    ServerOptions options_;
    DemoApi api_;
    std::unique_ptr<GatedServer> server_;
    Interceptor interceptor_;
    std::thread thread_;
    int port_ = 0;
};

// Replaces "{{server}}" in every text of `value` with `baseURL`.
void fillServerAddress(Json& value, const std::string& baseURL);

}  // namespace demo
