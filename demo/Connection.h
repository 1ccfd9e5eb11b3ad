#pragma once
// A client's connection to the demo server: its socket, the bytes received and not yet
// read by the server, and how far its current request's head has come.
#include "demo/RequestHead.h"

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace demo {

struct Connection : std::enable_shared_from_this<Connection> {
    explicit Connection(int socket, std::size_t requestsLeft) : socket(socket), requestsLeft(requestsLeft) {}
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // What the server has not read yet.
    std::string_view unread() const { return std::string_view(received).substr(readAt); }
    // Drops what the last request read; the next head starts at what is left.
    void startNextRequest();

    const int socket;
    std::string received;
    std::size_t readAt = 0;
    std::size_t requestsLeft;
    HeadScanner head;
    bool headStarted = false;  // a byte of the current request has come
    std::chrono::steady_clock::time_point deadline;
};

// The connection as httplib's request parser reads it: first the bytes received while its
// head was awaited, then the socket itself (its body), under the server's time-outs.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(
        Connection& connection, std::chrono::microseconds readTimeout, std::chrono::microseconds writeTimeout);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* bytes, size_t size) override;
    ssize_t write(const char* bytes, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return connection_.socket; }

private:
    Connection& connection_;
    std::chrono::microseconds readTimeout_;
    std::chrono::microseconds writeTimeout_;
};

}  // namespace demo
