#include "platform/net/RedirectOrigin.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace platform {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::optional<std::string> lowerCasePart(CURLU* url, CURLUPart part, unsigned flags = 0)
{
    char* text = nullptr;
    // A failed read or null text yields none, and none makes the whole check false.
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text)
        return std::nullopt;
    std::string value(text);
    curl_free(text);
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value;
}

// "scheme://host:port", the scheme's own port written out.
std::optional<std::string> originOf(CURLU* url)
{
    auto scheme = lowerCasePart(url, CURLUPART_SCHEME);
    auto host = lowerCasePart(url, CURLUPART_HOST);
    auto port = lowerCasePart(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port)
        return std::nullopt;
    return *scheme + "://" + *host + ":" + *port;
}

}  // namespace

bool redirectStaysInOrigin(const std::string& from, const std::string& location)
{
    UrlHandle base(curl_url());
    if (!base || curl_url_set(base.get(), CURLUPART_URL, from.c_str(), 0) != CURLUE_OK)
        return false;
    // The target starts as a copy of the base, so setting a relative Location on it resolves
    // against `from`.
    UrlHandle target(curl_url_dup(base.get()));
    // As libcurl itself sets a followed Location on the address it answers.
    if (!target ||
        curl_url_set(target.get(), CURLUPART_URL, location.c_str(), CURLU_URLENCODE | CURLU_ALLOW_SPACE) != CURLUE_OK)
        return false;
    auto origin = originOf(base.get());
    // If the target's origin cannot be read, it is none, and none never equals the base's origin.
    return origin && origin == originOf(target.get());
}

}  // namespace platform
