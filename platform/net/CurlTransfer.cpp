#include "platform/net/CurlTransfer.h"

#include "platform/net/RedirectOrigin.h"

#include <mutex>
#include <string>

namespace platform {

void ensureCurlReady()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpErrorKind errorKindFor(CURLcode result)
{
    switch (result) {
    case CURLE_OK: return HttpErrorKind::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT: return HttpErrorKind::Offline;
    case CURLE_OPERATION_TIMEDOUT: return HttpErrorKind::TimedOut;
    default: return HttpErrorKind::Other;
    }
}

namespace {
std::string trimmed(std::string_view text)
{
    const char* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    auto last = text.find_last_not_of(space);
    return std::string(text.substr(first, last - first + 1));
}

curl_slist* headerListFor(const HttpRequest& request)
{
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers.fields()) {
        // "Name:" would only drop libcurl's own field of that name; "Name;" sends it empty.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    // libcurl would add a form content type to every POST, and "Expect: 100-continue"
    // to large bodies; the caller's fields are all we send.
    if (!request.headers.contains("Content-Type"))
        list = curl_slist_append(list, "Content-Type:");
    if (!request.headers.contains("Expect"))
        list = curl_slist_append(list, "Expect:");
    return list;
}
}  // namespace

CurlTransfer::CurlTransfer(HttpRequest request, double safetyLimit, CURL* reused)
    : easy_(reused ? reused : (ensureCurlReady(), curl_easy_init())),
      body_(std::move(request.body)),
      maxBodyBytes_(request.maxBodyBytes),
      redirects_(request.redirects)
{
    response_.url = std::move(request.url);
    headerList_ = headerListFor(request);

    curl_easy_setopt(easy_, CURLOPT_URL, response_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");  // never on to ftp: or the like
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");   // as a phone asks; decoded here
    curl_easy_setopt(easy_, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(safetyLimit * 1000));
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    // libcurl refuses an answer whose Content-Length passes the limit before its body;
    // onBody stops one that goes on past it without saying.
    if (maxBodyBytes_)
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));

    if (request.method == "GET") {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    } else {
        if (request.method != "POST")
            curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.empty() ? "" : reinterpret_cast<const char*>(body_.data()));
    }
}

CurlTransfer::~CurlTransfer()
{
    if (easy_)
        curl_easy_cleanup(easy_);
    curl_slist_free_all(headerList_);
}

CURL* CurlTransfer::release()
{
    CURL* easy = easy_;
    easy_ = nullptr;
    curl_easy_reset(easy);  // it pointed into this transfer (fields, body, error buffer)
    return easy;
}

size_t CurlTransfer::onBody(char* data, size_t size, size_t count, void* self)
{
    auto& transfer = *static_cast<CurlTransfer*>(self);
    auto& body = transfer.response_.body;
    if (transfer.maxBodyBytes_ && size * count > transfer.maxBodyBytes_ - body.size()) {
        transfer.bodyTooLong_ = true;
        return 0;  // stops the transfer with CURLE_WRITE_ERROR
    }
    body.insert(body.end(), data, data + size * count);
    return size * count;
}

size_t CurlTransfer::onHeader(char* data, size_t size, size_t count, void* self)
{
    auto& transfer = *static_cast<CurlTransfer*>(self);
    auto& response = transfer.response_;
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // A new answer begins (after a redirect or an interim 1xx): forget the last one's fields.
        response.headers = HttpHeaders();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string name = trimmed(line.substr(0, colon));
        std::string value = trimmed(line.substr(colon + 1));
        if (!transfer.acceptsField(name, value))
            return 0;  // stops the transfer with CURLE_WRITE_ERROR; nothing more is sent
        response.headers.add(std::move(name), std::move(value));
    }
    return size * count;
}

bool CurlTransfer::acceptsField(std::string_view name, const std::string& value)
{
    if (redirects_ != HttpRedirects::SameOrigin || !HttpHeaders::sameName(name, "Location"))
        return true;
    // libcurl follows the Location of any 3xx answer; the answer's status and the address
    // it answers (the last one followed) are libcurl's own at this point.
    long status = 0;
    char* answering = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &answering);
    if (status < 300 || status > 399 || redirectStaysInOrigin(answering ? answering : "", value))
        return true;
    redirectRefused_ = true;
    return false;
}

HttpResponse CurlTransfer::finish(CURLcode result, const char* message)
{
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response_.status = static_cast<int>(status);
    char* effectiveUrl = nullptr;
    if (curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &effectiveUrl) == CURLE_OK && effectiveUrl)
        response_.url = effectiveUrl;
    response_.error = errorKindFor(result);
    if (redirectRefused_) {
        response_.error = HttpErrorKind::Other;
        response_.errorMessage = "the answer redirects to another origin, which this request does not follow";
    } else if (bodyTooLong_ || result == CURLE_FILESIZE_EXCEEDED) {
        response_.body = NSData();
        response_.errorMessage = "the answer passes the limit of " + std::to_string(maxBodyBytes_) + " bytes";
    } else if (result != CURLE_OK) {
        response_.errorMessage = message ? message : errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(result);
    }
    return std::move(response_);
}

}  // namespace platform
