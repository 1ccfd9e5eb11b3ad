#pragma once
// The main run loop: every piece of application work runs on it, on the main thread.
//
// Other threads (the HTTP client's worker) hand work over with `post`. Timers fire by
// the loop's clock, which tests replace with a ManualClock and move with `advance`.
// Idle observers run whenever the queue has drained (layout and display passes).
// While it sleeps the loop also watches the descriptors of its sleep watches.
#include "platform/foundation/Clock.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include <poll.h>

// Something outside the loop that its real run waits on besides its own queue and timers
// (a window's input events).
class RunLoopSource {
public:
    virtual ~RunLoopSource() = default;
    // Main thread: waits at most `seconds` (infinity: without limit) for something of its
    // own or a wake, and handles what came.
    virtual void wait(double seconds) = 0;
    // Any thread: ends a wait early (work was posted, the loop was stopped).
    virtual void wake() = 0;
};

class RunLoop {
public:
    using Task = std::function<void()>;
    using TimerId = std::uint64_t;

    static RunLoop& main();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Work whose progress shows on descriptors (the HTTP client's transfers). While the
    // loop sleeps (in `run` without a source, or waiting in `runUntilIdle`) it polls them
    // as well, and when one is ready lets the watch go on at once, on the main thread:
    // what it then posts needs no other thread to notice it first and wake the loop.
    class SleepWatch {
    public:
        virtual ~SleepWatch() = default;
        // Main thread, before each sleep: appends the descriptors to poll and their events
        // (none: nothing to watch).
        virtual void prepareToSleep(std::vector<pollfd>& polled) = 0;
        // Main thread, after that sleep: the entries it appended, with what poll found.
        virtual void wokeUp(std::span<const pollfd> polled) = 0;
        // Main thread, before each wait on the source (a window) instead of a sleep:
        // nothing here watches the descriptor until the loop next sleeps.
        virtual void loopWaitsElsewhere() {}
    };
    // Main thread. A watch is removed before it is destroyed.
    void addSleepWatch(SleepWatch* watch);
    void removeSleepWatch(SleepWatch* watch);

    // The clock; SystemClock by default. Setting it resets nothing else.
    void setClock(std::shared_ptr<platform::Clock> clock);
    platform::Clock& clock() const { return *clock_; }
    double now() const { return clock_->now(); }

    // Thread-safe: queues `task` to run on the main thread, in posting order.
    void post(Task task);

    // Main thread: runs `task` `delay` seconds from now; with `repeat` > 0 again every
    // `repeat` seconds until cancelled. The timer holds `task` (and whatever it captured)
    // until it has fired for the last time or is cancelled.
    TimerId addTimer(double delay, Task task, double repeat = 0);
    void cancelTimer(TimerId id);
    bool hasTimer(TimerId id) const;

    // Thread-safe: work in flight outside the main thread (an HTTP request). The loop is
    // not idle while any is counted; its result comes back through `post`.
    void beginExternalWork();
    void endExternalWork();
    int externalWork() const;

    // Runs after the queue drains, before the loop counts itself idle; an observer that
    // finds nothing to do must post nothing. Returns an id for removal.
    int addIdleObserver(Task observer);
    void removeIdleObserver(int id);

    // Runs queued tasks, due timers and idle observers until none is left and no external
    // work is in flight. Waits (in real time, at most `realTimeLimit` seconds) for external
    // work. Returns false when the limit ran out first.
    bool runUntilIdle(double realTimeLimit = 30);

    // Moves the clock forward by `seconds`, firing every timer due on the way in time
    // order, the loop made idle after each one. Time beyond `steppedSpan` passes as a sleep
    // does, in one jump: each timer due in it fires once at its end, a repeating one once
    // however many firings it missed, so a long wait costs no more than the span.
    static constexpr double steppedSpan = 3600;
    void advance(double seconds);

    // Runs until `stop` (the host's real loop): sleeps until the next timer or post, or
    // waits on the source when one is set.
    void run();
    void stop();
    // Main thread; none: sleep. Kept until reset.
    void setSource(std::shared_ptr<RunLoopSource> source);

    // How many queued tasks and timers have run so far: a change since the last look means
    // the application may have changed something.
    std::uint64_t tasksRun() const { return tasksRun_; }

    // Drops every task, timer and observer (between tests).
    void reset();

    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

private:
    RunLoop();
    struct Timer {
        double fireAt;
        double repeat;
        std::shared_ptr<Task> task;
    };
    void drain();  // runs everything runnable now, without waiting
    bool runQueuedTasks();
    bool fireDueTimers();
    bool runIdleObservers();
    bool fireTimer(TimerId id);
    double nextFireTime() const;
    // Who may need waking after a change to what the loop waits for: the loop asleep in
    // `sleep`, the source it waits on instead.
    struct Sleeper {
        bool sleeping = false;
        std::shared_ptr<RunLoopSource> source;
    };
    Sleeper sleeperLocked() const;  // mutex_ held
    // Ends the sleep or the source's wait, if any; unlocked.
    void wakeUp(const Sleeper& sleeper);
    // Sleeps at most `seconds` of real time, watching the sleep watches' descriptors; `lock` is held
    // before and after.
    void sleep(std::unique_lock<std::mutex>& lock, double seconds);

    std::shared_ptr<platform::Clock> clock_;
    mutable std::mutex mutex_;
    int wakeFd_;  // an eventfd: readable once the loop has been woken
    bool sleeping_ = false;
    std::deque<Task> queue_;
    int external_ = 0;
    bool stopped_ = false;
    std::map<TimerId, Timer> timers_;
    TimerId nextTimer_ = 1;
    std::map<int, std::shared_ptr<Task>> idleObservers_;
    int nextObserver_ = 1;
    std::uint64_t tasksRun_ = 0;
    std::shared_ptr<RunLoopSource> source_;  // guarded by mutex_
    std::vector<SleepWatch*> sleepWatches_;
    std::vector<pollfd> polled_;  // the wake-up descriptor, then each watch's; kept between sleeps
    std::vector<std::size_t> watchStarts_;
    std::thread::id mainThread_;
};
