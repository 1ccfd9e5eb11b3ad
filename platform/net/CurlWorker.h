#pragma once
// The HTTP client's worker: one thread driving a libcurl multi handle. Every transfer
// it takes counts as external work of the main run loop until its answer has been
// handed over (or it was aborted), so RunLoop::runUntilIdle waits for it.
#include "platform/net/HttpRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class CurlWorker {
public:
    // Called on the worker thread with each finished transfer's answer.
    using Deliver = std::function<void(std::uint64_t id, HttpResponse response)>;

    explicit CurlWorker(Deliver deliver);
    // Aborts what is still running (delivering nothing) and joins the thread.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // Thread-safe. `safetyLimit` is libcurl's own real-time limit for the transfer.
    void start(std::uint64_t id, const HttpRequest& request, double safetyLimit);
    // Thread-safe; the transfer's answer, if not yet delivered, never will be.
    void abort(std::uint64_t id);

private:
    struct Command {
        std::uint64_t id;
        std::unique_ptr<HttpRequest> request;  // null: abort
        double safetyLimit = 0;
    };
    void run();
    void wake();

    Deliver deliver_;
    void* multi_;  // CURLM*, kept out of this header
    std::mutex mutex_;
    std::vector<Command> commands_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
