#pragma once
// The HTTP client: sends requests with libcurl, driven by the main run loop while it
// sleeps and through its short busy spells, by a worker thread while it stays busy or
// waits on a window, and answers each one exactly once, on the main run loop.
//
// The time-out is a timer of the main run loop: when it fires, the transfer is stopped
// and the request answers with HttpErrorKind::TimedOut. So the host times out by the
// real clock and tests by advancing their manual clock. libcurl keeps only a generous
// real-time safety limit of its own.
//
// Every method is for the main thread.
#include "platform/net/HttpRequest.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class CurlMulti;
}

class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Completion = std::function<void(const HttpResponse&)>;

    // Seconds libcurl itself allows a transfer beyond the request's own time-out.
    static constexpr double safetyMargin = 60;

    HttpClient();
    // Stops what is still running; nothing is answered after this.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Fields sent with every request that does not set a field of the same name itself
    // (placed before the request's own fields).
    void setDefaultHeaders(HttpHeaders headers) { defaultHeaders_ = std::move(headers); }
    const HttpHeaders& defaultHeaders() const { return defaultHeaders_; }

    // Starts the request and returns at once; `completion` runs later on the main run
    // loop with the answer (never from inside `send`).
    RequestId send(HttpRequest request, Completion completion);

    // The request answers with HttpErrorKind::Cancelled (on the main run loop, once);
    // whatever the server answers is dropped. Unknown or answered requests are ignored.
    void cancel(RequestId id);
    // Cancels every running request the same way: each answers once with Cancelled.
    void cancelAll();

    // Requests started and not yet answered.
    std::size_t runningCount() const;
    bool isRunning(RequestId id) const;

private:
    struct State;
    std::shared_ptr<State> state_;
    HttpHeaders defaultHeaders_;
};
