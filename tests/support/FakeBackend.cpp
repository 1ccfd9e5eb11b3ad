/*
 * Runs the demo server as a scriptable back-end. The constructor installs an interceptor that sees
 * each request on the server's worker threads and records it as a ReceivedRequest. When a scripted
 * Reply matches one of the request's keys, the interceptor answers with it; otherwise the demo
 * answers. One mutex guards the request log, both script tables and the stopped flag. `arrived_`
 * wakes waitForRequestsTo after each recorded request, and `stopping_` cuts a delayed reply short
 * once the destructor sets `stopped_`.
 */
#include "tests/support/FakeBackend.h"

#include "demo/FormBody.h"
#include "src/core/RequestCatalogue.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace {

// Copies the request into the form tests read back. `apiPath` is set only when the path starts
// with the API base, so other resources keep it empty. The body also goes through the demo's
// decoder, and its value or error is split into `parameters` and `parametersError`.
ReceivedRequest received(const httplib::Request& request)
{
    static const std::string apiBase = RequestCatalogue::kApiBasePath;
    ReceivedRequest r;
    r.method = request.method;
    r.target = request.target;
    r.path = request.path;
    if (request.path.starts_with(apiBase))
        r.apiPath = request.path.substr(apiBase.size());
    for (const auto& [name, value] : request.params)
        r.query[name] = value;
    for (const auto& [name, value] : request.headers)
        r.headers.add(name, value);
    r.body = request.body;
    demo::BodyParameters parameters = demo::decodeBodyParameters(request.body);
    r.parameters = std::move(parameters.value);
    r.parametersError = std::move(parameters.error);
    return r;
}

// The keys a request may be scripted under, the most specific first.
std::vector<std::string> scriptKeys(const ReceivedRequest& request)
{
    // Example: target "/api/v1/user/prizes?page=1" gives the keys "user/prizes?page=1" and then
    // "user/prizes". The query is taken as sent and decoded without turning '+' into a space, so a
    // scripted query key must list its parameters in the client's order.
    std::string local = request.apiPath.empty() ? request.path : request.apiPath;
    std::vector<std::string> keys;
    std::size_t question = request.target.find('?');
    if (question != std::string::npos)
        keys.push_back(local + "?" + httplib::detail::decode_url(request.target.substr(question + 1), false));
    keys.push_back(local);
    return keys;
}

}  // namespace

std::optional<std::string> ReceivedRequest::header(const std::string& name) const
{
    return headers.get(name);
}

