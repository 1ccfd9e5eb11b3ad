#pragma once
// httplib's server with each request's head read by a gate before a worker takes it (see
// HeadGate), and the wider queue of connections waiting to be accepted that a crowd of
// clients connecting at once needs (httplib listens with a queue of 5; a connection that
// finds it full is retried by its client only after a second).
#include "demo/HeadGate.h"

#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

namespace demo {

class GatedServer : public httplib::Server {
public:
    // `refusalBody(status)`: the JSON body of the answer to a head refused with `status`.
    GatedServer(HeadLimits limits, std::size_t maxWorkers, std::function<std::string(int)> refusalBody);
    ~GatedServer() override;

    void widenAcceptQueue();
    // Before `stop`: closes the connections waiting for a head, and those that come later.
    void closeGate();

private:
    bool process_and_close_socket(socket_t socket) override;
    void serve(const std::shared_ptr<Connection>& connection);
    void refuse(Connection& connection, int status);

    const std::function<std::string(int)> refusalBody_;
    std::atomic<httplib::TaskQueue*> workers_{nullptr};
    HeadGate gate_;
};

}  // namespace demo
