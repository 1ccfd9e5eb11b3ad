/*
 * Keeps header fields in insertion order in a vector and compares names without regard to case
 * through sameName, which every lookup, replacement and removal uses. add allows repeated names
 * and set collapses them. toJson merges repeats into one entry, and firstUnsendableField screens
 * names and values before a request goes out.
 */
#include "platform/net/HttpHeaders.h"

#include "platform/foundation/Json.h"

#include <algorithm>
#include <cctype>

HttpHeaders::HttpHeaders(std::initializer_list<Field> fields)
{
    for (const auto& field : fields)
        add(field.first, field.second);
}

bool HttpHeaders::sameName(std::string_view a, std::string_view b)
{
    // The four-iterator std::equal also returns false when the lengths differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

void HttpHeaders::set(const std::string& name, const std::string& value)
{
    // The first match keeps its place but takes the new spelling, and later matches are removed.
    // For example, [("X-Id","1"), ("Accept","a"), ("x-id","2")] after set("X-ID","3") becomes
    // [("X-ID","3"), ("Accept","a")].
    auto first = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return sameName(f.first, name); });
    if (first == fields_.end()) {
        fields_.emplace_back(name, value);
        return;
    }
    *first = Field{name, value};
    fields_.erase(std::remove_if(first + 1, fields_.end(), [&](const Field& f) { return sameName(f.first, name); }),
        fields_.end());
}

void HttpHeaders::add(std::string name, std::string value)
{
    // Nothing checks for an existing field of that name, so repeats are kept as they come.
    fields_.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::remove(std::string_view name)
{
    // Removes every spelling of the name, and does nothing when none is present.
    std::erase_if(fields_, [&](const Field& f) { return sameName(f.first, name); });
}

std::optional<std::string> HttpHeaders::get(std::string_view name) const
{
    for (const auto& field : fields_)
        if (sameName(field.first, name))
            return field.second;
    return std::nullopt;
}

Json HttpHeaders::toJson() const
{
    Json dictionary = Json::object();
    std::vector<std::string> spellings;  // the first spelling of each name seen
    // For example, "Set-Cookie: a" followed by "set-cookie: b" yields "Set-Cookie": "a, b".
    for (const auto& [name, value] : fields_) {
        auto known = std::find_if(
            spellings.begin(), spellings.end(), [&name = name](const std::string& s) { return sameName(s, name); });
        if (known == spellings.end()) {
            spellings.push_back(name);
            dictionary[name] = value;
        } else {
            dictionary[*known] = dictionary[*known].get<std::string>() + ", " + value;
        }
    }
    return dictionary;
}

namespace {
bool isControlCharacter(unsigned char c)
{
    // Tab is the only C0 control allowed, and DEL counts as a control.
    return (c < 0x20 && c != '\t') || c == 0x7F;
}
}  // namespace

bool HttpHeaders::isSendableValue(std::string_view value)
{
    return std::none_of(value.begin(), value.end(), [](unsigned char c) { return isControlCharacter(c); });
}

std::optional<std::string> HttpHeaders::firstUnsendableField() const
{
    auto badNameCharacter = [](unsigned char c) {
        // Names also refuse tab and space, along with the HTTP separator characters.
        return isControlCharacter(c) || c == '\t' || c == ' ' || c == ':' || c == '"' || c == '(' || c == ')' ||
            c == ',' || c == '/' || c == ';' || c == '<' || c == '=' || c == '>' || c == '?' || c == '@' || c == '[' ||
            c == '\\' || c == ']' || c == '{' || c == '}';
    };
    for (const auto& [name, value] : fields_) {
        // The name is returned even when only the value is bad, so the caller can report the field
        // without the value.
        if (name.empty() || std::any_of(name.begin(), name.end(), badNameCharacter) || !isSendableValue(value))
            return name;
    }
    return std::nullopt;
}
