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
#include <span>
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
    static constexpr std::chrono::milliseconds defaultBusyLimit{5};

    // Main thread, as is the destructor.
    explicit CurlMulti(Deliver deliver, std::chrono::milliseconds busyLimit = defaultBusyLimit);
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

    void prepareToSleep(std::vector<pollfd>& polled) override;
    void wokeUp(std::span<const pollfd> polled) override;
    void loopWaitsElsewhere() override;
    void runWorker();
    // Worker, with the lock held: milliseconds until it should look again, or -1.
    int nextLook();
    // Worker, with the lock held: takes the transfers over from a main thread busy too long.
    void relieveABusyLoop();
    // With the lock held: whether the driver changed.
    bool driveBy(Driver driver);
    // With the lock held, after libcurl was called on another thread than the worker's:
    // a worker that drives is to poll the sockets anew.
    void socketsChanged();
    void wakeWorker();
    // With the lock held: lets libcurl act on what poll found on entries appended at
    // `version` of the sockets, and hands finished transfers over.
    void drive(std::span<const pollfd> polled, std::uint64_t version);
    void settle();
    void end(std::uint64_t id);
    CURL* spareHandle();

    Deliver deliver_;
    const std::chrono::milliseconds busyLimit_;
    std::mutex mutex_;  // the multi handle and everything below it
    CURLM* multi_;
    CurlSockets sockets_;
    std::map<std::uint64_t, std::unique_ptr<CurlTransfer>> running_;
    std::vector<CURL*> spareHandles_;  // easy handles of ended transfers, for the next ones

    // Who polls the sockets.
    std::atomic<Driver> driver_{Driver::mainThread};
    // Counts the main thread's sleeps in and out: odd while it sleeps.
    std::atomic<std::uint64_t> mainPhase_{0};
    std::uint64_t mainPolled_ = 0;  // the sockets' version the main thread polls
    // The worker's view of it: the phase it last saw, and since when.
    static constexpr std::uint64_t unseenPhase = ~std::uint64_t{0};
    std::uint64_t seenPhase_ = unseenPhase;
    Steady::time_point seenSince_;
    // The worker looks without being woken until then (a transfer ran lately), and is
    // sure to look again soon while `workerLooks_`.
    Steady::time_point lookUntil_;
    bool startedSinceLook_ = false;
    bool workerLooks_ = false;
    std::uint64_t workerPolled_ = 0;  // the sockets' version the worker polls, when it drives

    int wake_;  // eventfd: the worker's own, polled with the sockets
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace platform
