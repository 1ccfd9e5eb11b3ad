#pragma once
// Header fields of a request or an answer: kept in order, names compared without
// regard to letter case (as HTTP compares them).
#include "platform/foundation/JsonFwd.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Field> fields);

    // Replaces every field of that name (any case) with one, kept at the first one's place.
    void set(const std::string& name, const std::string& value);
    // Adds a field, keeping others of the same name (an answer's repeated fields).
    void add(std::string name, std::string value);
    void remove(std::string_view name);

    // The first field of that name, in any letter case.
    std::optional<std::string> get(std::string_view name) const;
    bool contains(std::string_view name) const { return get(name).has_value(); }

    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }
    std::size_t size() const { return fields_.size(); }

    // A dictionary of the fields as received; a repeated name holds its values joined by
    // ", " under the name's first spelling.
    Json toJson() const;

    // The name of the first field that cannot be sent as it is: a name that is empty or
    // holds a separator or control character, or a value holding a control character
    // (a line break would end this field and start another one). None when all can.
    std::optional<std::string> firstUnsendableField() const;
    // Whether `value` can be sent as a field's value: no control character but the tab.
    // Bytes past ASCII are allowed (UTF-8 text goes as it is). A value that cannot be sent
    // fails every request it would go with, so a token is checked where it arrives.
    static bool isSendableValue(std::string_view value);

    static bool sameName(std::string_view a, std::string_view b);

private:
    std::vector<Field> fields_;
};
