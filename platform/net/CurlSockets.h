#pragma once
// The descriptors a libcurl multi handle waits on, as entries for poll: its sockets with
// the events it wants, and a timerfd for its time-out. Following libcurl's wishes costs
// no system call; whoever polls the entries hands what it found to `act`. Not
// thread-safe: the multi handle's owner makes every call, these included, one at a time.
#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include <poll.h>

namespace platform {

class CurlSockets {
public:
    // Takes over the multi handle's socket and timer callbacks.
    explicit CurlSockets(CURLM* multi);
    ~CurlSockets();
    CurlSockets(const CurlSockets&) = delete;
    CurlSockets& operator=(const CurlSockets&) = delete;

    // Appends an entry per descriptor to wait on.
    void appendTo(std::vector<pollfd>& polled) const;
    // Counts the changes to the descriptors: entries appended under another count may
    // name sockets since closed.
    std::uint64_t version() const { return version_; }

    // Lets libcurl act on what poll found on the entries appended (under the current
    // version), and on its time-out when due.
    void act(std::span<const pollfd> polled);
    // Runs what libcurl asked to run at once (a handle just added, say); after any call
    // on the multi handle.
    void runDueTimeouts();

private:
    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* known);
    static int onTimer(CURLM* multi, long milliseconds, void* self);

    CURLM* multi_;
    int timer_;
    std::vector<pollfd> sockets_;  // the sockets libcurl waits on, with the events it wants
    std::uint64_t version_ = 0;
    using Steady = std::chrono::steady_clock;
    bool dueNow_ = false;
    bool timerArmed_ = false;
    Steady::time_point timerDeadline_;
};

}  // namespace platform
