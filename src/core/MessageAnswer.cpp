#include "src/core/MessageAnswer.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonValues.h"

#include <optional>

namespace {

// The message's text under the reading; none when it says neither yes nor no.
std::optional<std::string> messageTextAsRead(const Json& message, MessageAnswer::NonTextMessage nonText)
{
    if (message.is_string())
        return message.get<std::string>();
    if (nonText == MessageAnswer::NonTextMessage::SaysNeither)
        return std::nullopt;
    if (message.is_null())
        return std::string();
    return message.is_number() ? platform::textValue(message) : std::nullopt;
}

}  // namespace

MessageAnswer MessageAnswer::of(bool success, const ServiceAnswer& answer, NonTextMessage nonText)
{
    if (!success)
        return {Outcome::Unreadable, {}};
    switch (answer.kind()) {
    case ServiceAnswer::Kind::HeaderFields:
        // The action rule takes an empty body for done; the shown reading reads the
        // header fields it stands for like a body.
        if (nonText == NonTextMessage::SaysNeither)
            return {Outcome::Done, {}};
        break;
    case ServiceAnswer::Kind::Body: break;
    case ServiceAnswer::Kind::Nil:
    case ServiceAnswer::Kind::Error: return {Outcome::Unreadable, {}};
    }
    const Json& body = answer.value();
    if (!body.is_object())
        return {Outcome::Unreadable, {}};
    // Absent, the server had nothing to object.
    if (!body.contains("message"))
        return {Outcome::Done, {}};
    std::optional<std::string> text = messageTextAsRead(body.at("message"), nonText);
    if (!text)
        return {Outcome::Unreadable, {}};
    return text->empty() ? MessageAnswer{Outcome::Done, {}} : MessageAnswer{Outcome::Refused, std::move(*text)};
}
