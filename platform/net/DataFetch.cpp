/*
 * Blocking fetches on the calling thread: one transfer is built from the request and performed at
 * once, and a plain data fetch reduces its answer to the body or nothing.
 */
#include "platform/net/DataFetch.h"

#include "platform/net/CurlTransfer.h"

HttpResponse fetchSynchronously(const HttpRequest& request)
{
    // The request's timeout in seconds is libcurl's limit for the whole transfer.
    platform::CurlTransfer transfer(request, request.timeout);
    return transfer.finish(curl_easy_perform(transfer.easy()));
}

std::optional<NSData> dataWithContentsOfURL(const std::string& url, double timeout)
{
    HttpRequest request;
    request.url = url;
    request.timeout = timeout;
    request.redirects = HttpRedirects::AnyOrigin;  // it sends nothing but the address
    HttpResponse response = fetchSynchronously(request);
    // file:// answers carry no status.
    bool fileUrl = url.starts_with("file:");
    // An http answer of 404 with no error still yields nothing; a file: answer with status 0
    // yields its body.
    if (response.error != HttpErrorKind::None || (!fileUrl && !response.success()))
        return std::nullopt;
    return std::move(response.body);
}
