/*
 * Captures one raw HTTP request head on a loopback port chosen by the system. The constructor
 * binds to port 0 and reads back the assigned port. It then starts a thread that accepts one
 * connection, reads until the blank line that ends the head, sends an empty 200 and closes. head()
 * and the destructor both join that thread, so `head_` is read only after the thread has stopped
 * writing it.
 */
#include "tests/support/RawRequestCapture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

RawRequestCapture::RawRequestCapture()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    // getsockname above returned the port the system assigned to the zero port in `address`.
    port_ = ntohs(address.sin_port);

    thread_ = std::thread([this] {
        pollfd waiting{listener_, POLLIN, 0};
        // Waits at most 5000 ms for a client.
        if (::poll(&waiting, 1, 5000) <= 0)
            return;  // nobody came
        int connection = ::accept(listener_, nullptr, nullptr);
        char buffer[4096];
        while (head_.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 5000) <= 0)
                break;
            ssize_t n = ::read(connection, buffer, sizeof buffer);
            if (n <= 0)
                break;
            head_.append(buffer, static_cast<size_t>(n));
        }
        // Keeps the head through the last field's CRLF and drops the blank line.
        head_ = head_.substr(0, head_.find("\r\n\r\n") + 2);
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)!::write(connection, answer.data(), answer.size());
        ::close(connection);
    });
}

RawRequestCapture::~RawRequestCapture()
{
    if (thread_.joinable())
        thread_.join();
    ::close(listener_);
}

std::string RawRequestCapture::address() const
{
    return "127.0.0.1:" + std::to_string(port_);
}

std::string RawRequestCapture::url(const std::string& path) const
{
    return "http://" + address() + path;
}

std::string RawRequestCapture::head()
{
    if (thread_.joinable())
        thread_.join();
    return head_;
}