FakeBackend::Reply FakeBackend::Reply::json(const Json& body, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = body.dump();
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::message(const std::string& text)
{
    // Builds the body {"message": text} with status 200 through json().
    return json({{"message", text}});
}

FakeBackend::Reply FakeBackend::Reply::withStatus(int status)
{
    Reply reply;
    reply.status = status;
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::empty()
{
    return Reply{};
}

FakeBackend::Reply FakeBackend::Reply::token(const std::string& token)
{
    Reply reply;
    reply.headers[RequestCatalogue::kTokenHeader] = token;
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::redirect(int status, const std::string& location)
{
    Reply reply = withStatus(status);
    reply.headers["Location"] = location;
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::malformedJson()
{
    Reply reply;
    // Status 200 with a body cut off inside an object, so any JSON parse of it fails.
    reply.body = R"({"content": [{"id": 1,)";
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::jsonNull()
{
    Reply reply;
    // Valid JSON that is not an object, for code that expects one.
    reply.body = "null";
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::text(const std::string& text)
{
    Reply reply;
    reply.body = text;
    reply.contentType = "text/plain;charset=UTF-8";
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::timeout()
{
    Reply reply = message("too late");
    reply.delay = 60;  // well past the client's 15-second limit
    return reply;
}

// The interceptor is set before start(), so no request can reach the demo unrecorded.
FakeBackend::FakeBackend() : server_(demo::ServerOptions{})
{
    server_.setInterceptor(
        [this](const httplib::Request& request, httplib::Response& response) { return intercept(request, response); });
    server_.start();
}

// Sets the flag and notifies before stopping the server, so a worker held in a reply's delay wakes
// at once instead of waiting out the rest of it.
FakeBackend::~FakeBackend()
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    server_.stop();
}

std::string FakeBackend::address() const
{
    return server_.address();
}

std::string FakeBackend::baseURL() const
{
    return server_.baseURL();
}

std::string FakeBackend::apiBaseURL() const
{
    return RequestCatalogue::apiURL(address(), "");
}

void FakeBackend::script(const std::string& key, Reply reply)
{
    std::lock_guard lock(mutex_);
    // Replaces any earlier standing reply for the same key.
    scripts_[key] = std::move(reply);
}

void FakeBackend::scriptOnce(const std::string& key, Reply reply)
{
    std::lock_guard lock(mutex_);
    // Queued in order: two calls for one key answer the next two matching requests in turn.
    onceScripts_[key].push_back(std::move(reply));
}

void FakeBackend::unscript(const std::string& key)
{
    std::lock_guard lock(mutex_);
    scripts_.erase(key);
    // Drops the standing reply and every queued one-shot reply for the key.
    onceScripts_.erase(key);
}

std::vector<ReceivedRequest> FakeBackend::requests() const
{
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller reads it without holding the lock.
    return requests_;
}

std::vector<ReceivedRequest> FakeBackend::requestsTo(const std::string& apiPath) const
{
    std::lock_guard lock(mutex_);
    std::vector<ReceivedRequest> matching;
    for (const ReceivedRequest& request : requests_)
        if (request.apiPath == apiPath)
            matching.push_back(request);
    return matching;
}

std::optional<ReceivedRequest> FakeBackend::lastRequestTo(const std::string& apiPath) const
{
    // requestsTo takes the lock itself; this method must not hold it.
    std::vector<ReceivedRequest> matching = requestsTo(apiPath);
    if (matching.empty())
        return std::nullopt;
    return matching.back();
}

bool FakeBackend::waitForRequestsTo(const std::string& apiPath, std::size_t count, double seconds)
{
    std::unique_lock lock(mutex_);
    // The predicate is re-checked on each notify from intercept(). The count includes requests
    // recorded before this call unless clearRequests ran. Returns false if the count is still
    // short when the time runs out.
    return arrived_.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        return std::size_t(std::count_if(requests_.begin(), requests_.end(),
                   [&](const ReceivedRequest& r) { return r.apiPath == apiPath; })) >= count;
    });
}

void FakeBackend::clearRequests()
{
    std::lock_guard lock(mutex_);
    // Clears only the log; scripts stay in place.
    requests_.clear();
}

// Runs on the server's worker threads, before the demo answers.
bool FakeBackend::intercept(const httplib::Request& request, httplib::Response& response)
{
    ReceivedRequest r = received(request);
    std::optional<Reply> reply;
    {
        std::lock_guard lock(mutex_);
        // Recording and choosing the reply share one critical section, so a one-shot reply is
        // taken by exactly one request even when workers run at once.
        requests_.push_back(r);
        reply = scriptedReply(r);
    }
    // Notified after the lock is released, so waiters can take it at once.
    arrived_.notify_all();
    // False lets the demo server produce the answer.
    if (!reply)
        return false;
    if (reply->delay > 0) {
        std::unique_lock lock(mutex_);
        // wait_for releases the mutex while waiting, so other requests are recorded meanwhile; the
        // predicate returns at once if the backend is already stopping.
        stopping_.wait_for(lock, std::chrono::duration<double>(reply->delay), [this] { return stopped_; });
    }
    answer(*reply, response);
    return true;
}

std::optional<FakeBackend::Reply> FakeBackend::scriptedReply(const ReceivedRequest& request)
{
    // For each key, one-shot replies come before the standing one, and the query key is tried
    // before the plain key. Example: with a standing reply on "user/prizes?page=1" and a one-shot
    // reply on "user/prizes", a request with ?page=1 gets the standing one.
    for (const std::string& key : scriptKeys(request)) {
        auto once = onceScripts_.find(key);
        // A queue emptied by earlier requests is skipped, falling through to the standing reply.
        if (once != onceScripts_.end() && !once->second.empty()) {
            Reply reply = std::move(once->second.front());
            once->second.pop_front();
            return reply;
        }
        auto always = scripts_.find(key);
        if (always != scripts_.end())
            return always->second;
    }
    return std::nullopt;
}

void FakeBackend::answer(const Reply& reply, httplib::Response& response)
{
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        response.set_header(name, value);
    // An empty body sets no content, so no Content-Type header is sent.
    if (!reply.body.empty())
        response.set_content(reply.body, reply.contentType);
}
