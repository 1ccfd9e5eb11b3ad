#pragma once
// One HTTP exchange: what is sent and what comes back (or why nothing did).
#include "platform/foundation/NSData.h"
#include "platform/net/HttpHeaders.h"

#include <cstddef>
#include <string>

// Where a request follows its answer's redirects. Every field of the request goes along
// (libcurl sends them all, a token among them) and a 307 or 308 sends a POST's body again,
// so a request that carries anything secret stays with the origin it was sent to.
enum class HttpRedirects {
    SameOrigin,  // only to the same scheme, host and port; a redirect elsewhere fails the request
    AnyOrigin,   // anywhere over HTTP(S): for requests that carry nothing of the user's
};

struct HttpRequest {
    std::string method = "GET";  // "GET", "POST"; others are sent as given
    std::string url;
    // Sent in order; an empty value is sent as an empty field ("X-AUTH-TOKEN:").
    HttpHeaders headers;
    NSData body;
    // Seconds until the request is given up with HttpErrorKind::TimedOut, measured by
    // the main run loop's clock.
    double timeout = 60;
    // The most bytes of answer body taken, after any content encoding is undone; 0 takes
    // any size. A longer answer, or one whose Content-Length says so, is stopped and fails
    // with HttpErrorKind::Other.
    std::size_t maxBodyBytes = 0;
    HttpRedirects redirects = HttpRedirects::SameOrigin;
};

enum class HttpErrorKind {
    None,
    Offline,    // the host could not be resolved or connected to
    TimedOut,   // no full answer within the request's time-out
    Cancelled,  // cancelled by the caller
    Other,      // anything else: a broken connection, a malformed answer ...
};

const char* httpErrorKindName(HttpErrorKind kind);

struct HttpResponse {
    int status = 0;  // 0 when no answer came
    HttpHeaders headers;
    NSData body;
    HttpErrorKind error = HttpErrorKind::None;
    std::string errorMessage;
    std::string url;  // where the answer came from, after redirects

    // A 2xx status and no error.
    bool success() const { return error == HttpErrorKind::None && status >= 200 && status <= 299; }
    std::string bodyText() const { return platform::stringFromData(body); }
};
