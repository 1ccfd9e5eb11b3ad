// Utilities: value checks, text helpers, the digit scrambler and the JSON text writer.
#include "platform/foundation/Json.h"
#include "src/core/Utilities.h"

#include "platform/foundation/IcuText.h"
#include "platform/foundation/Regex.h"

#include <array>

namespace {

// The scrambler's tables: table n maps a digit to one letter. Whoever reads a scrambled
// text uses the same tables.
constexpr std::array<const char*, 10> kScrambleTables = {
    "QWERTYUIOP",
    "ASDFGHJKLZ",
    "XCVBNMQWER",
    "TYUIOPASDF",
    "GHJKLZXCVB",
    "NMPOIUYTRE",
    "WQLKJHGFDS",
    "AZXCVBNMLK",
    "JHGFDSAPOI",
    "UYTREWQMNB",
};

}  // namespace

bool Utilities::isValidDictionary(const Json& value)
{
    // True only for a JSON object with at least one member; {} and any non-object give false.
    return value.is_object() && !value.empty();
}

bool Utilities::isValidString(const Json& value)
{
    // True only for a JSON string that is not empty; a number or null is not a string here.
    return value.is_string() && !value.get_ref<const std::string&>().empty();
}

bool Utilities::returnURL(const std::string& text)
{
    return platform::regexMatchesWhole(text, "http+:[^\\s]*");
}

std::string Utilities::reverseString(const std::string& text)
{
    icu::UnicodeString units = platform::toUnicode(text);
    icu::UnicodeString reversed;
    // Walks the UTF-16 code units from last to first, so "abc" becomes "cba".
    for (int32_t i = units.length() - 1; i >= 0; --i) {
        reversed.append(units.charAt(i));
    }
    return platform::toUtf8(reversed);
}

std::optional<std::string> Utilities::setArrayData(const std::vector<int>& digits, std::int32_t random)
{
    // The random value picks the table and is also appended as the last character, so a reader can
    // find the table again; any value outside 0 to 9 gives none.
    if (random < 0 || random > 9) {
        return std::nullopt;
    }
    const char* table = kScrambleTables[static_cast<std::size_t>(random)];
    std::string scrambled;
    for (int digit : digits) {
        // One out-of-range digit rejects the whole input, not only that digit; an empty list gives
        // just the random digit's text, e.g. "3".
        if (digit < 0 || digit > 9) {
            return std::nullopt;
        }
        // Each digit indexes a letter of the chosen table: digits {1, 2} with random 3 give table
        // 3's letters at positions 1 and 2, then "3".
        scrambled += table[digit];
    }
    return scrambled + std::to_string(random);
}

std::optional<std::string> Utilities::jsonStringWithObject(const Json& object)
{
    if (object.is_string()) {
        return jsonStringWithString(object.get<std::string>());
    }
    if (object.is_object()) {
        return jsonStringWithDictionary(object);
    }
    if (object.is_array()) {
        return jsonStringWithArray(object);
    }
    // Numbers, booleans and null have no text here, and the array and dictionary writers drop such
    // elements.
    return std::nullopt;
}

std::string Utilities::jsonStringWithString(const std::string& text)
{
    std::string escaped;
    // Only newline and double quote are escaped; every other byte is copied unchanged.
    for (char c : text) {
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '"') {
            escaped += "\\\"";
        } else {
            escaped += c;
        }
    }
    return "\"" + escaped + "\"";
}

std::string Utilities::jsonStringWithArray(const Json& array)
{
    std::string text = "[";
    bool first = true;
    // Input that is not an array gives "[]".
    if (array.is_array()) {
        for (const auto& element : array) {
            if (auto value = jsonStringWithObject(element)) {
                // The comma goes before every kept element but the first, so ["a", 1, "b"] gives
                // ["a","b"].
                text += (first ? "" : ",") + *value;
                first = false;
            }
        }
    }
    return text + "]";
}

std::string Utilities::jsonStringWithDictionary(const Json& dictionary)
{
    std::string text = "{";
    bool first = true;
    if (dictionary.is_object()) {
        for (const auto& [key, element] : dictionary.items()) {
            if (auto value = jsonStringWithObject(element)) {
                // Keys are written without escaping, in the order items() yields them; members
                // without text are left out, as in the array writer.
                text += (first ? "\"" : ",\"") + key + "\":" + *value;
                first = false;
            }
        }
    }
    return text + "}";
}
