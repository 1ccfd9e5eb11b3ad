#include "platform/net/HttpClient.h"

#include "platform/foundation/Log.h"

#include "platform/foundation/Checks.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/AnswerHolds.h"
#include "platform/net/CurlMulti.h"

#include <map>

// What the main thread knows of each running request. Answers from the transfers and
// from time-outs or cancels all go through `take`, so each request answers once.
struct HttpClient::State : std::enable_shared_from_this<HttpClient::State> {
    struct Pending {
        Completion completion;
        RunLoop::TimerId timeout = 0;
        std::string url;
    };
    std::map<RequestId, Pending> pending;
    RequestId nextId = 1;
    std::unique_ptr<platform::CurlMulti> transfers;

    // Removes the request and its timer; an empty completion when it had answered already.
    Completion take(RequestId id, std::string* url = nullptr)
    {
        auto it = pending.find(id);
        if (it == pending.end())
            return {};
        Completion completion = std::move(it->second.completion);
        if (url)
            *url = it->second.url;
        RunLoop::main().cancelTimer(it->second.timeout);
        pending.erase(it);
        return completion;
    }

    // Ends a request on the main thread's own account (time-out, cancel).
    void giveUp(RequestId id, HttpErrorKind kind, const std::string& message, bool later)
    {
        HttpResponse response;
        Completion completion = take(id, &response.url);
        if (!completion)
            return;
        transfers->abort(id);
        response.error = kind;
        response.errorMessage = message;
        if (later)
            RunLoop::main().post(
                [weak = weak_from_this(), completion = std::move(completion), response = std::move(response)] {
                    if (!weak.expired())  // a client that is gone answers nothing
                        completion(response);
                });
        else
            completion(response);
    }
};

HttpClient::HttpClient() : state_(std::make_shared<State>())
{
    std::weak_ptr<State> weak = state_;
    // Posted even when the main thread itself took the answer: the completion runs from the
    // loop, never from inside `send` or a cancel. A held answer waits for its release with
    // its request still running.
    state_->transfers = std::make_unique<platform::CurlMulti>([weak](RequestId id, HttpResponse response) {
        RunLoop::main().post([weak, id, response = std::move(response)]() mutable {
            auto state = weak.lock();
            if (!state || !state->pending.contains(id))
                return;
            platform::AnswerHolds::pass(state->pending.at(id).url, [weak, id, response = std::move(response)] {
                auto state = weak.lock();
                if (!state)
                    return;
                if (Completion completion = state->take(id))
                    completion(response);
            });
        });
    });
}

HttpClient::~HttpClient()
{
    for (auto& [id, pending] : state_->pending)
        RunLoop::main().cancelTimer(pending.timeout);
    state_->pending.clear();
    state_->transfers.reset();  // aborts what still runs and joins the thread
}

HttpClient::RequestId HttpClient::send(HttpRequest request, Completion completion)
{
    MORAVI_ASSERT_MAIN_THREAD();
    if (!defaultHeaders_.empty()) {
        HttpHeaders headers = defaultHeaders_;
        for (const auto& [name, value] : request.headers.fields())
            headers.remove(name);
        for (const auto& [name, value] : request.headers.fields())
            headers.add(name, value);
        request.headers = std::move(headers);
    }

    if (!completion)
        completion = [](const HttpResponse&) {};  // an empty one would read as "answered"
    RequestId id = state_->nextId++;
    std::weak_ptr<State> weak = state_;
    if (auto unsendable = request.headers.firstUnsendableField()) {
        // Sent as it is, a line break in a value (a token, say) would add header lines of
        // the value's choosing. The request fails; the value itself is never logged.
        platform::logLine("http: not sent, the header field \"" + *unsendable + "\" holds a control character");
        HttpResponse refused;
        refused.url = request.url;
        refused.error = HttpErrorKind::Other;
        refused.errorMessage = "The header field \"" + *unsendable + "\" cannot be sent.";
        RunLoop::main().post([weak, completion = std::move(completion), refused = std::move(refused)] {
            if (!weak.expired())
                completion(refused);
        });
        return id;
    }
    RunLoop::TimerId timer = RunLoop::main().addTimer(request.timeout, [weak, id] {
        if (auto state = weak.lock())
            state->giveUp(id, HttpErrorKind::TimedOut, "The request timed out.", false);
    });
    state_->pending[id] = State::Pending{std::move(completion), timer, request.url};
    double safetyLimit = request.timeout + safetyMargin;
    state_->transfers->start(id, std::move(request), safetyLimit);
    return id;
}

void HttpClient::cancel(RequestId id)
{
    MORAVI_ASSERT_MAIN_THREAD();
    state_->giveUp(id, HttpErrorKind::Cancelled, "cancelled", true);
}

void HttpClient::cancelAll()
{
    std::vector<RequestId> ids;
    for (const auto& entry : state_->pending)
        ids.push_back(entry.first);
    for (RequestId id : ids)
        cancel(id);
}

std::size_t HttpClient::runningCount() const
{
    return state_->pending.size();
}

bool HttpClient::isRunning(RequestId id) const
{
    return state_->pending.count(id) != 0;
}
