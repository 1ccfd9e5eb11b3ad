#include "platform/net/CurlMulti.h"

#include "platform/net/CurlTransfer.h"

#include <cerrno>
#include <stdexcept>

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

namespace {
// Ended transfers' easy handles kept for reuse: enough for the usual requests at once.
constexpr std::size_t spareHandleLimit = 8;
// The worker goes on looking in this long after the last transfer, so that the next
// request of a series need not wake it.
constexpr std::chrono::milliseconds looksAfterLastTransfer{250};

void watch(int set, int descriptor)
{
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = descriptor;
    ::epoll_ctl(set, EPOLL_CTL_ADD, descriptor, &event);
}
}  // namespace

CurlMulti::CurlMulti(Deliver deliver)
    : deliver_(std::move(deliver)),
      multi_((ensureCurlReady(), curl_multi_init())),
      sockets_(multi_),
      workerEvents_(::epoll_create1(EPOLL_CLOEXEC)),
      wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (workerEvents_ < 0 || wake_ < 0)
        throw std::runtime_error("the HTTP client cannot make its descriptors");
    watch(workerEvents_, wake_);
    RunLoop::main().addSleepWatch(this);
    worker_ = std::thread([this] { runWorker(); });
}

CurlMulti::~CurlMulti()
{
    RunLoop::main().removeSleepWatch(this);
    stopping_ = true;
    wakeWorker();
    worker_.join();
    {
        std::lock_guard lock(mutex_);
        while (!running_.empty())
            end(running_.begin()->first);
        for (CURL* easy : spareHandles_)
            curl_easy_cleanup(easy);
        curl_multi_cleanup(multi_);
    }
    ::close(workerEvents_);
    ::close(wake_);
}

void CurlMulti::wakeWorker()
{
    std::uint64_t one = 1;
    while (::write(wake_, &one, sizeof one) < 0 && errno == EINTR) {}
}

CURL* CurlMulti::spareHandle()
{
    if (spareHandles_.empty())
        return nullptr;
    CURL* easy = spareHandles_.back();
    spareHandles_.pop_back();
    return easy;
}

void CurlMulti::start(std::uint64_t id, HttpRequest request, double safetyLimit)
{
    RunLoop::main().beginExternalWork();
    std::lock_guard lock(mutex_);
    auto transfer = std::make_unique<CurlTransfer>(std::move(request), safetyLimit, spareHandle());
    CURL* easy = transfer->easy();
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(id));
    running_[id] = std::move(transfer);
    if (CURLMcode added = curl_multi_add_handle(multi_, easy); added != CURLM_OK) {
        deliver_(id, running_[id]->finish(CURLE_FAILED_INIT, curl_multi_strerror(added)));
        end(id);
        return;
    }
    // The request goes out now (on a kept connection at least), not when some thread
    // next looks at the sockets.
    settle();
    // Should the main thread stay busy, the worker is to notice.
    startedSinceLook_ = true;
    if (driver_ == Driver::mainThread && !workerLooks_) {
        workerLooks_ = true;
        wakeWorker();
    }
}

void CurlMulti::abort(std::uint64_t id)
{
    std::lock_guard lock(mutex_);
    end(id);
}

void CurlMulti::end(std::uint64_t id)
{
    auto it = running_.find(id);
    if (it == running_.end())
        return;
    curl_multi_remove_handle(multi_, it->second->easy());
    CURL* easy = it->second->release();
    if (spareHandles_.size() < spareHandleLimit)
        spareHandles_.push_back(easy);
    else
        curl_easy_cleanup(easy);
    running_.erase(it);
    RunLoop::main().endExternalWork();
}

void CurlMulti::drive()
{
    sockets_.act();
    settle();
}

void CurlMulti::settle()
{
    for (;;) {
        sockets_.runDueTimeouts();
        int left = 0;
        bool ended = false;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            void* tag = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &tag);
            auto id = reinterpret_cast<std::uint64_t>(tag);
            CURLcode result = message->data.result;
            auto it = running_.find(id);
            if (it == running_.end())
                continue;
            // Hand the answer over before the work stops counting, so the loop never looks
            // idle between the two.
            deliver_(id, it->second->finish(result));
            end(id);
            ended = true;
        }
        if (!ended)
            return;  // removing a handle may have asked for more at once
    }
}

int CurlMulti::prepareToSleep()
{
    std::lock_guard lock(mutex_);
    mainPhase_.fetch_add(1, std::memory_order_relaxed);  // asleep: the worker stays away
    driveBy(Driver::mainThread);
    return running_.empty() ? -1 : sockets_.descriptor();
}

void CurlMulti::wokeUp(bool ready)
{
    mainPhase_.fetch_add(1, std::memory_order_relaxed);
    if (ready) {
        std::lock_guard lock(mutex_);
        drive();
    }
}

void CurlMulti::loopWaitsElsewhere()
{
    if (driver_ == Driver::worker)
        return;
    std::lock_guard lock(mutex_);
    driveBy(Driver::worker);
}

void CurlMulti::driveBy(Driver driver)
{
    if (driver_ == driver)
        return;
    driver_ = driver;
    if (driver == Driver::worker) {
        watch(workerEvents_, sockets_.descriptor());
        return;
    }
    ::epoll_ctl(workerEvents_, EPOLL_CTL_DEL, sockets_.descriptor(), nullptr);
    // The worker waited on the sockets alone; now it is to look in on the main thread.
    if (!workerLooks_ && !running_.empty()) {
        workerLooks_ = true;
        wakeWorker();
    }
}

void CurlMulti::runWorker()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        int timeout = nextLook();
        lock.unlock();
        epoll_event events[2];
        int count = ::epoll_wait(workerEvents_, events, 2, timeout);
        if (stopping_)
            return;
        lock.lock();
        for (int i = 0; i < count; ++i) {
            std::uint64_t wakes = 0;
            if (events[i].data.fd == wake_)
                (void)!::read(wake_, &wakes, sizeof wakes);
        }
        if (driver_ == Driver::worker)
            drive();
        else
            relieveABusyLoop();
    }
}

int CurlMulti::nextLook()
{
    auto now = Steady::now();
    if (startedSinceLook_ || !running_.empty()) {
        startedSinceLook_ = false;
        lookUntil_ = now + looksAfterLastTransfer;
    }
    workerLooks_ = driver_ == Driver::mainThread && now < lookUntil_;
    if (!workerLooks_)
        seenPhase_ = unseenPhase;  // time away counts for nothing at the next look
    return workerLooks_ ? static_cast<int>(busyLimit.count()) : -1;
}

void CurlMulti::relieveABusyLoop()
{
    // The same even phase as at the last look: the main thread has not slept since.
    std::uint64_t phase = mainPhase_.load(std::memory_order_relaxed);
    auto now = Steady::now();
    if (phase != seenPhase_) {
        seenPhase_ = phase;
        seenSince_ = now;
        return;
    }
    bool asleep = phase % 2 == 1;
    if (asleep || running_.empty() || now - seenSince_ < busyLimit)
        return;
    driveBy(Driver::worker);
    drive();
}

}  // namespace platform
