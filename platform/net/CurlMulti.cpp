#include "platform/net/CurlMulti.h"

#include "platform/net/CurlTransfer.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

namespace {
// Ended transfers' easy handles kept for reuse: enough for the usual requests at once.
constexpr std::size_t spareHandleLimit = 8;
// The worker goes on looking in this long after the last transfer, so that the next
// request of a series need not wake it.
constexpr std::chrono::milliseconds looksAfterLastTransfer{250};
}  // namespace

CurlMulti::CurlMulti(Deliver deliver, std::chrono::milliseconds busyLimit)
    : deliver_(std::move(deliver)),
      busyLimit_(busyLimit),
      multi_((ensureCurlReady(), curl_multi_init())),
      sockets_(multi_),
      wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (wake_ < 0)
        throw std::runtime_error("the HTTP client cannot make its descriptors");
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
    socketsChanged();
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
    socketsChanged();
}

void CurlMulti::socketsChanged()
{
    if (driver_ == Driver::worker && sockets_.version() != workerPolled_)
        wakeWorker();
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

void CurlMulti::drive(std::span<const pollfd> polled, std::uint64_t version)
{
    // Entries from before a change may name a socket since closed, its number taken by
    // another; what is still ready shows again at the next poll.
    if (sockets_.version() == version)
        sockets_.act(polled);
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

void CurlMulti::prepareToSleep(std::vector<pollfd>& polled)
{
    std::lock_guard lock(mutex_);
    mainPhase_.fetch_add(1, std::memory_order_relaxed);  // asleep: the worker stays away
    if (driveBy(Driver::mainThread))
        wakeWorker();  // to poll its own descriptor alone, and look in on the main thread again
    if (running_.empty())
        return;
    sockets_.appendTo(polled);
    mainPolled_ = sockets_.version();
}

void CurlMulti::wokeUp(std::span<const pollfd> polled)
{
    mainPhase_.fetch_add(1, std::memory_order_relaxed);
    bool ready = std::any_of(polled.begin(), polled.end(), [](const pollfd& entry) { return entry.revents != 0; });
    if (ready) {
        std::lock_guard lock(mutex_);
        drive(polled, mainPolled_);
    }
}

void CurlMulti::loopWaitsElsewhere()
{
    if (driver_ == Driver::worker)
        return;
    std::lock_guard lock(mutex_);
    if (driveBy(Driver::worker))
        wakeWorker();  // to poll the sockets
}

bool CurlMulti::driveBy(Driver driver)
{
    if (driver_ == driver)
        return false;
    driver_ = driver;
    return true;
}

void CurlMulti::runWorker()
{
    std::vector<pollfd> polled;
    std::unique_lock lock(mutex_);
    for (;;) {
        int timeout = nextLook();
        polled.assign({pollfd{wake_, POLLIN, 0}});
        bool drives = driver_ == Driver::worker;
        if (drives) {
            sockets_.appendTo(polled);
            workerPolled_ = sockets_.version();
        }
        lock.unlock();
        ::poll(polled.data(), polled.size(), timeout);
        if (stopping_)
            return;
        lock.lock();
        if (polled[0].revents != 0) {
            std::uint64_t wakes = 0;
            (void)!::read(wake_, &wakes, sizeof wakes);
        }
        if (drives && driver_ == Driver::worker)
            drive(std::span<const pollfd>(polled).subspan(1), workerPolled_);
        else if (!drives)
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
    return workerLooks_ ? static_cast<int>(busyLimit_.count()) : -1;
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
    if (asleep || running_.empty() || now - seenSince_ < busyLimit_)
        return;
    driveBy(Driver::worker);  // the worker's next poll takes the sockets in
}

}  // namespace platform
