#pragma once
// A small HTTP server on 127.0.0.1 for the network tests: it records what it receives,
// answers through handlers set before `start`, and can hold requests until released
// (or until it stops, so that no handler outlives the test).
#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ReceivedRequest {
    std::string method;
    std::string path;  // with its query
    httplib::Headers headers;
    std::string body;
    int clientPort = 0;  // the same for requests that came over one connection
};

class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer();
    ~LoopbackServer();

    // Answers requests to `path` (GET, HEAD, POST or PUT; any query). Before `start` only.
    void on(const std::string& path, Handler handler);
    // Requests to `path` wait in the server until `release` or the server's end.
    void hold(const std::string& path);
    void start();

    int port() const { return port_; }
    std::string url(const std::string& path) const;

    std::vector<ReceivedRequest> received() const;
    int countFor(const std::string& path) const;
    // Waits (in real time, at most `seconds`) until `count` requests are being held.
    bool waitForHeld(int count, double seconds = 5);
    int mostHeldAtOnce() const;
    void release();

    // A loopback address on which nothing listens.
    static std::string closedPortUrl(const std::string& path);

private:
    void answer(const httplib::Request& request, httplib::Response& response);

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::map<std::string, Handler> handlers_;
    std::vector<std::string> held_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ReceivedRequest> received_;
    int holding_ = 0;
    int mostHeld_ = 0;
    bool released_ = false;
};
