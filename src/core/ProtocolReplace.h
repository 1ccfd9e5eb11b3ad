#pragma once
// ProtocolReplace: fills named placeholders. In a text, "$key$" becomes the key's value.
// In SQL, ":key" becomes a numbered parameter bound to the key's value, so that no value
// can change the statement.
#include "platform/foundation/JsonFwd.h"

#include <optional>
#include <string>
#include <vector>

// SQL with "?N" parameters and the values they bind (N counts from 1).
struct BoundSql {
    std::string sql;
    std::vector<std::string> parameters;
};

class ProtocolReplace {
public:
    // Every "$key$" replaced by the key's value, key after key in the dictionary's order,
    // each over the text produced so far. No or an empty dictionary: the text unchanged.
    std::string replaceProtocol(const std::string& text, const std::optional<Json>& map) const;
    // Every ":key" replaced, key after key in the dictionary's order, by the parameter
    // that binds the key's value (a text as itself, anything else by its description).
    BoundSql replaceSql(const std::string& sql, const std::optional<Json>& map) const;
};
