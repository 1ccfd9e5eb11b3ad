#pragma once
// The HTTP client's transfers, on one libcurl multi handle. Whichever thread is free
// drives them: the main run loop while it sleeps (it watches the transfers' descriptors
// then, so an answer is read and handed over on the main thread with no other thread to
// wake) and through its short busy spells between sleeps; a worker thread once the main
// thread has been busy for a while, or while it waits on a window.
// Every transfer counts as external work of the main run loop until its answer has been
// handed over (or it was aborted), so RunLoop::runUntilIdle waits for it.
#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlSockets.h"
#include "platform/net/HttpRequest.h"

#include <atomic>
#include <chrono>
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

    // How long the main thread may stay busy between sleeps before the worker takes the
    // transfers over; the worker looks this often while transfers run.
    static constexpr std::chrono::milliseconds busyLimit{5};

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
    using Steady = std::chrono::steady_clock;
    enum class Driver { mainThread, worker };

    int prepareToSleep() override;
    void wokeUp(bool ready) override;
    void loopWaitsElsewhere() override;
    void runWorker();
    // Worker, with the lock held: milliseconds until it should look again, or -1.
    int nextLook();
    // Worker, with the lock held: takes the transfers over from a main thread busy too long.
    void relieveABusyLoop();
    // With the lock held.
    void driveBy(Driver driver);
    void wakeWorker();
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

    // Who watches the sockets. Only the worker's epoll set holds them while it drives.
    std::atomic<Driver> driver_{Driver::mainThread};
    // Counts the main thread's sleeps in and out: odd while it sleeps watching.
    std::atomic<std::uint64_t> mainPhase_{0};
    // The worker's view of it: the phase it last saw, and since when.
    static constexpr std::uint64_t unseenPhase = ~std::uint64_t{0};
    std::uint64_t seenPhase_ = unseenPhase;
    Steady::time_point seenSince_;
    // The worker looks without being woken until then (a transfer ran lately), and is
    // sure to look again soon while `workerLooks_`.
    Steady::time_point lookUntil_;
    bool startedSinceLook_ = false;
    bool workerLooks_ = false;

    int workerEvents_;  // epoll: wake_, and the sockets while the worker drives
    int wake_;          // eventfd
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace platform
