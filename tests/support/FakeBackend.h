#pragma once
// The tests' back-end: the demo server on a free loopback port inside the test process.
// It answers from the sample data unless the test scripted an answer for the path (a
// status, an empty body with or without a token header, a delay past the client's
// time-out, malformed JSON, a JSON null, plain text), and it keeps every request as
// received so that the test can read back what the application sent.
#include "demo/DemoServer.h"
#include "platform/foundation/Json.h"
#include "platform/net/HttpHeaders.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct ReceivedRequest {
    std::string method;
    std::string target;                        // as on the wire, percent escapes kept
    std::string path;                          // decoded, without the query ("/api/v1/user/prizes")
    std::string apiPath;                       // below "/api/v1/" ("user/prizes"); empty for other resources
    std::map<std::string, std::string> query;  // decoded
    HttpHeaders headers;                       // names compared without regard to case
    std::string body;                          // as received
    std::optional<Json> parameters;            // the body's JSON parameters, when it has any
    std::string parametersError;               // why the body could not be read, else empty

    std::optional<std::string> header(const std::string& name) const;
};

class FakeBackend {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::map<std::string, std::string> headers;
        double delay = 0;  // real seconds before answering; cut short when the backend stops

        static Reply json(const Json& body, int status = 200);
        static Reply message(const std::string& text);  // {"message": text}
        static Reply withStatus(int status);            // that status, empty body
        static Reply empty();                           // 200, empty body, no token header
        static Reply token(const std::string& token);   // 200, empty body, "X-AUTH-TOKEN"
        static Reply malformedJson();
        static Reply jsonNull();
        static Reply text(const std::string& text);
        static Reply timeout();                                          // answers only after the client gave up
        static Reply redirect(int status, const std::string& location);  // empty body, "Location"
    };

    FakeBackend();  // listening, with the sample data
    ~FakeBackend();
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    std::string address() const;     // "127.0.0.1:PORT": the application's server address
    std::string baseURL() const;     // "http://127.0.0.1:PORT"
    std::string apiBaseURL() const;  // "http://127.0.0.1:PORT/api/v1/"

    // `key` is a path below "/api/v1/" ("login"), or one with its decoded query
    // ("user/prizes?page=1&page.size=100&search_EQ_status=0"), or an absolute path of
    // another resource ("/license.html"). A key with a query is looked up first.
    void script(const std::string& key, Reply reply);      // every matching request
    void scriptOnce(const std::string& key, Reply reply);  // the next one, before `script`
    void unscript(const std::string& key);

    std::vector<ReceivedRequest> requests() const;
    std::vector<ReceivedRequest> requestsTo(const std::string& apiPath) const;
    std::optional<ReceivedRequest> lastRequestTo(const std::string& apiPath) const;
    void clearRequests();
    // Waits (in real time, at most `seconds`) until `count` requests to `apiPath` have
    // arrived: a test whose clock is its own lets a time-out fire only once the requests it
    // counts are on the server, whatever the machine's load.
    bool waitForRequestsTo(const std::string& apiPath, std::size_t count, double seconds = 5);

    // The sample data's state (tickets, users) behind the unscripted answers.
    demo::DemoApi& demo() { return server_.api(); }

private:
    bool intercept(const httplib::Request& request, httplib::Response& response);
    std::optional<Reply> scriptedReply(const ReceivedRequest& request);
    void answer(const Reply& reply, httplib::Response& response);

    demo::DemoServer server_;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    std::condition_variable arrived_;
    bool stopped_ = false;
    std::vector<ReceivedRequest> requests_;
    std::map<std::string, Reply> scripts_;
    std::map<std::string, std::deque<Reply>> onceScripts_;
};
