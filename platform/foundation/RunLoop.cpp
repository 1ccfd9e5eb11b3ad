/*
 * Implements a run loop. Tasks may be posted from any thread into a queue guarded by `mutex_`,
 * while timers, idle observers and sleep watches belong to the main thread. `drain` runs queued
 * tasks and due timers until a pass runs nothing, then runs idle observers. `run`, `runUntilIdle`
 * and `advance` are built on top of it. Sleeping is a `ppoll` on an eventfd plus the descriptors
 * the sleep watches add. `post`, `stop` and `endExternalWork` write to the eventfd only when the
 * loop was seen sleeping under the lock.
 */
#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Checks.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <sys/eventfd.h>
#include <unistd.h>

RunLoop& RunLoop::main()
{
    // Built on the first call, so `mainThread_` is the thread that first asks for the loop.
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop()
    : clock_(std::make_shared<platform::SystemClock>()),
      wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      mainThread_(std::this_thread::get_id())
{
    if (wakeFd_ < 0)
        throw std::runtime_error("the main run loop cannot make its wake-up descriptor");
}

RunLoop::~RunLoop()
{
    ::close(wakeFd_);
}

void RunLoop::wakeUp(const Sleeper& sleeper)
{
    if (sleeper.source)
        sleeper.source->wake();
    // Only a sleeping loop needs the system call; one awake checks its queue before it sleeps.
    if (!sleeper.sleeping)
        return;
    std::uint64_t one = 1;
    // The eventfd adds the writes to its counter, so several wake-ups before the loop reads
    // collapse into one read; a write interrupted by a signal is retried.
    while (::write(wakeFd_, &one, sizeof one) < 0 && errno == EINTR) {}
}

// The caller holds the lock and has seen an empty queue. `sleeping_` is set before unlocking, so
// any post made after that point writes to the eventfd, and `ppoll` returns for it instead of
// missing it.
void RunLoop::sleep(std::unique_lock<std::mutex>& lock, double seconds)
{
    sleeping_ = true;
    lock.unlock();
    // Entry 0 is always the eventfd. `watchStarts_` holds each watch's first index plus a final
    // end, so watch i gets the entries from start i up to start i+1.
    polled_.assign({pollfd{wakeFd_, POLLIN, 0}});
    watchStarts_.clear();
    for (SleepWatch* watch : sleepWatches_) {
        watchStarts_.push_back(polled_.size());
        watch->prepareToSleep(polled_);
    }
    watchStarts_.push_back(polled_.size());
    timespec limit{};
    bool limited = std::isfinite(seconds);
    if (limited) {
        // A negative wait becomes an immediate poll. For example, 1.25 gives tv_sec 1 and tv_nsec
        // 250000000; an infinite wait passes no limit.
        seconds = std::clamp(seconds, 0.0, 1e6);
        limit.tv_sec = static_cast<time_t>(seconds);
        limit.tv_nsec = static_cast<long>((seconds - static_cast<double>(limit.tv_sec)) * 1e9);
    }
    ::ppoll(polled_.data(), polled_.size(), limited ? &limit : nullptr, nullptr);
    {
        std::lock_guard relock(mutex_);
        sleeping_ = false;
    }
    std::uint64_t count;
    if (polled_[0].revents != 0)
        (void)!::read(wakeFd_, &count, sizeof count);
    std::span<const pollfd> all(polled_);
    // A watch added during these callbacks has no slice recorded and is skipped.
    for (std::size_t i = 0; i < sleepWatches_.size() && i + 1 < watchStarts_.size(); ++i)
        sleepWatches_[i]->wokeUp(all.subspan(watchStarts_[i], watchStarts_[i + 1] - watchStarts_[i]));
    lock.lock();
}

void RunLoop::addSleepWatch(SleepWatch* watch)
{
    sleepWatches_.push_back(watch);
}

void RunLoop::removeSleepWatch(SleepWatch* watch)
{
    std::erase(sleepWatches_, watch);
}

void RunLoop::setClock(std::shared_ptr<platform::Clock> clock)
{
    clock_ = std::move(clock);
}

void RunLoop::post(Task task)
{
    Sleeper sleeper;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        sleeper = sleeperLocked();
    }
    wakeUp(sleeper);
}

