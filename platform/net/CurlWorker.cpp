/*
 * Runs transfers on a multi handle driven by a thread of its own. Any thread queues start and
 * abort commands under the mutex and wakes the multi handle's poll; the thread swaps the queue
 * out, adds or removes transfers in queue order, performs, hands each finished answer over, and
 * waits again. The map of running transfers is touched only by that thread, and each transfer
 * balances the external work its start began.
 */
#include "platform/net/CurlWorker.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlTransfer.h"

#include <map>

namespace platform {

namespace {
CURLM* multiOf(void* handle)
{
    return static_cast<CURLM*>(handle);
}
}  // namespace

CurlWorker::CurlWorker(Deliver deliver) : deliver_(std::move(deliver)), multi_((ensureCurlReady(), curl_multi_init()))
{
    RunLoop::main();  // made first, so it outlives a worker held by a static
    thread_ = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the thread reads it together with the last queued commands and
        // applies them before it stops.
        stopping_ = true;
    }
    wake();
    thread_.join();
    curl_multi_cleanup(multiOf(multi_));
}

void CurlWorker::wake()
{
    curl_multi_wakeup(multiOf(multi_));
}

void CurlWorker::start(std::uint64_t id, const HttpRequest& request, double safetyLimit)
{
    RunLoop::main().beginExternalWork();
    {
        std::lock_guard lock(mutex_);
        // The request is copied, as the caller keeps its own.
        commands_.push_back(Command{id, std::make_unique<HttpRequest>(request), safetyLimit});
    }
    wake();
}

void CurlWorker::abort(std::uint64_t id)
{
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(Command{id, nullptr, 0});
    }
    wake();
}

void CurlWorker::run()
{
    CURLM* multi = multiOf(multi_);
    std::map<std::uint64_t, std::unique_ptr<CurlTransfer>> running;
    // Destroying the transfer frees its easy handle; an id already ended or never started is
    // ignored, so external work is ended once per transfer.
    auto end = [&](std::uint64_t id) {
        auto it = running.find(id);
        if (it == running.end())
            return;
        curl_multi_remove_handle(multi, it->second->easy());
        running.erase(it);
        RunLoop::main().endExternalWork();
    };

    for (;;) {
        std::vector<Command> commands;
        bool stopping;
        {
            std::lock_guard lock(mutex_);
            // The whole queue is taken at once, so the lock is never held while libcurl runs.
            commands.swap(commands_);
            stopping = stopping_;
        }
        for (auto& command : commands) {
            if (!command.request) {
                end(command.id);
                continue;
            }
            auto transfer = std::make_unique<CurlTransfer>(*command.request, command.safetyLimit);
            curl_easy_setopt(transfer->easy(), CURLOPT_PRIVATE, reinterpret_cast<void*>(command.id));
            curl_multi_add_handle(multi, transfer->easy());
            running[command.id] = std::move(transfer);
        }
        if (stopping)
            break;

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            void* tag = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &tag);
            auto id = reinterpret_cast<std::uint64_t>(tag);
            CURLcode result = message->data.result;
            // Hand the answer over before the work stops counting, so the loop never looks idle
            // between the two.
            deliver_(id, running.at(id)->finish(result));
            end(id);
        }
        // Waits on the transfers' sockets for at most a second; a wake from start, abort or the
        // destructor cuts the wait short.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers left at stopping end without any answer delivered.
    while (!running.empty())
        end(running.begin()->first);
}

}  // namespace platform
