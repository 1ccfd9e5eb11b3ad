/*
 * Builds the single question shown at the window from two queues. Pending hand-overs to outside
 * apps always come first. Dialled calls beyond callsSeen_ are shown one at a time, and only while
 * no hand-over waits. current only reads. answer acts on whichever question current would show at
 * that moment, so it matches what current showed only if neither queue changed in between.
 */
#include "platform/host/OutsidePrompts.h"

#include "platform/foundation/Json.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/Telephone.h"

namespace platform {

namespace {

// One line for each of the request's fields, texts as they are, other values as JSON.
std::vector<std::string> describeRequest(const Json& request)
{
    std::vector<std::string> lines;
    // A request that is not an object gives one line of its JSON, and a null request gives no
    // lines.
    if (!request.is_object()) {
        if (!request.is_null())
            lines.push_back(request.dump());
        return lines;
    }
    for (const auto& [key, value] : request.items())
        lines.push_back(key + ": " + (value.is_string() ? value.get<std::string>() : value.dump()));
    return lines;
}

HandOverAnswer answerFor(PromptButton button)
{
    switch (button) {
    case PromptButton::Ok: return HandOverAnswer::Ok;
    case PromptButton::Cancel: return HandOverAnswer::Cancel;
    case PromptButton::Fail: break;
    }
    return HandOverAnswer::Fail;
}

}  // namespace

std::string buttonTitle(PromptButton button)
{
    switch (button) {
    case PromptButton::Ok: return "ok";
    case PromptButton::Cancel: return "cancel";
    case PromptButton::Fail: break;
    }
    return "fail";
}

// Starting at the current count means calls dialled before construction are never shown.
OutsidePrompts::OutsidePrompts() : callsSeen_(Telephone::calls().size()) {}

std::optional<OutsidePrompt> OutsidePrompts::current() const
{
    auto waiting = OutsideApps::pending();
    if (!waiting.empty()) {
        const HandOver& first = waiting.front();
        return OutsidePrompt{OutsideApps::nameOf(first.app) + ": " + first.kind, describeRequest(first.request),
            {PromptButton::Ok, PromptButton::Cancel, PromptButton::Fail}};
    }
    const auto& calls = Telephone::calls();
    // calls[callsSeen_] is the oldest call not yet answered, and its prompt offers only Ok.
    if (callsSeen_ < calls.size())
        return OutsidePrompt{"phone: dial", {"number: " + calls[callsSeen_]}, {PromptButton::Ok}};
    return std::nullopt;
}

void OutsidePrompts::answer(PromptButton button)
{
    // This uses the same priority as current: whenever a hand-over waits, the button goes to it.
    if (!OutsideApps::pending().empty()) {
        OutsideApps::answer(answerFor(button));
        return;
    }
    // Any button marks the call as seen. With nothing waiting, answering does nothing.
    if (callsSeen_ < Telephone::calls().size())
        ++callsSeen_;
}

}  // namespace platform
