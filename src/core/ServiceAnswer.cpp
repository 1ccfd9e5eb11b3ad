/*
 * Builds ServiceAnswer values through factories that set the kind and only the member that kind
 * uses. Dictionary reads never throw: a missing key gives a reference to one shared static null.
 */
#include "src/core/ServiceAnswer.h"

#include "platform/net/HttpHeaders.h"

namespace {
const Json& nullValue()
{
    // A function-local static, so the references handed out stay valid after the call returns.
    static const Json null;
    return null;
}
}  // namespace

ServiceAnswer ServiceAnswer::body(Json value)
{
    ServiceAnswer answer;
    answer.kind_ = Kind::Body;
    answer.value_ = std::move(value);
    return answer;
}

ServiceAnswer ServiceAnswer::headerFields(Json dictionary)
{
    ServiceAnswer answer;
    answer.kind_ = Kind::HeaderFields;
    answer.value_ = std::move(dictionary);
    return answer;
}

ServiceAnswer ServiceAnswer::error(NSError error)
{
    ServiceAnswer answer;
    answer.kind_ = Kind::Error;
    answer.error_ = std::move(error);
    return answer;
}

const Json& ServiceAnswer::objectForKey(std::string_view key) const
{
    if (!value_.is_object())
        return nullValue();
    // find on a const object neither inserts nor throws, unlike operator[] or at.
    auto found = value_.find(std::string(key));
    return found == value_.end() ? nullValue() : *found;
}

std::optional<std::string> ServiceAnswer::headerField(std::string_view name) const
{
    if (kind_ != Kind::HeaderFields || !value_.is_object())
        return std::nullopt;
    // A linear scan, since names match without regard to case; the first matching text wins, and a
    // matching non-text value is passed over.
    for (const auto& [field, value] : value_.items())
        if (HttpHeaders::sameName(field, name) && value.is_string())
            return value.get<std::string>();
    return std::nullopt;
}
