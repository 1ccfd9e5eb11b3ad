#include "demo/FormBody.h"

#include "platform/foundation/URLEscaping.h"

#include <algorithm>

namespace demo {

BodyParameters decodeBodyParameters(const std::string& body)
{
    BodyParameters result;
    if (body.empty())
        return result;
    std::size_t equals = body.find('=');
    std::string escaped = equals == std::string::npos ? body : body.substr(equals + 1);
    std::replace(escaped.begin(), escaped.end(), '+', ' ');  // a form writes a space as "+"
    std::optional<std::string> text = platform::replacingPercentEscapes(escaped);
    if (!text) {
        result.error = "the body's value is not percent-escaped UTF-8 text";
        return result;
    }
    Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_discarded())
        result.error = "the body's value is not JSON text";
    else
        result.value = std::move(parsed);
    return result;
}

}  // namespace demo
