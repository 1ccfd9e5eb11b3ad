/*
 * Keeps a libcurl multi handle's socket and timer wishes as poll entries and feeds poll's findings
 * back to it. The socket callback edits the kept entry list and the timer callback either flags
 * work due at once or arms the timerfd; neither polls. After a poll, act turns each ready entry
 * into a socket action, reads the timerfd when it fired, and then runs every flagged time-out
 * until libcurl stops asking.
 */
#include "platform/net/CurlSockets.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include <sys/timerfd.h>
#include <unistd.h>

namespace platform {

CurlSockets::CurlSockets(CURLM* multi)
    : multi_(multi), timer_(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
{
    if (timer_ < 0)
        throw std::runtime_error("the HTTP client cannot make its descriptors");
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlSockets::onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlSockets::onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

CurlSockets::~CurlSockets()
{
    ::close(timer_);
}

void CurlSockets::appendTo(std::vector<pollfd>& polled) const
{
    polled.insert(polled.end(), sockets_.begin(), sockets_.end());
    polled.push_back({timer_, POLLIN, 0});
}

// Every call bumps the version, even when it only changes the events of a kept socket or removes
// one not kept, so any earlier appended list counts as stale.
int CurlSockets::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*)
{
    auto& sockets = static_cast<CurlSockets*>(self)->sockets_;
    auto entry = std::find_if(sockets.begin(), sockets.end(), [socket](const pollfd& e) { return e.fd == socket; });
    if (what == CURL_POLL_REMOVE) {
        if (entry != sockets.end())
            sockets.erase(entry);
    } else {
        short events =
            static_cast<short>(((what & CURL_POLL_IN) ? POLLIN : 0) | ((what & CURL_POLL_OUT) ? POLLOUT : 0));
        if (entry == sockets.end())
            sockets.push_back({socket, events, 0});
        else
            entry->events = events;
    }
    ++static_cast<CurlSockets*>(self)->version_;
    return 0;
}

int CurlSockets::onTimer(CURLM*, long milliseconds, void* self)
{
    auto& sockets = *static_cast<CurlSockets*>(self);
    if (milliseconds == 0)
        sockets.dueNow_ = true;  // run by the caller before it lets go of the multi handle
    // A negative value leaves an armed timer as it is; it may still fire and find nothing due.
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
    // A one-shot relative timer, since it_interval stays zero: 1500 ms gives 1 s and 500000000 ns.
    when.it_value = timespec{static_cast<time_t>(milliseconds / 1000), (milliseconds % 1000) * 1000000};
    ::timerfd_settime(sockets.timer_, 0, &when, nullptr);
    sockets.timerArmed_ = true;
    sockets.timerDeadline_ = deadline;
    return 0;
}

void CurlSockets::runDueTimeouts()
{
    int running = 0;
    // Cleared before the call, so a fresh zero time-out asked for during the action is run by the
    // next round rather than lost.
    while (dueNow_) {
        dueNow_ = false;
        curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
    }
}

void CurlSockets::act(std::span<const pollfd> polled)
{
    int running = 0;
    for (const pollfd& entry : polled) {
        if (entry.revents == 0)
            continue;
        if (entry.fd == timer_) {
            std::uint64_t expirations = 0;
            // Reading resets the timerfd's count; a read that fails finds no expiry and changes
            // nothing.
            if (::read(timer_, &expirations, sizeof expirations) > 0) {
                timerArmed_ = false;
                dueNow_ = true;
            }
            continue;
        }
        int mask = 0;
        if (entry.revents & POLLIN)
            mask |= CURL_CSELECT_IN;
        if (entry.revents & POLLOUT)
            mask |= CURL_CSELECT_OUT;
        // Error or hang-up is passed on as an error mask, so libcurl sees the failure on that
        // socket.
        if (entry.revents & (POLLERR | POLLHUP))
            mask |= CURL_CSELECT_ERR;
        curl_multi_socket_action(multi_, entry.fd, mask, &running);
    }
    // Runs after every socket entry, taking in time-outs those actions asked for as well as the
    // timerfd's.
    runDueTimeouts();
}

}  // namespace platform
