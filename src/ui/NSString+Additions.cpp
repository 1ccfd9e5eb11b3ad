/*
 * Text helpers built on the platform's trimming, percent-escaping, regex, UUID and date calls,
 * with no state kept between calls. Three private helpers do the shared work: split cuts at one
 * character, replaceAll substitutes literally, and now formats the current date. The query,
 * version and URL functions build on split and replaceAll. formatJSON is a single scan that tracks
 * whether it is inside a string and how deeply it is nested.
 */
#include "src/ui/NSString+Additions.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSDateFormatter.h"
#include "platform/foundation/NSUUID.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/URLEscaping.h"

#include <cstdlib>
#include <vector>

namespace NSStringAdditions {

namespace {

// Keeps empty pieces and always returns at least one, so "a=" gives "a" and "" and the empty text
// gives one empty piece; callers may index the first element unchecked.
std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
    // Each search resumes after the inserted text, so a replacement containing the searched text
    // is not rescanned: replacing a backslash by two doubles each backslash once.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The leading integer of a text, as the platform's intValue reads it (0 when none).
int intValue(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::string now(const char* pattern)
{
    return NSDateFormatter(pattern).stringFromDate(NSDate::date());
}

}  // namespace

std::string generateGuid()
{
    return platform::newUUIDString();
}

bool isWhitespaceAndNewlines(std::string_view text)
{
    return platform::trimWhitespaceAndNewlines(text).empty();
}

bool isEmptyOrWhitespace(std::string_view text)
{
    return text.empty() || platform::trimWhitespace(text).empty();
}

Json queryDictionaryUsingEncoding(std::string_view text)
{
    Json result = Json::object();
    std::size_t at = 0;
    while (at < text.size()) {
        // Runs of separators are skipped before each piece, so "a=1&&;b=2" gives two pieces and a
        // trailing "&" adds no empty piece.
        at = text.find_first_not_of("&;", at);
        if (at == std::string_view::npos)
            break;
        std::size_t end = text.find_first_of("&;", at);
        const std::string_view piece =
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? text.size() : end;

        const auto parts = split(piece, '=');
        // "flag" and "a=b=c" add nothing, while "a=" gives key a with an empty value.
        if (parts.size() != 2)
            continue;
        auto key = platform::replacingPercentEscapes(parts[0]);
        auto value = platform::replacingPercentEscapes(parts[1]);
        if (!key || !value)
            continue;  // not decodable: no entry rather than a missing key or value
        result[*key] = *value;
    }
    return result;
}

std::string stringByAddingQueryDictionary(std::string_view text, const Json& dictionary)
{
    std::string pairs;
    if (dictionary.is_object()) {
        for (const auto& [key, item] : dictionary.items()) {
            std::string value = item.is_string() ? item.get<std::string>() : item.dump();
            // "a b=c" becomes "a%20b%3Dc".
            value = replaceAll(replaceAll(replaceAll(value, "?", "%3F"), "=", "%3D"), " ", "%20");
            if (!pairs.empty())
                pairs += "&";
            pairs += key + "=" + value;
        }
    }
    std::string result(text);
    result += (text.find('?') == std::string_view::npos ? "?" : "&") + pairs;
    return result;
}

int versionStringCompare(std::string_view text, std::string_view other)
{
    const auto a = split(text, 'a');
    const auto b = split(other, 'a');
    // Plain text order, so "1.10" sorts before "1.9".
    if (const int order = a[0].compare(b[0]); order != 0)
        return order < 0 ? -1 : 1;
    // With equal first parts, "1.2" against "1.2a3" returns 1: the text without an "a" counts as
    // later.
    if (a.size() != b.size())
        return a.size() < b.size() ? 1 : -1;
    if (a.size() == 1)
        return 0;
    // Only the leading integers of the second parts count, so "1.2a10" against "1.2a9" gives 1.
    const int x = intValue(a[1]);
    const int y = intValue(b[1]);
    return x < y ? -1 : (x > y ? 1 : 0);
}

std::optional<std::string> replacedWhiteSpacsByString(
    std::string_view text, const std::optional<std::string>& replacement)
{
    if (!replacement)
        return std::nullopt;
    // The replacement is literal text, not a template.
    const std::string literal = replaceAll(replaceAll(*replacement, "\\", "\\\\"), "$", "\\$");
    return platform::replaceRegex(text, "\\s+", literal);
}

std::string trim(std::string_view text)
{
    return platform::trimWhitespaceAndNewlines(text);
}

std::string formatJSON(std::string_view text)
{
    std::string out;
    bool inString = false;
    int level = 0;
    auto newline = [&](int indent) {
        out += '\n';
        for (int i = 0; i < indent; ++i)
            out += "    ";
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            out += c;
            if (i != 0 && text[i - 1] != '\\')
                inString = !inString;
            continue;
        }
        if (inString) {
            out += c;
            continue;
        }
        switch (c) {
        case '\t':
        case '\n':
        case ' ': break;
        case ',':
            out += c;
            newline(level);
            break;
        case '{':
        case '[':
            out += c;
            ++level;
            newline(level);
            break;
        case '}':
        case ']':
            // The level drops before the line break, so the closing bracket lines up with the line
            // that opened the block: "{"a":1}" becomes "{", an indented "a":1, then "}".
            --level;
            newline(level);
            out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

bool eq(std::string_view text, std::string_view other)
{
    return text == other;
}

std::string bytesToAvaiUnit(std::int64_t bytes)
{
    constexpr double KB = 1024.0;
    // Each unit starts at 1024 of the one below: 1536 gives 1.5KB, 1048576 gives 1.00MB, and
    // negative counts stay in bytes.
    if (bytes < 1024)
        return stringWithFormat("%lldB", bytes);
    if (bytes < 1024 * 1024)
        return stringWithFormat("%.1fKB", double(bytes) / KB);
    if (bytes < 1024LL * 1024 * 1024)
        return stringWithFormat("%.2fMB", double(bytes) / (KB * KB));
    return stringWithFormat("%.3fGB", double(bytes) / (KB * KB * KB));
}

std::string getFormatTimeString()
{
    return now("yyyy'-'MM'-'dd HH:mm:ss");
}

std::string getFormatDateString()
{
    return now("yyyy'-'MM'-'dd");
}

std::string getFormatTimeStampString()
{
    return stringWithFormat("%f", NSDate::date().timeIntervalSince1970());
}

std::string URLEncoding(std::string_view text)
{
    return platform::addingPercentEscapes(text, "!*'();:@&=+$,/?%#[]");
}

std::optional<std::string> URLDecoding(std::string_view text)
{
    // Plus signs become blanks before decoding, so an encoded "%2B" still comes out as a plus
    // sign.
    return platform::replacingPercentEscapes(replaceAll(std::string(text), "+", " "));
}

}  // namespace NSStringAdditions
