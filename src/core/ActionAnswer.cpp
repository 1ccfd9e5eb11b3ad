/*
 * Sorts a successful action answer into accepted, refused or unreadable by the shape of its body
 * and its "message" field.
 */
#include "src/core/ActionAnswer.h"

#include "src/core/Records.h"

namespace ActionAnswer {

ActionOutcome outcomeOf(const ServiceAnswer& answer)
{
    using Kind = ActionOutcome::Kind;
    // Header fields stand for an empty body.
    if (answer.kind() == ServiceAnswer::Kind::HeaderFields)
        return {Kind::Accepted, {}};
    const Json& body = answer.value();
    if (answer.kind() != ServiceAnswer::Kind::Body || !body.is_object())
        return {Kind::Unreadable, {}};
    if (!body.contains("message"))
        return {Kind::Accepted, {}};
    const Json& message = Records::field(body, "message");
    if (!message.is_string())
        return {Kind::Unreadable, {}};
    const std::string& text = message.get_ref<const std::string&>();
    // An empty text objects to nothing, so it counts as yes.
    if (text.empty())
        return {Kind::Accepted, {}};
    return {Kind::Refused, text};
}

}  // namespace ActionAnswer
