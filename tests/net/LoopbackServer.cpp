/*
 * Runs an httplib server on a free loopback port, and `start` puts it to listen on its own thread.
 * Every GET, POST and PUT goes through `answer`. `answer` records the request under the mutex and
 * parks it on the condition variable while its path is held. It then calls the handler registered
 * for that exact path, or answers 404. The test thread reads records and hold counts through the
 * same mutex, and `release` wakes parked requests. The destructor releases before it stops and
 * joins, so a parked handler can return and the listening thread can end.
 */
#include "tests/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

LoopbackServer::LoopbackServer()
{
    server_.set_keep_alive_timeout(1);
    // bind_to_any_port returns the port it took, or -1 when binding fails, which `start` checks
    // for.
    port_ = server_.bind_to_any_port("127.0.0.1");
}

LoopbackServer::~LoopbackServer()
{
    release();
    server_.stop();
    if (thread_.joinable())
        thread_.join();
}

void LoopbackServer::on(const std::string& path, Handler handler)
{
    handlers_[path] = std::move(handler);
}

void LoopbackServer::hold(const std::string& path)
{
    held_.push_back(path);
}

void LoopbackServer::start()
{
    auto route = [this](const httplib::Request& request, httplib::Response& response) { answer(request, response); };
    server_.Get(".*", route);
    server_.Post(".*", route);
    server_.Put(".*", route);
    if (port_ <= 0)
        return;  // could not bind: every request will find the port closed
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the server runs would be lost, and the thread would never end.
    while (!server_.is_running())
        std::this_thread::yield();
}

std::string LoopbackServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::answer(const httplib::Request& request, httplib::Response& response)
{
    // The target keeps the query: for "/a?b=1" the target is "/a?b=1" and the path is "/a".
    // Records keep the query, while holds and handlers match on the path alone.
    std::string target = request.target.empty() ? request.path : request.target;
    {
        std::unique_lock lock(mutex_);
        // The request is recorded before any hold, so a parked request already shows in `received`
        // and `countFor`.
        received_.push_back(
            ReceivedRequest{request.method, target, request.headers, request.body, request.remote_port});
        if (std::find(held_.begin(), held_.end(), request.path) != held_.end()) {
            ++holding_;
            mostHeld_ = std::max(mostHeld_, holding_);
            changed_.notify_all();
            // The wait unlocks the mutex while the request is parked, so the test thread can read
            // the records and call `release`.
            changed_.wait(lock, [&] { return released_; });
            --holding_;
        }
    }
    auto handler = handlers_.find(request.path);
    if (handler != handlers_.end())
        handler->second(request, response);
    else
        response.status = 404;
}

std::vector<ReceivedRequest> LoopbackServer::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

int LoopbackServer::countFor(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(received_.begin(), received_.end(), [&](const ReceivedRequest& r) { return r.path == path; }));
}

bool LoopbackServer::waitForHeld(int count, double seconds)
{
    std::unique_lock lock(mutex_);
    // Each parked request's notify_all wakes this wait. It returns false if the time runs out
    // before `count` are held.
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return holding_ >= count; });
}

int LoopbackServer::mostHeldAtOnce() const
{
    std::lock_guard lock(mutex_);
    return mostHeld_;
}

void LoopbackServer::release()
{
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

std::string LoopbackServer::closedPortUrl(const std::string& path)
{
    // Bind a port without listening and let it go: connecting there is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // A zeroed sin_port asks bind for any free port, and getsockname reads back which one was
    // given.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    int port = ntohs(address.sin_port);
    return "http://127.0.0.1:" + std::to_string(port) + path;
}
