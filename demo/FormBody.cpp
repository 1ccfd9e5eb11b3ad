#include "demo/FormBody.h"

#include <httplib.h>

namespace demo {

BodyParameters decodeBodyParameters(const std::string& body)
{
    BodyParameters result;
    if (body.empty())
        return result;
    std::size_t equals = body.find('=');
    std::string escaped = equals == std::string::npos ? body : body.substr(equals + 1);
    std::string text = httplib::detail::decode_url(escaped, true);
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded())
        result.error = "the body's value is not JSON text";
    else
        result.value = std::move(parsed);
    return result;
}

}  // namespace demo
