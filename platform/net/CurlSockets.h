#pragma once
// The descriptors a libcurl multi handle waits on, gathered in one epoll set that is
// readable while any of them is ready; libcurl's time-out is a timerfd in the same set.
// Whoever finds the set readable calls `act`. Not thread-safe: the multi handle's owner
// makes every call, these included, one at a time.
#include <curl/curl.h>

#include <chrono>

namespace platform {

class CurlSockets {
public:
    // Takes over the multi handle's socket and timer callbacks.
    explicit CurlSockets(CURLM* multi);
    ~CurlSockets();
    CurlSockets(const CurlSockets&) = delete;
    CurlSockets& operator=(const CurlSockets&) = delete;

    // The epoll set, for poll or another epoll set to watch.
    int descriptor() const { return events_; }

    // Lets libcurl act on every descriptor that is ready now and on its time-out when due.
    void act();
    // Runs what libcurl asked to run at once (a handle just added, say); after any call
    // on the multi handle.
    void runDueTimeouts();

private:
    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* known);
    static int onTimer(CURLM* multi, long milliseconds, void* self);
    void closeDescriptors();

    CURLM* multi_;
    int events_;
    int timer_;
    using Steady = std::chrono::steady_clock;
    bool dueNow_ = false;
    bool timerArmed_ = false;
    Steady::time_point timerDeadline_;
};

}  // namespace platform
