#pragma once
// A loopback connection that sends what it is given and then reads only when asked: a
// client that stops half-way through a request, or sends nothing at all.
#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

class HeldConnection {
public:
    HeldConnection(int port, const std::string& bytes) : socket_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    ~HeldConnection() { ::close(socket_); }
    HeldConnection(const HeldConnection&) = delete;
    HeldConnection& operator=(const HeldConnection&) = delete;

    bool connected() const { return connected_; }

    // Everything the server sends until it closes the connection.
    std::string readToTheEnd()
    {
        std::string received;
        char bytes[4096];
        for (ssize_t got; (got = ::recv(socket_, bytes, sizeof bytes, 0)) > 0;)
            received.append(bytes, static_cast<std::size_t>(got));
        return received;
    }

private:
    int socket_;
    bool connected_ = false;
};
