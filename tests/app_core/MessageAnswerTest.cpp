// The "message" rule of action answers: done, refused with the server's reason, or
// unreadable, whatever arrived.
#include "src/core/MessageAnswer.h"

#include <gtest/gtest.h>

namespace {

using Outcome = MessageAnswer::Outcome;

// Both inputs count. A false success flag makes any answer Unreadable, even a body an action would
// accept. An error stays Unreadable even when it is flagged as a success.
TEST(MessageAnswerTest, ReadsEveryFormOfAnswer)
{
    struct Case {
        const char* what;
        bool success;
        ServiceAnswer answer;
        Outcome outcome;
        std::string refusal;
    };
    // A headers-only answer is Done whether or not it carries an X-AUTH-TOKEN field. A string
    // message follows the action rule: empty means Done, and any other text, blanks included,
    // becomes the refusal.
    const Case cases[] = {
        {"an empty body", true, ServiceAnswer::headerFields({{"X-AUTH-TOKEN", ""}}), Outcome::Done, ""},
        {"an empty body without a token", true, ServiceAnswer::headerFields({{"Content-Length", "0"}}), Outcome::Done,
            ""},
        {"no message", true, ServiceAnswer::body(Json::object()), Outcome::Done, ""},
        {"no message beside other fields", true, ServiceAnswer::body({{"id", 3}}), Outcome::Done, ""},
        {"an empty message", true, ServiceAnswer::body({{"message", ""}}), Outcome::Done, ""},
        {"a reason", true, ServiceAnswer::body({{"message", "旧密码错误"}}), Outcome::Refused, "旧密码错误"},
        {"another reason", true, ServiceAnswer::body({{"message", "号码已被绑定"}}), Outcome::Refused, "号码已被绑定"},
        {"a blank reason", true, ServiceAnswer::body({{"message", " "}}), Outcome::Refused, " "},
        {"a message of JSON null", true, ServiceAnswer::body({{"message", nullptr}}), Outcome::Unreadable, ""},
        {"a number", true, ServiceAnswer::body({{"message", 0}}), Outcome::Unreadable, ""},
        {"an object", true, ServiceAnswer::body({{"message", Json::object()}}), Outcome::Unreadable, ""},
        {"an array body", true, ServiceAnswer::body(Json::array({{{"message", ""}}})), Outcome::Unreadable, ""},
        {"no JSON or JSON null", true, ServiceAnswer::nil(), Outcome::Unreadable, ""},
        {"a failure", false, ServiceAnswer::error(NSError{}), Outcome::Unreadable, ""},
        {"a time-out", false, ServiceAnswer::error(NSError{"NSURLErrorDomain", -1001, "timed out"}),
            Outcome::Unreadable, ""},
        {"an error handed over as a success", true,
            ServiceAnswer::error(NSError{"NSURLErrorDomain", -1001, "timed out"}), Outcome::Unreadable, ""},
        {"a failure with a body", false, ServiceAnswer::body({{"message", ""}}), Outcome::Unreadable, ""},
    };
    for (const Case& c : cases) {
        const MessageAnswer read = MessageAnswer::of(c.success, c.answer);
        EXPECT_EQ(read.outcome(), c.outcome) << c.what;
        EXPECT_EQ(read.refusal(), c.refusal) << c.what;
        // The two predicates must agree with the outcome in every case.
        EXPECT_EQ(read.isDone(), c.outcome == Outcome::Done) << c.what;
        EXPECT_EQ(read.isRefused(), c.outcome == Outcome::Refused) << c.what;
    }
}

// The product page reads its gift answer's "message" as it shows it: only JSON null and a
// number read apart from the action rule; every other answer reads the same both ways.
// An empty body stands for its header fields: the action rule takes it for done, the
// shown reading reads a "message" among them as it reads one in a body.
TEST(MessageAnswerTest, TheShownReadingReadsAnEmptyBodysHeaderFieldsAsABody)
{
    // Under the default rule, a headers-only answer is Done even when one of its fields is named
    // message. The shown reading takes that field as a refusal carrying its text.
    const ServiceAnswer refused = ServiceAnswer::headerFields({{"message", "已领完"}});
    EXPECT_TRUE(MessageAnswer::of(true, refused).isDone());
    const MessageAnswer shown = MessageAnswer::of(true, refused, MessageAnswer::NonTextMessage::ReadAsShown);
    EXPECT_TRUE(shown.isRefused());
    EXPECT_EQ(shown.refusal(), "已领完");
    // Without a message field, a headers-only answer is Done under the shown reading too.
    const ServiceAnswer plain = ServiceAnswer::headerFields({{"Content-Length", "0"}});
    EXPECT_TRUE(MessageAnswer::of(true, plain, MessageAnswer::NonTextMessage::ReadAsShown).isDone());
}

TEST(MessageAnswerTest, TheShownReadingDiffersOnlyForNullAndNumbers)
{
    using NonText = MessageAnswer::NonTextMessage;
    struct Case {
        const char* what;
        Json body;
        Outcome shown;
        std::string refusal;
        Outcome actionRule;
    };
    // Under the shown reading, JSON null counts as no message, so the answer is Done. Numbers
    // become refusals with their printed text, 404 as "404" and 1.5 as "1.5". Booleans and lists
    // stay Unreadable. The action rule reads all four of these as Unreadable.
    const Case cases[] = {
        {"JSON null", {{"message", nullptr}}, Outcome::Done, "", Outcome::Unreadable},
        {"a number", {{"message", 404}}, Outcome::Refused, "404", Outcome::Unreadable},
        {"a fraction", {{"message", 1.5}}, Outcome::Refused, "1.5", Outcome::Unreadable},
        {"a boolean", {{"message", false}}, Outcome::Unreadable, "", Outcome::Unreadable},
        {"a list", {{"message", Json::array({"x"})}}, Outcome::Unreadable, "", Outcome::Unreadable},
        {"no message", Json::object(), Outcome::Done, "", Outcome::Done},
        {"a reason", {{"message", "您已领取过该礼品"}}, Outcome::Refused, "您已领取过该礼品", Outcome::Refused},
        {"an array body", Json::array({{{"message", nullptr}}}), Outcome::Unreadable, "", Outcome::Unreadable},
    };
    for (const Case& c : cases) {
        const ServiceAnswer answer = ServiceAnswer::body(c.body);
        const MessageAnswer shown = MessageAnswer::of(true, answer, NonText::ReadAsShown);
        EXPECT_EQ(shown.outcome(), c.shown) << c.what;
        EXPECT_EQ(shown.refusal(), c.refusal) << c.what;
        EXPECT_EQ(MessageAnswer::of(true, answer).outcome(), c.actionRule) << c.what;
        // The shown reading does not override the success flag: with false, every body is
        // Unreadable.
        EXPECT_EQ(MessageAnswer::of(false, answer, NonText::ReadAsShown).outcome(), Outcome::Unreadable) << c.what;
    }
}

}  // namespace
