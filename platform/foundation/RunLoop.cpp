#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Checks.h"

#include <algorithm>
#include <chrono>
#include <vector>

RunLoop& RunLoop::main()
{
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop() : clock_(std::make_shared<platform::SystemClock>()), mainThread_(std::this_thread::get_id()) {}

void RunLoop::setClock(std::shared_ptr<platform::Clock> clock)
{
    clock_ = std::move(clock);
}

void RunLoop::post(Task task)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_all();
    wakeSource();
}

void RunLoop::wakeSource()
{
    std::shared_ptr<RunLoopSource> source;
    {
        std::lock_guard lock(mutex_);
        source = source_;
    }
    if (source)
        source->wake();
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
    timers_[id] = Timer{now() + std::max(0.0, delay), repeat, std::make_shared<Task>(std::move(task))};
    wake_.notify_all();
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
    {
        std::lock_guard lock(mutex_);
        // Work begun before a reset may still end after it: never count below zero.
        if (external_ > 0)
            --external_;
    }
    wake_.notify_all();
    wakeSource();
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

bool RunLoop::runQueuedTasks()
{
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& task : batch) {
        ++tasksRun_;
        task();
    }
    return !batch.empty();
}

bool RunLoop::fireTimer(TimerId id)
{
    auto it = timers_.find(id);
    if (it == timers_.end())
        return false;
    // Keep the task alive while it runs: it may cancel its own timer.
    std::shared_ptr<Task> task = it->second.task;
    if (it->second.repeat > 0) {
        double next = it->second.fireAt + it->second.repeat;
        it->second.fireAt = next > now() ? next : now() + it->second.repeat;
    } else {
        timers_.erase(it);
    }
    ++tasksRun_;
    (*task)();
    return true;
}

bool RunLoop::fireDueTimers()
{
    double t = now();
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
        if (clock_->followsRealTime() && untilTimer < realTimeLimit)
            wakeAt = std::min(wakeAt, after(std::max(0.0, untilTimer)));
        wake_.wait_until(lock, wakeAt, [&] { return !queue_.empty() || external_ == 0; });
        if (Steady::now() >= deadline && queue_.empty() && external_ != 0)
            return false;
    }
}

void RunLoop::advance(double seconds)
{
    double target = now() + std::max(0.0, seconds);
    drain();
    for (;;) {
        double next = nextFireTime();
        if (next > target)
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
        if (auto source = source_) {
            lock.unlock();
            source->wait(std::max(0.0, untilTimer));
            continue;
        }
        auto ready = [&] { return !queue_.empty() || stopped_; };
        if (untilTimer == std::numeric_limits<double>::infinity())
            wake_.wait(lock, ready);
        else
            wake_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, untilTimer)), ready);
    }
}

void RunLoop::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_all();
    wakeSource();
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
    auto timers = std::move(timers_);
    timers_.clear();
    auto observers = std::move(idleObservers_);
    idleObservers_.clear();
}
