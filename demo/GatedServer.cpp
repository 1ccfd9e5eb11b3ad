#include "demo/GatedServer.h"

#include "demo/GrowingThreadPool.h"

#include <sys/socket.h>

namespace demo {
namespace {

const char* reasonOf(int status)
{
    switch (status) {
    case 408: return "Request Timeout";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    default: return "Bad Request";
    }
}

}  // namespace

GatedServer::GatedServer(HeadLimits limits, std::size_t maxWorkers, std::function<std::string(int)> refusalBody)
    : refusalBody_(std::move(refusalBody)),
      gate_(
          limits,
          [this](std::shared_ptr<Connection> connection) {
              workers_.load()->enqueue([this, connection] { serve(connection); });
          },
          [this](Connection& connection, int status) { refuse(connection, status); })
{
    // Each worker serves one request at a time; the gate holds the connections between them.
    new_task_queue = [this, maxWorkers] {
        auto* pool = new GrowingThreadPool(maxWorkers);
        workers_ = pool;
        return pool;
    };
}

GatedServer::~GatedServer()
{
    closeGate();
}

void GatedServer::widenAcceptQueue()
{
    ::listen(svr_sock_, SOMAXCONN);
}

void GatedServer::closeGate()
{
    gate_.close();
}

bool GatedServer::process_and_close_socket(socket_t socket)
{
    gate_.admit(std::make_shared<Connection>(socket, keep_alive_max_count_));
    return true;
}

void GatedServer::serve(const std::shared_ptr<Connection>& connection)
{
    using std::chrono::microseconds;
    using std::chrono::seconds;
    ConnectionStream stream(*connection, seconds(read_timeout_sec_) + microseconds(read_timeout_usec_),
        seconds(write_timeout_sec_) + microseconds(write_timeout_usec_));
    const bool last = connection->requestsLeft <= 1;
    bool closed = false;
    const bool answered = process_request(stream, last, closed, nullptr);
    if (!answered || closed || last || !is_running())
        return;  // the connection closes with its last holder
    --connection->requestsLeft;
    connection->startNextRequest();
    gate_.admit(connection);
}

void GatedServer::refuse(Connection& connection, int status)
{
    const std::string body = refusalBody_(status);
    const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) +
        "\r\nContent-Type: application/json;charset=UTF-8\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
    // A small answer on a connection that has sent only a head: it fits the socket's buffer,
    // and a client that reads nothing cannot hold the gate.
    [[maybe_unused]] ssize_t sent =
        ::send(connection.socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // What the client sent past the refused head is read and dropped: closed with bytes
    // unread, the connection would be reset, and the client could lose the answer.
    char rest[4096];
    for (int i = 0; i < 64 && ::recv(connection.socket, rest, sizeof rest, MSG_DONTWAIT) > 0; ++i) {}
}

}  // namespace demo
