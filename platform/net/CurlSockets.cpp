#include "platform/net/CurlSockets.h"

#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace platform {

CurlSockets::CurlSockets(CURLM* multi)
    : multi_(multi),
      events_(::epoll_create1(EPOLL_CLOEXEC)),
      timer_(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
{
    if (events_ < 0 || timer_ < 0) {
        closeDescriptors();
        throw std::runtime_error("the HTTP client cannot make its descriptors");
    }
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = timer_;
    ::epoll_ctl(events_, EPOLL_CTL_ADD, timer_, &event);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlSockets::onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlSockets::onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

CurlSockets::~CurlSockets()
{
    closeDescriptors();
}

void CurlSockets::closeDescriptors()
{
    if (events_ >= 0)
        ::close(events_);
    if (timer_ >= 0)
        ::close(timer_);
}

int CurlSockets::onSocket(CURL*, curl_socket_t socket, int what, void* self, void* known)
{
    auto& sockets = *static_cast<CurlSockets*>(self);
    if (what == CURL_POLL_REMOVE) {
        ::epoll_ctl(sockets.events_, EPOLL_CTL_DEL, socket, nullptr);
        return 0;
    }
    epoll_event event{};
    event.events = ((what & CURL_POLL_IN) ? EPOLLIN : 0u) | ((what & CURL_POLL_OUT) ? EPOLLOUT : 0u);
    event.data.fd = socket;
    if (known) {
        ::epoll_ctl(sockets.events_, EPOLL_CTL_MOD, socket, &event);
    } else {
        ::epoll_ctl(sockets.events_, EPOLL_CTL_ADD, socket, &event);
        curl_multi_assign(sockets.multi_, socket, self);  // marks it known until removed
    }
    return 0;
}

int CurlSockets::onTimer(CURLM*, long milliseconds, void* self)
{
    auto& sockets = *static_cast<CurlSockets*>(self);
    if (milliseconds == 0)
        sockets.dueNow_ = true;  // run by the caller before it lets go of the multi handle
    if (milliseconds <= 0)
        return 0;
    // libcurl sets its time-out anew at every step of every transfer, mostly to the same
    // distant limit. The timer only ever moves earlier: firing before libcurl's time costs
    // one look that finds nothing due (and sets the timer again), and saves two system
    // calls per request.
    auto deadline = Steady::now() + std::chrono::milliseconds(milliseconds);
    if (sockets.timerArmed_ && sockets.timerDeadline_ <= deadline)
        return 0;
    itimerspec when{};
    when.it_value = timespec{static_cast<time_t>(milliseconds / 1000), (milliseconds % 1000) * 1000000};
    ::timerfd_settime(sockets.timer_, 0, &when, nullptr);
    sockets.timerArmed_ = true;
    sockets.timerDeadline_ = deadline;
    return 0;
}

void CurlSockets::runDueTimeouts()
{
    int running = 0;
    while (dueNow_) {
        dueNow_ = false;
        curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
    }
}

void CurlSockets::act()
{
    epoll_event ready[16];
    int count = ::epoll_wait(events_, ready, 16, 0);
    int running = 0;
    for (int i = 0; i < count; ++i) {
        int fd = ready[i].data.fd;
        if (fd == timer_) {
            std::uint64_t expirations = 0;
            if (::read(timer_, &expirations, sizeof expirations) > 0) {
                timerArmed_ = false;
                dueNow_ = true;
            }
            continue;
        }
        int mask = 0;
        if (ready[i].events & EPOLLIN)
            mask |= CURL_CSELECT_IN;
        if (ready[i].events & EPOLLOUT)
            mask |= CURL_CSELECT_OUT;
        if (ready[i].events & (EPOLLERR | EPOLLHUP))
            mask |= CURL_CSELECT_ERR;
        curl_multi_socket_action(multi_, fd, mask, &running);
    }
    runDueTimeouts();
}

}  // namespace platform
