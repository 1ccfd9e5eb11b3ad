/*
 * Reads JSON text into Json values and writes them back in the platform's layout. Reading checks
 * the nesting depth before parsing, then keeps only an object or an array. Writing first checks
 * the whole tree with writable. Then write walks it recursively, using writeString for keys and
 * texts and Json's own dump for the other scalars.
 */
#include "platform/foundation/NSJSONSerialization.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonNesting.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Recursively checks that every value can be written. Floats must be finite and texts and keys
// valid UTF-8. Bytes or a discarded value anywhere fail the whole tree, while null, booleans and
// integers always pass.
bool writable(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::number_float: return std::isfinite(value.get<double>());
    case Json::value_t::string: return platform::isValidUtf8(value.get_ref<const std::string&>());
    case Json::value_t::array:
        for (const auto& item : value)
            if (!writable(item))
                return false;
        return true;
    case Json::value_t::object:
        for (auto it = value.begin(); it != value.end(); ++it)
            if (!platform::isValidUtf8(it.key()) || !writable(it.value()))
                return false;
        return true;
    case Json::value_t::binary:
    case Json::value_t::discarded: return false;
    default: return true;
    }
}

void writeString(const std::string& text, std::string& out)
{
    out += '"';
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '/': out += "\\/"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

void write(const Json& value, bool pretty, int level, std::string& out)
{
    // Indentation is two spaces per level: at level 1 the members get four spaces and the closing
    // bracket two.
    const std::string inner = pretty ? std::string(static_cast<std::size_t>(level + 1) * 2, ' ') : "";
    const std::string outer = pretty ? std::string(static_cast<std::size_t>(level) * 2, ' ') : "";
    const char* newline = pretty ? "\n" : "";
    if (value.is_object() || value.is_array()) {
        bool object = value.is_object();
        out += object ? '{' : '[';
        out += newline;
        if (value.empty())
            out += newline;
        std::size_t i = 0;
        for (auto it = value.begin(); it != value.end(); ++it, ++i) {
            out += inner;
            if (object) {
                writeString(it.key(), out);
                out += pretty ? " : " : ":";
            }
            write(it.value(), pretty, level + 1, out);
            // The comma goes after every member but the last, before the newline.
            if (i + 1 < value.size())
                out += ',';
            out += newline;
        }
        out += outer;
        out += object ? '}' : ']';
    } else if (value.is_string()) {
        writeString(value.get_ref<const std::string&>(), out);
    } else if (value.is_number_float() && value.get<double>() == std::trunc(value.get<double>()) &&
        std::fabs(value.get<double>()) < 1e15) {
        // Only whole floats smaller than 1e15 in size take this path, so -3.0 is written -3. 1e15
        // itself and 2.5 go to dump.
        out += std::to_string(static_cast<long long>(value.get<double>()));  // 2.0 is written 2
    } else {
        out += value.dump();  // other numbers in their shortest exact form; true, false, null
    }
}

}  // namespace

std::optional<Json> NSJSONSerialization::JSONObjectWithString(std::string_view text)
{
    // No UTF-8 pass of its own: the parser refuses ill-formed UTF-8 in strings (overlong
    // forms, surrogates, cut sequences) and any byte past ASCII outside them.
    if (!platform::jsonNestingWithin(text, platform::maxJsonNesting))
        return std::nullopt;
    // With exceptions off, a parse error yields a discarded value instead of throwing.
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/false);
    // A bare scalar such as 42 parses fine but is refused here.
    if (value.is_discarded() || !(value.is_object() || value.is_array()))
        return std::nullopt;
    return value;
}

std::optional<Json> NSJSONSerialization::JSONObjectWithData(const NSData& data)
{
    // Views the bytes as text without copying them.
    return JSONObjectWithString(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

bool NSJSONSerialization::isValidJSONObject(const Json& value)
{
    return (value.is_object() || value.is_array()) && writable(value);
}

std::optional<std::string> NSJSONSerialization::stringWithJSONObject(const Json& value, bool prettyPrinted)
{
    if (!isValidJSONObject(value))
        return std::nullopt;
    std::string out;
    write(value, prettyPrinted, 0, out);
    return out;
}

std::optional<NSData> NSJSONSerialization::dataWithJSONObject(const Json& value, bool prettyPrinted)
{
    auto text = stringWithJSONObject(value, prettyPrinted);
    if (!text)
        return std::nullopt;
    return platform::dataFromString(*text);
}
