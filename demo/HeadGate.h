#pragma once
// Connections wait here, holding no worker, until their next request's head has come
// whole: a client that sends its head slowly, or a part of it and then nothing, or keeps
// an idle connection, costs a socket and a few bytes, never a worker the others need.
// A head gets a deadline from its first byte and a bound on its lines and bytes; past
// them the connection is refused and closed.
#include "demo/Connection.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace demo {

struct HeadLimits {
    HeadBounds bounds;
    std::chrono::milliseconds headTime{10'000};  // from a request's first byte to its head's end
    std::chrono::milliseconds idleTime{2'000};   // a connection's wait for a request's first byte
};

class HeadGate {
public:
    // `serve` gets each connection whose head came whole (on the gate's thread: it hands the
    // connection on); `refuse` answers a refused head with its status before the close.
    using Serve = std::function<void(std::shared_ptr<Connection>)>;
    using Refuse = std::function<void(Connection&, int status)>;

    HeadGate(HeadLimits limits, Serve serve, Refuse refuse);
    ~HeadGate();
    HeadGate(const HeadGate&) = delete;
    HeadGate& operator=(const HeadGate&) = delete;

    // Any thread: waits for the connection's next head (a new connection, or one kept after
    // an answer). Once the gate is closed the connection is closed.
    void admit(std::shared_ptr<Connection> connection);
    // Closes every waiting connection and refuses those admitted later.
    void close();

private:
    using Clock = std::chrono::steady_clock;
    enum class Outcome { waiting, served, dropped };

    void run();
    void wake();
    Outcome receive(Connection& connection, Clock::time_point now);
    Outcome judge(Connection& connection);

    const HeadLimits limits_;
    const Serve serve_;
    const Refuse refuse_;
    const int wakeFd_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Connection>> admitted_;
    bool closed_ = false;
    std::vector<std::shared_ptr<Connection>> waiting_;  // the gate's thread only
    std::thread thread_;
};

}  // namespace demo
