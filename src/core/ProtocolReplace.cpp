/*
 * Substitutes a JSON dictionary's values into texts: replaceProtocol pastes each value over
 * "$key$", while replaceSql swaps each ":key" for a numbered "?N" and keeps the value in the bound
 * list.
 */
#include "src/core/ProtocolReplace.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonValues.h"

namespace {

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    // An empty pattern matches at every position, so the loop would never end.
    if (from.empty()) {
        return text;
    }
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Resuming after the inserted text keeps a replacement that contains the pattern from
        // being rescanned: "aa" with "a" to "ba" gives "baba".
        at += to.size();
    }
    return text;
}

std::string textOf(const Json& value)
{
    return value.is_string() ? value.get<std::string>() : platform::description(value);
}

}  // namespace

std::string ProtocolReplace::replaceProtocol(const std::string& text, const std::optional<Json>& map) const
{
    if (!map || !map->is_object()) {
        return text;
    }
    std::string result = text;
    for (const auto& [key, value] : map->items()) {
        if (key.empty()) {
            continue;
        }
        result = replaceAll(result, "$" + key + "$", textOf(value));
    }
    return result;
}

BoundSql ProtocolReplace::replaceSql(const std::string& sql, const std::optional<Json>& map) const
{
    BoundSql bound{sql, {}};
    if (!map || !map->is_object()) {
        return bound;
    }
    for (const auto& [key, value] : map->items()) {
        // A key missing from the statement takes no number, and the first bound key is ?1, so "id
        // = :id" with {"id": 5} gives "id = ?1 " and ["5"].
        if (key.empty() || bound.sql.find(":" + key) == std::string::npos) {
            continue;
        }
        bound.parameters.push_back(textOf(value));
        // A numbered parameter: every occurrence of the key binds the same value. The blank
        // after it keeps a digit that follows the placeholder out of the number.
        bound.sql = replaceAll(bound.sql, ":" + key, "?" + std::to_string(bound.parameters.size()) + " ");
    }
    return bound;
}
