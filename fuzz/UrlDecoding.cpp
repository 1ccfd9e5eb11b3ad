// Fuzz harness: percent escapes and query strings, both ways. Decoding takes any text
// (addresses and links from the server, the web pages' queries, the outside apps'
// call-backs); escaping any UTF-8 text must decode back to the same text, and its result
// may hold only what a URL allows.
#include "fuzz/FuzzCheck.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/services/UrlQuery.h"
#include "src/core/Utilities.h"
#include "src/ui/NSString+Additions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool onlyUrlCharacters(std::string_view escaped)
{
    for (char ch : escaped) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 || c <= 0x20 || std::string_view("\"<>[\\]^`{|}").find(ch) != std::string_view::npos)
            return false;
    }
    return true;
}

void checkEscapesRoundTrip(const std::string& text)
{
    const std::string whole = platform::addingPercentEscapes(text);
    fuzzCheck(onlyUrlCharacters(whole), "the whole-URL escape left a character a URL may not hold");
    fuzzCheck(platform::replacingPercentEscapes(whole) == text, "the whole-URL escape does not decode back");

    const std::string component = NSStringAdditions::URLEncoding(text);
    fuzzCheck(onlyUrlCharacters(component), "the component escape left a character a URL may not hold");
    fuzzCheck(NSStringAdditions::URLDecoding(component) == text, "the component escape does not decode back");
}

void checkQueryDictionary(std::string_view query)
{
    const Json dictionary = NSStringAdditions::queryDictionaryUsingEncoding(query);
    fuzzCheck(dictionary.is_object(), "a query did not read as a dictionary");
    for (const auto& [key, value] : dictionary.items()) {
        fuzzCheck(value.is_string(), "a query value is no text");
        fuzzCheck(platform::isValidUtf8(key) && platform::isValidUtf8(value.get<std::string>()),
            "a decoded query entry is not UTF-8");
    }
}

// The outside apps' call-backs carry any bytes as a query value.
void checkCallbackUrl(const std::string& text)
{
    (void)platform::parseCallbackUrl(text);
    const std::string url = platform::makeCallbackUrl("wx0123456789abcdef", "oauth", {{"code", text}, {"state", "1"}});
    const std::optional<platform::CallbackUrl> parsed = platform::parseCallbackUrl(url);
    fuzzCheck(parsed && parsed->host == "oauth" && parsed->value("code") == text,
        "a call-back URL does not read back its value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (platform::isValidUtf8(text))
        checkEscapesRoundTrip(text);
    (void)platform::replacingPercentEscapes(text);
    (void)NSStringAdditions::URLDecoding(text);
    checkQueryDictionary(text);
    checkCallbackUrl(text);
    for (const char* name : {"id", "code=", "", "&"}) {
        std::optional<std::string> value = Utilities::getParamValueFromUrl(text, name);
        fuzzCheck(!value || platform::isValidUtf8(*value), "a parameter's decoded value is not UTF-8");
    }
    return 0;
}