RunLoop::Sleeper RunLoop::sleeperLocked() const
{
    return Sleeper{sleeping_, source_};
}

void RunLoop::setSource(std::shared_ptr<RunLoopSource> source)
{
    std::lock_guard lock(mutex_);
    source_ = std::move(source);
}

RunLoop::TimerId RunLoop::addTimer(double delay, Task task, double repeat)
{
    MORAVI_ASSERT_MAIN_THREAD();
    TimerId id = nextTimer_++;
    // The task is held by a shared pointer so that `fireTimer` can keep it alive while the timer
    // entry is erased or replaced.
    timers_[id] = Timer{now() + std::max(0.0, delay), repeat, std::make_shared<Task>(std::move(task))};
    return id;
}

void RunLoop::cancelTimer(TimerId id)
{
    timers_.erase(id);
}

bool RunLoop::hasTimer(TimerId id) const
{
    return timers_.count(id) != 0;
}

void RunLoop::beginExternalWork()
{
    std::lock_guard lock(mutex_);
    ++external_;
}

void RunLoop::endExternalWork()
{
    Sleeper sleeper;
    {
        std::lock_guard lock(mutex_);
        // Work begun before a reset may still end after it: never count below zero.
        if (external_ > 0)
            --external_;
        sleeper = sleeperLocked();
    }
    wakeUp(sleeper);
}

int RunLoop::externalWork() const
{
    std::lock_guard lock(mutex_);
    return external_;
}

int RunLoop::addIdleObserver(Task observer)
{
    int id = nextObserver_++;
    idleObservers_[id] = std::make_shared<Task>(std::move(observer));
    return id;
}

void RunLoop::removeIdleObserver(int id)
{
    idleObservers_.erase(id);
}

// The batch is swapped out and the lock released before running, so tasks may post; what they post
// waits for the next batch.
bool RunLoop::runQueuedTasks()
{
    std::unique_lock lock(mutex_);
    if (queue_.empty())
        return false;  // before making a deque, which allocates even when empty
    std::deque<Task> batch;
    batch.swap(queue_);
    lock.unlock();
    for (auto& task : batch) {
        ++tasksRun_;
        task();
    }
    return true;
}

bool RunLoop::fireTimer(TimerId id)
{
    auto it = timers_.find(id);
    if (it == timers_.end())
        return false;
    // Keep the task alive while it runs: it may cancel its own timer.
    std::shared_ptr<Task> task = it->second.task;
    if (it->second.repeat > 0) {
        // Firings missed (a sleep, a long advance) are not made up: the timer goes on from now.
        // At a clock too large to add the period to, the next firing is still later than now.
        double next = it->second.fireAt + it->second.repeat;
        // For example, with fireAt 10 and repeat 1, firing at now 10.2 sets 11, while firing at
        // now 13.5 sets 14.5. `nextafter` covers a clock so large that adding the period rounds
        // back to now.
        it->second.fireAt = next > now() ? next : std::max(now() + it->second.repeat, std::nextafter(now(), HUGE_VAL));
    } else {
        // A one-shot timer is erased before its task runs, so the task sees `hasTimer` false and
        // may add a new timer.
        timers_.erase(it);
    }
    ++tasksRun_;
    (*task)();
    return true;
}

bool RunLoop::fireDueTimers()
{
    double t = now();
    // Due timers are collected first and fired in fireAt order. `fireTimer` looks each one up
    // again, so a timer cancelled by an earlier task is skipped; one added during the pass waits
    // for the next pass.
    std::vector<std::pair<double, TimerId>> due;
    for (auto& [id, timer] : timers_)
        if (timer.fireAt <= t)
            due.emplace_back(timer.fireAt, id);
    std::sort(due.begin(), due.end());
    bool fired = false;
    for (auto& entry : due)
        fired = fireTimer(entry.second) || fired;
    return fired;
}

bool RunLoop::runIdleObservers()
{
    // The observers are copied first, so an observer may remove itself or others while they run.
    std::vector<std::shared_ptr<Task>> observers;
    for (auto& entry : idleObservers_)
        observers.push_back(entry.second);
    for (auto& observer : observers)
        (*observer)();
    return !observers.empty();
}

double RunLoop::nextFireTime() const
{
    double next = std::numeric_limits<double>::infinity();
    for (auto& entry : timers_)
        next = std::min(next, entry.second.fireAt);
    return next;
}

