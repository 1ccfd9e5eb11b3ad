#pragma once
// The HTTP client's transfers, on one libcurl multi handle. Whichever thread is free
// drives them: the main run loop while it sleeps (it watches the transfers' descriptors
// then, so an answer is read and handed over on the main thread with no other thread to
// wake), and a worker thread while the main thread is busy or waits on a window.
// Every transfer counts as external work of the main run loop until its answer has been
// handed over (or it was aborted), so RunLoop::runUntilIdle waits for it.
#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlSockets.h"
#include "platform/net/HttpRequest.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class CurlTransfer;

class CurlMulti : private RunLoop::SleepWatch {
public:
    // Called with each finished transfer's answer, on the thread that drove it.
    using Deliver = std::function<void(std::uint64_t id, HttpResponse response)>;

    // Main thread, as is the destructor.
    explicit CurlMulti(Deliver deliver);
    // Aborts what is still running (delivering nothing) and joins the thread.
    ~CurlMulti();
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    // Sends what can be sent at once, before it returns. `safetyLimit` is libcurl's own
    // real-time limit for the transfer.
    void start(std::uint64_t id, HttpRequest request, double safetyLimit);
    // Thread-safe; the transfer's answer, if not yet delivered, never will be.
    void abort(std::uint64_t id);

private:
    int prepareToSleep() override;
    void wokeUp(bool ready) override;
    void loopBusy() override;
    void runWorker();
    // With the lock held: lets libcurl act and hands finished transfers over.
    void drive();
    void settle();
    void end(std::uint64_t id);
    CURL* spareHandle();

    Deliver deliver_;
    std::mutex mutex_;  // the multi handle and everything below it
    CURLM* multi_;
    CurlSockets sockets_;
    std::map<std::uint64_t, std::unique_ptr<CurlTransfer>> running_;
    std::vector<CURL*> spareHandles_;  // easy handles of ended transfers, for the next ones

    int workerEvents_;          // epoll: stop_, and the sockets while the main loop does not watch them
    int stop_;                  // eventfd
    bool mainWatches_ = false;  // main thread only
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace platform
