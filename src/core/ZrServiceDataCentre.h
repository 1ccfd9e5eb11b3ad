#pragma once
// ZrServiceDataCentre: the application's one client of the back-end server.
//
// Screens do not call it: they send through their `request` (BaseViewController), other
// code through sendServiceRequest (src/core/ServiceRequest.h), which take the path and the
// overlay from the request catalogue and call kvFetchRequestByDict with the path below
// the API base, the parameters (JSON null for none), whether to cover the screen with the
// "加载中" overlay, the screen, the request code and an answer block. The request is an HTTP POST with a 15-second
// time-out; the parameters travel as pretty-printed JSON text, the single value of a
// form body. The answer block runs on the main run loop with:
//   success: (true, the decoded JSON object or array, or the header dictionary for an
//            empty body, or nil for a body that is no JSON, code, "")
//   failure: (false, the HTTP client's error, code, "连接服务器超时，请重试")
// The client itself shows no failure tip. An answer body longer than maxAnswerBytes is
// stopped as it arrives and fails like any other failed request.
//
// The server's address is the run's ServerSetting (set by the host at start), read for
// every request. Main thread only.
#include "src/core/ServiceAnswer.h"

#include "platform/foundation/JsonFwd.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpHeaders.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class UIViewController;

class ZrServiceDataCentre : public std::enable_shared_from_this<ZrServiceDataCentre> {
public:
    static constexpr double timeoutInterval = 15;
    static constexpr const char* loadingText = "加载中";
    static constexpr const char* failureMessage = "连接服务器超时，请重试";
    // 16 MB. A page of six products is about 5 kB and a page of a hundred tickets about
    // 45 kB, but a back-end that ignores the page size may send a list of ten thousand
    // products (8 MB), which the screens still show. Decoding and showing costs about six
    // times the answer's size in memory: 90 MB of answer held the home screen at 600 MB.
    static constexpr std::size_t maxAnswerBytes = 16 * 1024 * 1024;

    // The single client, made on the first call.
    static std::shared_ptr<ZrServiceDataCentre> sharedInstance();
    // Makes the single client when none exists yet; afterwards gives nullptr, so that no
    // second client can be made.
    static std::shared_ptr<ZrServiceDataCentre> alloc();
    // A copy is the receiver itself.
    std::shared_ptr<ZrServiceDataCentre> copy() { return shared_from_this(); }

    ZrServiceDataCentre(const ZrServiceDataCentre&) = delete;
    ZrServiceDataCentre& operator=(const ZrServiceDataCentre&) = delete;
    ~ZrServiceDataCentre();

    // The request manager, made on first access and kept for the life of the client.
    HttpClient& createHttpRequest();
    // Replaces the request manager (null: a new one on next access). The old one stops
    // its requests, answering none of them, and closes its connections.
    void setCreateHttpRequest(std::unique_ptr<HttpClient> client);

    // Sends one request and returns at once; the answer comes only through `block`.
    // `controller` may be null (then no overlay shows).
    void kvFetchRequestByDict(const std::string& path, const Json& parameters, bool showHUD,
        UIViewController* controller, int type, serviceAnswerBlock block);

    // Cancels every running request; each answers its block as a failure.
    void kvFetchRequestStop();

    // The pretty-printed JSON text of `object`; none for JSON null and for a value that
    // cannot be JSON (logged).
    std::optional<std::string> JSONStringWithObject(const Json& object) const;

    // "http://" + the server's address + "/api/v1/".
    static std::string apiBaseURL();
    // The API base followed by `path`, percent-escaped as a whole in UTF-8; the escapes
    // the path already holds (a value's delimiters, see RequestCatalogue::fillPath) stay.
    static std::string requestURL(const std::string& path);
    // "Accept-Language" and "User-Agent" of this device and bundle.
    static HttpHeaders clientHeaders();

private:
    ZrServiceDataCentre() = default;

    std::unique_ptr<HttpClient> httpClient_;
};
