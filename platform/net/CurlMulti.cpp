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
      stop_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (workerEvents_ < 0 || stop_ < 0)
        throw std::runtime_error("the HTTP client cannot make its descriptors");
    watch(workerEvents_, stop_);
    watch(workerEvents_, sockets_.descriptor());
    RunLoop::main().addSleepWatch(this);
    worker_ = std::thread([this] { runWorker(); });
}

CurlMulti::~CurlMulti()
{
    RunLoop::main().removeSleepWatch(this);
    stopping_ = true;
    std::uint64_t one = 1;
    while (::write(stop_, &one, sizeof one) < 0 && errno == EINTR) {}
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
    ::close(stop_);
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
    {
        std::lock_guard lock(mutex_);
        if (running_.empty())
            return -1;
    }
    // The main thread takes what comes while it sleeps, and goes on watching through
    // sleeps in a row (an answer's head and body arrive apart); the worker would only race it.
    if (!mainWatches_) {
        ::epoll_ctl(workerEvents_, EPOLL_CTL_DEL, sockets_.descriptor(), nullptr);
        mainWatches_ = true;
    }
    return sockets_.descriptor();
}

void CurlMulti::wokeUp(bool ready)
{
    if (ready) {
        std::lock_guard lock(mutex_);
        drive();
    }
}

void CurlMulti::loopBusy()
{
    if (mainWatches_) {
        mainWatches_ = false;
        watch(workerEvents_, sockets_.descriptor());
    }
}

void CurlMulti::runWorker()
{
    for (;;) {
        epoll_event event{};
        int count = ::epoll_wait(workerEvents_, &event, 1, -1);
        if (stopping_)
            return;
        if (count == 1 && event.data.fd == sockets_.descriptor()) {
            std::lock_guard lock(mutex_);
            drive();
        }
    }
}

}  // namespace platform
