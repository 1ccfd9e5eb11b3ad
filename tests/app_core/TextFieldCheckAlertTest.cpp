// The input checks: ICU searches, the punctuation class, lengths in UTF-16 units and the
// stated quirks of isAllNumber, isPureInt and the identity-card pattern.
#include "src/core/TextFieldCheckAlert.h"

#include "platform/foundation/NSCalendar.h"
#include "tests/support/PlatformTest.h"

#include <functional>
#include <optional>
#include <string>

namespace {

using Check = std::function<bool(const std::optional<std::string>&)>;

// A check is named by its key in checks(). text is nullopt for an absent input, and expected is
// the answer the check must give.
struct Case {
    const char* check;
    std::optional<std::string> text;
    bool expected;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.check << "(" << (c.text ? *c.text : "<none>") << ")";
}

const std::map<std::string, Check>& checks()
{
    // isStringNull is wrapped in a lambda because it also takes Json (used below), and the lambda
    // picks the optional-text overload; the other checks convert directly.
    static const std::map<std::string, Check> table = {
        {"isStringNull", [](const auto& t) { return TextFieldCheckAlert::isStringNull(t); }},
        {"isHaveSpace", TextFieldCheckAlert::isHaveSpace},
        {"isHaveChinese", TextFieldCheckAlert::isHaveChinese},
        {"isHaveNum", TextFieldCheckAlert::isHaveNum},
        {"isHaveWord", TextFieldCheckAlert::isHaveWord},
        {"isHaveCharacter", TextFieldCheckAlert::isHaveCharacter},
        {"isRightUserPassword", TextFieldCheckAlert::isRightUserPassword},
        {"isFirstIsNumOne", TextFieldCheckAlert::isFirstIsNumOne},
        {"isRightPhone", TextFieldCheckAlert::isRightPhone},
        {"isAllNumber", TextFieldCheckAlert::isAllNumber},
        {"isEmail", TextFieldCheckAlert::isEmail},
        {"isPureInt", TextFieldCheckAlert::isPureInt},
        {"validateIdentityCard", TextFieldCheckAlert::validateIdentityCard},
    };
    return table;
}

class TextChecks : public ::testing::TestWithParam<Case> {};

TEST_P(TextChecks, AnswerAsStated)
{
    const Case& c = GetParam();
    // at() throws for a name missing from the table, so a misspelt case fails instead of checking
    // nothing.
    EXPECT_EQ(checks().at(c.check)(c.text), c.expected);
}

// Notable answers: isAllNumber is true for texts that are not all digits ("123a", " 123 ") and
// false for "12345", "" and "123  ". isPureInt allows surrounding spaces and a sign but no decimal
// point. The identity card takes 15 digits or 17 digits plus X; 16 digits and a trailing space
// fail. isEmail finds an address inside longer text but rejects one-letter and seven-letter
// endings and a host without a dot. isHaveCharacter counts comma, colon, parenthesis and backtick,
// but not hyphen, underscore, equals, quote or tilde.
INSTANTIATE_TEST_SUITE_P(InputChecks, TextChecks,
    ::testing::Values(Case{"isStringNull", std::nullopt, true}, Case{"isStringNull", "", true},
        Case{"isStringNull", " ", false}, Case{"isStringNull", "0", false},
        // Unicode white space and digits, ASCII letters.
        Case{"isHaveSpace", "a\u3000b", true}, Case{"isHaveSpace", "ab", false},
        Case{"isHaveSpace", std::nullopt, false}, Case{"isHaveNum", "abc\u0663", true}, Case{"isHaveNum", "abc", false},
        Case{"isHaveWord", "123z", true}, Case{"isHaveWord", "123é", false}, Case{"isHaveChinese", "abc中", true},
        Case{"isHaveChinese", "abc", false},
        // The punctuation class as ICU reads it.
        Case{"isHaveCharacter", "ab-cd", false}, Case{"isHaveCharacter", "ab,cd", true},
        Case{"isHaveCharacter", "ab_cd", false}, Case{"isHaveCharacter", "ab:cd", true},
        Case{"isHaveCharacter", "ab(cd", true}, Case{"isHaveCharacter", "ab`cd", true},
        Case{"isHaveCharacter", "ab=cd", false}, Case{"isHaveCharacter", "ab\"cd", false},
        Case{"isHaveCharacter", "ab~cd", false}, Case{"isRightUserPassword", "abcdef", false},
        Case{"isRightUserPassword", "abc123", true}, Case{"isRightUserPassword", "123,", true},
        Case{"isRightUserPassword", "ab12--", true}, Case{"isRightUserPassword", "----", false},
        Case{"isFirstIsNumOne", "1abc", true}, Case{"isFirstIsNumOne", "21", false}, Case{"isFirstIsNumOne", "", false},
        Case{"isRightPhone", "13812345678", true}, Case{"isRightPhone", "1381234567", false},
        Case{"isRightPhone", "138123456789", false}, Case{"isRightPhone", "23812345678", false},
        Case{"isRightPhone", "1381234a678", false}, Case{"isAllNumber", "12345", false}, Case{"isAllNumber", "", false},
        Case{"isAllNumber", "123a", true}, Case{"isAllNumber", "12a34", true}, Case{"isAllNumber", "123  ", false},
        Case{"isAllNumber", " 123 ", true}, Case{"isAllNumber", std::nullopt, false},
        Case{"isEmail", "write to ann.lee@mail.example.org today", true}, Case{"isEmail", "ann@localhost", false},
        Case{"isEmail", "ann@mail.c", false}, Case{"isEmail", "ann@mail.abcdefg", false},
        Case{"isPureInt", "  42", true}, Case{"isPureInt", "42  ", true}, Case{"isPureInt", "-42", true},
        Case{"isPureInt", "4.2", false}, Case{"isPureInt", "", false}, Case{"isPureInt", "42a", false},
        Case{"validateIdentityCard", "123456789012345", true}, Case{"validateIdentityCard", "12345678901234567X", true},
        Case{"validateIdentityCard", "1234567890123456", false},
        Case{"validateIdentityCard", "123456789012345678 ", false}, Case{"validateIdentityCard", "", false}));

TEST(TextFieldCheckAlertNull, JsonNullAndNonTextsCountAsNothing)
{
    // In the Json overload only a non-empty text counts as something: null, numbers, objects and
    // "" all count as nothing.
    EXPECT_TRUE(TextFieldCheckAlert::isStringNull(Json(nullptr)));
    EXPECT_TRUE(TextFieldCheckAlert::isStringNull(Json(5)));
    EXPECT_TRUE(TextFieldCheckAlert::isStringNull(Json::object()));
    EXPECT_TRUE(TextFieldCheckAlert::isStringNull(Json("")));
    EXPECT_FALSE(TextFieldCheckAlert::isStringNull(Json("失败")));
    Json answer = {{"message", nullptr}};
    // A field whose value is JSON null, such as a server "message", counts as nothing.
    EXPECT_TRUE(TextFieldCheckAlert::isStringNull(answer["message"]));
}

TEST(TextFieldCheckAlertLength, CountsUtf16UnitsAndWidensNegativeLimits)
{
    // Over means the length is greater than the limit, and under means it is less, so a length
    // equal to the limit (3 for "abc") is neither.
    EXPECT_FALSE(TextFieldCheckAlert::isLengthOverGivenLength("abc", 3));
    EXPECT_TRUE(TextFieldCheckAlert::isLengthOverGivenLength("abc", 2));
    EXPECT_FALSE(TextFieldCheckAlert::isLengthUnderGivenLength("abc", 3));
    EXPECT_TRUE(TextFieldCheckAlert::isLengthUnderGivenLength("abc", 4));
    // One CJK character is one unit, an emoji two.
    EXPECT_FALSE(TextFieldCheckAlert::isLengthOverGivenLength("中文", 2));
    // The emoji is a surrogate pair, two UTF-16 units, so it is over a limit of 1.
    EXPECT_TRUE(TextFieldCheckAlert::isLengthOverGivenLength("😀", 1));
    // A limit of -1 acts as a very large limit: "abc" is never over it and always under it.
    EXPECT_FALSE(TextFieldCheckAlert::isLengthOverGivenLength("abc", -1));
    EXPECT_TRUE(TextFieldCheckAlert::isLengthUnderGivenLength("abc", -1));
}

class TextFieldCheckAlertDate : public PlatformTest {};

TEST_F(TextFieldCheckAlertDate, UsesTheTwelveHourClockWithoutDayPeriod)
{
    NSDateComponents fields;
    fields.year = 2026;
    fields.month = 3;
    fields.day = 5;
    fields.hour = 14;
    fields.minute = 7;
    fields.second = 9;
    // The date is built through the current calendar, so it formats in the same zone and 14:07:09
    // comes back as 02:07:09, with no AM/PM marker.
    NSDate date = NSCalendar::currentCalendar().dateFromComponents(fields);
    EXPECT_EQ(TextFieldCheckAlert::converDateForString(date), "2026-03-05 02:07:09");
}

}  // namespace
