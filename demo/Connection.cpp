/*
 * Serves a connection's bytes to httplib: reads come first from the buffered bytes past readAt and
 * only then from the socket, and every socket read or write first waits with poll under its
 * time-out, retrying calls cut short by a signal. startNextRequest drops what the last request
 * consumed so bytes of a following request stay buffered. The destructor shuts the socket down
 * both ways before closing it.
 */
#include "demo/Connection.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace demo {
namespace {

bool waitFor(int socket, short events, std::chrono::microseconds timeout)
{
    pollfd polled{socket, events, 0};
    // Rounds the time-out up to whole milliseconds, so 1500 µs waits 2 ms and a time-out under 1
    // ms does not become a poll that returns at once.
    const int milliseconds = static_cast<int>((timeout.count() + 999) / 1000);
    int ready = 0;
    do
        ready = ::poll(&polled, 1, milliseconds);
    while (ready < 0 && errno == EINTR);
    // False on a time-out (poll returns 0) and on any error other than an interrupted call.
    return ready > 0;
}

// For a family other than IPv4 or IPv6, ip becomes empty and port is left as it was.
void addressOf(const sockaddr_storage& address, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

Connection::~Connection()
{
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

void Connection::startNextRequest()
{
    received.erase(0, readAt);
    readAt = 0;
    head.reset();
    // True when bytes of a later request arrived together with the last one.
    headStarted = !received.empty();
}

ConnectionStream::ConnectionStream(
    Connection& connection, std::chrono::microseconds readTimeout, std::chrono::microseconds writeTimeout)
    : connection_(connection), readTimeout_(readTimeout), writeTimeout_(writeTimeout)
{
}

bool ConnectionStream::is_readable() const
{
    // Buffered bytes count as readable without polling the socket.
    return !connection_.unread().empty() || waitFor(connection_.socket, POLLIN, readTimeout_);
}

bool ConnectionStream::is_writable() const
{
    return waitFor(connection_.socket, POLLOUT, writeTimeout_);
}

ssize_t ConnectionStream::read(char* bytes, size_t size)
{
    const std::string_view unread = connection_.unread();
    if (!unread.empty()) {
        // Returns only buffered bytes, possibly fewer than asked, and leaves the socket alone
        // until the buffer is used up.
        const std::size_t taken = std::min(size, unread.size());
        std::memcpy(bytes, unread.data(), taken);
        connection_.readAt += taken;
        return static_cast<ssize_t>(taken);
    }
    if (!is_readable())
        return -1;
    // recv gives 0 when the peer has closed and a negative value on an error.
    ssize_t got = 0;
    do
        got = ::recv(connection_.socket, bytes, size, 0);
    while (got < 0 && errno == EINTR);
    return got;
}

ssize_t ConnectionStream::write(const char* bytes, size_t size)
{
    if (!is_writable())
        return -1;
    ssize_t sent = 0;
    do
        sent = ::send(connection_.socket, bytes, size, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // When the call fails, ip and port stay as the caller passed them.
    if (::getpeername(connection_.socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        addressOf(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(connection_.socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        addressOf(address, ip, port);
}

}  // namespace demo
