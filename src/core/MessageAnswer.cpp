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
    if (!answer.value().is_object())
        return {Outcome::Unreadable, {}};
    const Json& message = answer.objectForKey("message");
    if (message.is_null())
        return {Outcome::Done, {}};
    if (!message.is_string())
        return {Outcome::Unreadable, {}};
    const auto& text = message.get_ref<const std::string&>();
    return text.empty() ? MessageAnswer{Outcome::Done, {}} : MessageAnswer{Outcome::Refused, text};
}