namespace {
bool queueEmpty(std::mutex& mutex, const std::deque<RunLoop::Task>& queue)
{
    std::lock_guard lock(mutex);
    return queue.empty();
}
}  // namespace

void RunLoop::drain()
{
    for (;;) {
        bool ran = runQueuedTasks();
        ran = fireDueTimers() || ran;
        if (ran)
            continue;
        runIdleObservers();
        // The queue is read under the mutex because other threads may post at any moment.
        if (queueEmpty(mutex_, queue_) && nextFireTime() > now())
            return;
    }
}

bool RunLoop::runUntilIdle(double realTimeLimit)
{
    using Steady = std::chrono::steady_clock;
    auto after = [](double seconds) {
        return Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds));
    };
    const Steady::time_point deadline = after(realTimeLimit);
    for (;;) {
        drain();
        std::unique_lock lock(mutex_);
        if (!queue_.empty())
            continue;
        if (external_ == 0)
            return true;
        // Wait for the outside work to answer, or for a timer (a time-out) to come due.
        Steady::time_point wakeAt = deadline;
        double untilTimer = nextFireTime() - now();
        // Waking for a timer helps only when the clock follows real time. The comparison also
        // keeps an infinite `untilTimer` away from the duration conversion.
        if (clock_->followsRealTime() && untilTimer < realTimeLimit)
            wakeAt = std::min(wakeAt, after(std::max(0.0, untilTimer)));
        sleep(lock, std::chrono::duration<double>(wakeAt - Steady::now()).count());
        // Gives up only after the real-time deadline, when nothing is queued and outside work is
        // still pending.
        if (Steady::now() >= deadline && queue_.empty() && external_ != 0)
            return false;
    }
}

// Moves the clock to each timer's fire time in turn, draining after each step. For example, from
// now 0 with timers at 1 and 3 (both within steppedSpan), `advance(5)` fires them at 1 and 3 and
// then jumps to 5.
void RunLoop::advance(double seconds)
{
    double target = now() + std::max(0.0, seconds);
    double steppedUntil = std::min(target, now() + steppedSpan);
    drain();
    for (;;) {
        double next = nextFireTime();
        // Beyond steppedSpan the clock jumps straight to the target. A due repeating timer then
        // fires once and goes on from the new now.
        if (next > steppedUntil)
            break;
        if (next > now())
            clock_->skip(next - now());
        drain();
    }
    if (target > now())
        clock_->skip(target - now());
    drain();
}

void RunLoop::run()
{
    {
        // Clearing `stopped_` here means a `stop` called before `run` has no effect.
        std::lock_guard lock(mutex_);
        stopped_ = false;
    }
    for (;;) {
        drain();
        std::unique_lock lock(mutex_);
        if (stopped_)
            return;
        if (!queue_.empty())
            continue;
        double untilTimer = nextFireTime() - now();
        // `source_` is copied under the lock and waited on without it, bounded by the next timer.
        if (auto source = source_) {
            // The window waits on its own events; the sleep watches go on without the loop.
            lock.unlock();
            for (SleepWatch* watch : sleepWatches_)
                watch->loopWaitsElsewhere();
            source->wait(std::max(0.0, untilTimer));
            continue;
        }
        sleep(lock, untilTimer);
    }
}

void RunLoop::stop()
{
    Sleeper sleeper;
    {
        std::lock_guard lock(mutex_);
        // Takes effect when `run` next checks, after the current drain.
        stopped_ = true;
        sleeper = sleeperLocked();
    }
    wakeUp(sleeper);
}

void RunLoop::reset()
{
    // What the dropped work captured is destroyed only after the loop's own lists are
    // empty: a destructor may cancel a timer or post (an overlay cancelling its hide).
    std::deque<Task> queue;
    std::shared_ptr<RunLoopSource> source;
    {
        std::lock_guard lock(mutex_);
        queue.swap(queue_);
        external_ = 0;
        stopped_ = false;
        source.swap(source_);
    }
    // A moved-from map is left in an unspecified state, so `clear` makes it empty for certain. The
    // locals are destroyed when the function returns, after every list of the loop is empty.
    auto timers = std::move(timers_);
    timers_.clear();
    auto observers = std::move(idleObservers_);
    idleObservers_.clear();
}
