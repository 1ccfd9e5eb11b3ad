#pragma once
// Call-back URLs of the outside apps: "scheme://host?name=value&..." with the values
// percent-escaped, made and read back by the client libraries.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

std::string percentEscape(const std::string& text);
std::optional<std::string> percentUnescape(const std::string& text);

struct CallbackUrl {
    std::string scheme;                        // "wx0123456789abcdef"
    std::string host;                          // the part between "://" and "?" ("sendresp", "oauth")
    std::map<std::string, std::string> query;  // decoded names and values

    // The value for `name`, or none.
    std::optional<std::string> value(const std::string& name) const;
};

std::string makeCallbackUrl(
    const std::string& scheme, const std::string& host, const std::vector<std::pair<std::string, std::string>>& query);
// None when the text is not "scheme://..." or holds a broken escape.
std::optional<CallbackUrl> parseCallbackUrl(const std::string& url);

}  // namespace platform
