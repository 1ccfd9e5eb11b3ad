#include "platform/services/UrlQuery.h"

#include <cctype>
#include <curl/curl.h>

namespace platform {

std::string percentEscape(const std::string& text)
{
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    // A failed escape gives empty text.
    if (!escaped)
        return {};
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

std::optional<std::string> percentUnescape(const std::string& text)
{
    // curl decodes a broken escape literally; the call-backs we make never hold one.
    for (std::size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 1)) {
        // Every '%' must be followed by two hex digits: "%4" at the end or "%zz" anywhere fails
        // the whole text.
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return std::nullopt;
    }
    int length = 0;
    char* plain = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
    if (!plain)
        return std::nullopt;
    // Uses curl's length, so a decoded %00 stays inside the string.
    std::string result(plain, static_cast<std::size_t>(length));
    curl_free(plain);
    return result;
}

std::optional<std::string> CallbackUrl::value(const std::string& name) const
{
    auto found = query.find(name);
    // An absent name gives none, distinct from a present but empty value.
    if (found == query.end())
        return std::nullopt;
    return found->second;
}

std::string makeCallbackUrl(
    const std::string& scheme, const std::string& host, const std::vector<std::pair<std::string, std::string>>& query)
{
    std::string url = scheme + "://" + host;
    char separator = '?';
    for (const auto& [name, value] : query) {
        url += separator + percentEscape(name) + "=" + percentEscape(value);
        separator = '&';
    }
    return url;
}

std::optional<CallbackUrl> parseCallbackUrl(const std::string& url)
{
    auto schemeEnd = url.find("://");
    // Needs a non-empty scheme; the host is everything up to '?', slashes included.
    if (schemeEnd == std::string::npos || schemeEnd == 0)
        return std::nullopt;
    CallbackUrl parsed;
    parsed.scheme = url.substr(0, schemeEnd);
    std::string rest = url.substr(schemeEnd + 3);
    auto queryStart = rest.find('?');
    parsed.host = rest.substr(0, queryStart);
    if (queryStart == std::string::npos)
        return parsed;
    std::string query = rest.substr(queryStart + 1);
    std::size_t start = 0;
    // The <= allows one last pass after a trailing '&'; the empty pair it yields, like one from
    // "&&", is skipped.
    while (start <= query.size()) {
        auto end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        std::string pair = query.substr(start, end - start);
        if (!pair.empty()) {
            auto equals = pair.find('=');
            auto name = percentUnescape(pair.substr(0, equals));
            // A pair without '=' gets an empty value, a repeated name keeps its last value, and
            // one bad escape rejects the whole URL.
            auto value = percentUnescape(equals == std::string::npos ? "" : pair.substr(equals + 1));
            if (!name || !value)
                return std::nullopt;
            parsed.query[*name] = *value;
        }
        start = end + 1;
    }
    return parsed;
}

}  // namespace platform
