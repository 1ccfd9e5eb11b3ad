#pragma once
// The HTTP server's workers. The server gives each connection one worker for as long as
// it stays open (kept alive between requests, or waiting for a slow sender), so a fixed
// handful of workers lets a few idle connections hold up every other client. This pool
// starts a new worker whenever a connection arrives and none is free, up to `maxWorkers`;
// past that, connections wait in line. Workers stay until the pool shuts down.
#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace demo {

class GrowingThreadPool : public httplib::TaskQueue {
public:
    explicit GrowingThreadPool(std::size_t maxWorkers);
    ~GrowingThreadPool() override;
    GrowingThreadPool(const GrowingThreadPool&) = delete;
    GrowingThreadPool& operator=(const GrowingThreadPool&) = delete;

    void enqueue(std::function<void()> task) override;
    // Runs the tasks in line, then joins every worker.
    void shutdown() override;

    std::size_t workerCount() const;

private:
    void work();

    const std::size_t maxWorkers_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> workers_;
    std::size_t idle_ = 0;
    bool shuttingDown_ = false;
};

}  // namespace demo
