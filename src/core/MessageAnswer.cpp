#include "src/core/MessageAnswer.h"

#include "platform/foundation/Json.h"

MessageAnswer MessageAnswer::of(bool success, const ServiceAnswer& answer)
{
    if (!success)
        return {Outcome::Unreadable, {}};
    switch (answer.kind()) {
    case ServiceAnswer::Kind::HeaderFields: return {Outcome::Done, {}};
    case ServiceAnswer::Kind::Body: break;
    case ServiceAnswer::Kind::Nil:
    case ServiceAnswer::Kind::Error: return {Outcome::Unreadable, {}};
    }
    const Json& body = answer.value();
    if (!body.is_object())
        return {Outcome::Unreadable, {}};
    // Absent, the server had nothing to object; JSON null says neither yes nor no.
    if (!body.contains("message"))
        return {Outcome::Done, {}};
    const Json& message = body.at("message");
    if (!message.is_string())
        return {Outcome::Unreadable, {}};
    const auto& text = message.get_ref<const std::string&>();
    return text.empty() ? MessageAnswer{Outcome::Done, {}} : MessageAnswer{Outcome::Refused, text};
}
