#pragma once
// One libcurl easy transfer made from an HttpRequest, collecting its HttpResponse.
// Shared by the client's multi handle and the blocking fetch.
#include "platform/net/HttpRequest.h"

#include <curl/curl.h>

#include <string>
#include <string_view>

namespace platform {

// Initialises libcurl once per process (thread-safe).
void ensureCurlReady();

class CurlTransfer {
public:
    // `safetyLimit`: seconds after which libcurl itself gives up (real time). `reused`:
    // an easy handle released by an earlier transfer (its buffers are kept), or null.
    CurlTransfer(HttpRequest request, double safetyLimit, CURL* reused = nullptr);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* easy() const { return easy_; }
    // The answer once libcurl reports `result` for this transfer; `message` replaces
    // libcurl's own words for it.
    HttpResponse finish(CURLcode result, const char* message = nullptr);
    // The easy handle, reset for another transfer; the caller owns it from now on.
    CURL* release();

private:
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    // Whether an answer's field may stand: a same-origin request stops at a redirect's
    // Location that leads elsewhere, before libcurl follows it with the request's fields.
    bool acceptsField(std::string_view name, const std::string& value);

    CURL* easy_;
    curl_slist* headerList_ = nullptr;
    NSData body_;  // what is sent; libcurl reads it in place
    std::size_t maxBodyBytes_;
    bool bodyTooLong_ = false;
    HttpRedirects redirects_;
    bool redirectRefused_ = false;  // stopped at a Location leading to another origin
    HttpResponse response_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

HttpErrorKind errorKindFor(CURLcode result);

}  // namespace platform
