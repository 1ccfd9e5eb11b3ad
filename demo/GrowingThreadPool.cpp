/*
 * Runs queued tasks on worker threads started on demand, up to maxWorkers_. A new worker is
 * started only when the tasks in line outnumber the idle ones, and idle_ is kept under the same
 * mutex as tasks_, so that check sees a consistent count.
 */
#include "demo/GrowingThreadPool.h"

namespace demo {

// A limit of zero becomes one, so an enqueued task always has a worker to run it.
GrowingThreadPool::GrowingThreadPool(std::size_t maxWorkers) : maxWorkers_(maxWorkers == 0 ? 1 : maxWorkers) {}

GrowingThreadPool::~GrowingThreadPool()
{
    shutdown();
}

void GrowingThreadPool::enqueue(std::function<void()> task)
{
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        // Tasks already in line take the idle workers first.
        if (tasks_.size() > idle_ && workers_.size() < maxWorkers_)
            workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

void GrowingThreadPool::shutdown()
{
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
        // Workers are joined outside the lock, since each needs the mutex to finish its loop.
        workers.swap(workers_);
    }
    wake_.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

std::size_t GrowingThreadPool::workerCount() const
{
    std::lock_guard lock(mutex_);
    return workers_.size();
}

void GrowingThreadPool::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return !tasks_.empty() || shuttingDown_; });
        --idle_;
        if (tasks_.empty())
            return;  // shutting down, nothing left in line
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        // The lock is released while the task runs, so enqueue and the other workers are not held
        // up by it.
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace demo
