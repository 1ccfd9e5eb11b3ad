// An action's answer read by the protocol's "message" rule: yes, the server's refusal, or
// an answer that says neither.
#include "src/core/ActionAnswer.h"

#include <gtest/gtest.h>

namespace {

using Kind = ActionOutcome::Kind;

TEST(ActionAnswer, readsTheMessageRule)
{
    struct Case {
        const char* what;
        ServiceAnswer answer;
        Kind kind;
        std::string refusal;
    };
    // A string message decides the outcome. An empty or absent message means Accepted, and so does
    // an empty body. Any other text, even a blank, is a refusal that carries that text verbatim. A
    // non-string message, an array body, no JSON or a failure is Unreadable, with an empty
    // refusal.
    const Case cases[] = {
        {"empty body", ServiceAnswer::headerFields({{"Content-Length", "0"}}), Kind::Accepted, ""},
        {"empty message", ServiceAnswer::body({{"message", ""}}), Kind::Accepted, ""},
        {"no message", ServiceAnswer::body({{"id", 3}}), Kind::Accepted, ""},
        {"refusal", ServiceAnswer::body({{"message", "号码已被绑定"}}), Kind::Refused, "号码已被绑定"},
        {"blank refusal", ServiceAnswer::body({{"message", " "}}), Kind::Refused, " "},
        {"body no JSON", ServiceAnswer::nil(), Kind::Unreadable, ""},
        {"array", ServiceAnswer::body(Json::array({{{"message", ""}}})), Kind::Unreadable, ""},
        {"null message", ServiceAnswer::body({{"message", nullptr}}), Kind::Unreadable, ""},
        {"number message", ServiceAnswer::body({{"message", 0}}), Kind::Unreadable, ""},
        {"object message", ServiceAnswer::body({{"message", Json::object()}}), Kind::Unreadable, ""},
        {"failure", ServiceAnswer::error(NSError{"NSURLErrorDomain", -1001, "timed out"}), Kind::Unreadable, ""},
    };
    // Each case checks both the kind and the refusal text, and labels a failure with the case's
    // name.
    for (const Case& c : cases) {
        const ActionOutcome outcome = ActionAnswer::outcomeOf(c.answer);
        EXPECT_EQ(outcome.kind, c.kind) << c.what;
        EXPECT_EQ(outcome.refusal, c.refusal) << c.what;
    }
}

}  // namespace
