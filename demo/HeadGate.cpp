/*
 * One thread reads the head of each admitted connection before any worker sees it. admit and close
 * pass work to that thread through admitted_ under mutex_ and wake its poll by writing to an
 * eventfd. The thread polls the eventfd and every waiting connection, and appends what arrives to
 * the connection. It then judges the bytes: a whole head goes to serve_, a bad one goes to refuse_
 * with a status, and an unfinished one waits until its deadline. Connections that drop out of
 * waiting_ are released, and their last shared_ptr holder closes them.
 */
#include "demo/HeadGate.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace demo {
namespace {

// 16 KiB is read per readiness event, into a buffer on the gate thread's stack.
constexpr std::size_t kReceiveBytes = 16 << 10;

// Any other refused state is answered with 400.
int statusOf(HeadState state)
{
    switch (state) {
    case HeadState::tooManyLines:
    case HeadState::tooLong: return 431;
    case HeadState::addressTooLong: return 414;
    default: return 400;
    }
}

}  // namespace

HeadGate::HeadGate(HeadLimits limits, Serve serve, Refuse refuse)
    : limits_(limits), serve_(std::move(serve)), refuse_(std::move(refuse)), wakeFd_(::eventfd(0, EFD_CLOEXEC))
{
    if (wakeFd_ < 0)  // without it new connections would wait unread until their deadline
        throw std::system_error(errno, std::generic_category(), "cannot make the head gate's wake-up descriptor");
    thread_ = std::thread([this] { run(); });
}

HeadGate::~HeadGate()
{
    // close comes first, so the gate thread has stopped polling wakeFd_ before the descriptor is
    // closed.
    close();
    ::close(wakeFd_);
}

void HeadGate::admit(std::shared_ptr<Connection> connection)
{
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return;  // the connection closes as it goes
        admitted_.push_back(std::move(connection));
    }
    wake();
}

void HeadGate::close()
{
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    wake();
    // The joinable check lets close run twice, once from closeGate and once from the destructor,
    // without a second join.
    if (thread_.joinable())
        thread_.join();
}

void HeadGate::wake()
{
    const std::uint64_t one = 1;
    // The eventfd counter adds up writes, so several wakes before one read still wake poll; the
    // result is ignored.
    [[maybe_unused]] ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

HeadGate::Outcome HeadGate::judge(Connection& connection)
{
    const HeadState state = connection.head.scan(connection.unread(), limits_.bounds);
    if (state == HeadState::partial)
        return Outcome::waiting;
    if (state == HeadState::whole) {
        serve_(connection.shared_from_this());
        return Outcome::served;
    }
    refuse_(connection, statusOf(state));
    return Outcome::dropped;
}

HeadGate::Outcome HeadGate::receive(Connection& connection, Clock::time_point now)
{
    char bytes[kReceiveBytes];
    const ssize_t got = ::recv(connection.socket, bytes, sizeof bytes, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return Outcome::waiting;
    if (got <= 0)
        return Outcome::dropped;  // the client left (or its connection broke)
    connection.received.append(bytes, static_cast<std::size_t>(got));
    // The head deadline starts at the first byte received, not when the connection arrived; until
    // then the idle deadline applies.
    if (!connection.headStarted) {
        connection.headStarted = true;
        connection.deadline = now + limits_.headTime;
    }
    return judge(connection);
}

void HeadGate::run()
{
    std::vector<pollfd> polled;
    for (;;) {
        std::vector<std::shared_ptr<Connection>> admitted;
        {
            std::lock_guard lock(mutex_);
            if (closed_)
                break;
            admitted.swap(admitted_);
        }
        Clock::time_point now = Clock::now();
        for (auto& connection : admitted) {
            // A kept connection may already hold the next request (sent right behind the last).
            connection->deadline = now + (connection->headStarted ? limits_.headTime : limits_.idleTime);
            // A connection that already holds bytes is judged at once, because poll would not
            // report bytes that were already read.
            if (!connection->headStarted || judge(*connection) == Outcome::waiting)
                waiting_.push_back(std::move(connection));
        }
        admitted.clear();  // the others are the workers' now: the last holder closes them

        // Slot 0 is always the eventfd, so waiting_[i] matches polled[i + 1] below.
        polled.assign(1, pollfd{wakeFd_, POLLIN, 0});
        Clock::time_point nextDeadline = Clock::time_point::max();
        for (const auto& connection : waiting_) {
            polled.push_back(pollfd{connection->socket, POLLIN, 0});
            nextDeadline = std::min(nextDeadline, connection->deadline);
        }
        int timeout = -1;
        if (nextDeadline != Clock::time_point::max())
            timeout = static_cast<int>(
                std::max<std::int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(nextDeadline - now).count()));
        if (::poll(polled.data(), polled.size(), timeout) < 0 && errno != EINTR) {
            // No one reads heads any more: later connections close as they come.
            std::lock_guard lock(mutex_);
            closed_ = true;
            break;
        }
        if (polled[0].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] ssize_t read = ::read(wakeFd_, &count, sizeof count);
        }

        now = Clock::now();
        std::vector<std::shared_ptr<Connection>> still;
        for (std::size_t i = 0; i < waiting_.size(); ++i) {
            Connection& connection = *waiting_[i];
            Outcome outcome = Outcome::waiting;
            if (polled[i + 1].revents != 0)
                outcome = receive(connection, now);
            if (outcome == Outcome::waiting && now >= connection.deadline) {
                // A head begun and not ended is answered; a connection that sent nothing
                // (or nothing more after its last answer) is only closed.
                if (connection.headStarted)
                    refuse_(connection, 408);
                outcome = Outcome::dropped;
            }
            if (outcome == Outcome::waiting)
                still.push_back(std::move(waiting_[i]));
        }
        // Served and dropped connections fall out here; a served one stays alive in its worker's
        // task.
        waiting_.swap(still);
    }
    // Clearing both lists on exit releases every connection the gate still holds.
    waiting_.clear();
    std::lock_guard lock(mutex_);
    admitted_.clear();
}

}  // namespace demo
