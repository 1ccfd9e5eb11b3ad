#include "demo/FormBody.h"

#include "platform/foundation/URLEscaping.h"

#include <algorithm>

namespace demo {
namespace {

// Whether arrays and objects of the JSON text `text` nest deeper than `limit`; brackets
// inside texts do not count.
bool nestsDeeperThan(const std::string& text, int limit)
{
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inText) {
            if (c == '\\')
                ++i;  // the escaped character, a quote maybe
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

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
    if (nestsDeeperThan(*text, kMaxBodyNesting)) {
        result.error = "the body's value nests deeper than " + std::to_string(kMaxBodyNesting) + " levels";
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
