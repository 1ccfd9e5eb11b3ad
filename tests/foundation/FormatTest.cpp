/*
 * Tests the printf-style formatter, including its %@ object conversion and its tolerance of
 * missing or mismatched arguments. Also covers the indented description of JSON values and the
 * lenient integer, truth and text readings of JSON values. Ends with the log capture, which
 * records each NSLog line while it lives.
 */
#include "platform/foundation/Format.h"
#include "platform/foundation/JsonValues.h"
#include "platform/foundation/Log.h"

#include <gtest/gtest.h>

TEST(FormatTest, PrintfConversionsAndDescriptions)
{
    EXPECT_EQ(stringWithFormat("%s [Line %d] %@", "-[AppDelegate onResp:]", 213, "微信分享成功"),
        "-[AppDelegate onResp:] [Line 213] 微信分享成功");
    EXPECT_EQ(stringWithFormat("%@/%@ (%@; iOS %@; Scale/%0.2f)", "moravi", "1.0", "iPhone", "8.4", 2.0),
        "moravi/1.0 (iPhone; iOS 8.4; Scale/2.00)");
    // %0.1g keeps one significant digit and drops trailing zeros, so 1.0 prints as 1.
    EXPECT_EQ(stringWithFormat("%@;q=%0.1g", "en", 0.9), "en;q=0.9");
    EXPECT_EQ(stringWithFormat("%@;q=%0.1g", "zh-Hans", 1.0), "zh-Hans;q=1");
    // The int 1023 given for %llu still prints as 1023.
    EXPECT_EQ(stringWithFormat("%lluB|%.1fKB|%.2fMB", 1023, 1.5, 1.0), "1023B|1.5KB|1.00MB");
    EXPECT_EQ(stringWithFormat("statu%d", -1), "statu-1");
    EXPECT_EQ(stringWithFormat("%ld%%", 50L), "50%");
    // %02X pads to two upper-case hex digits and %02x to two lower-case ones: 10 becomes 0A and
    // 255 becomes ff.
    EXPECT_EQ(stringWithFormat("%02X%02x", 10, 255u), "0Aff");
    // %.f rounds to no decimal places.
    EXPECT_EQ(stringWithFormat("%.f*%.f", 750.0, 1334.0), "750*1334");
}

TEST(FormatTest, MismatchedOrMissingArgumentsNeverCrash)
{
    // A conversion with no argument prints nothing, while the literal text around it is kept.
    EXPECT_EQ(stringWithFormat("%d and %@"), " and ");
    // A text given to %d is read for its leading digits.
    EXPECT_EQ(stringWithFormat("%d", "12abc"), "12");
    EXPECT_EQ(stringWithFormat("%@", 7), "7");
    EXPECT_EQ(stringWithFormat("%@", Json(nullptr)), "<null>");
    // A trailing lone % is kept as it stands.
    EXPECT_EQ(stringWithFormat("100%"), "100%");
}

TEST(FormatTest, DescriptionOfCollections)
{
    Json answer = {{"id", 1}, {"screen name", "Ostrel 联盟"}, {"tags", {"a", 2}}, {"type", nullptr}};
    // A key with a space is quoted and a plain one is not, and text values follow the same rule.
    // Arrays use parentheses, and each level indents by four more spaces.
    EXPECT_EQ(platform::description(answer),
        "{\n"
        "    id = 1;\n"
        "    \"screen name\" = \"Ostrel 联盟\";\n"
        "    tags = (\n"
        "        a,\n"
        "        2\n"
        "    );\n"
        "    type = <null>;\n"
        "}");
    EXPECT_EQ(platform::description(Json(nullptr)), "<null>");
    // true describes as 1, and a whole-valued double drops its fraction.
    EXPECT_EQ(platform::description(Json(true)), "1");
    EXPECT_EQ(platform::description(Json(2.0)), "2");
    EXPECT_EQ(platform::description(Json(0.5)), "0.5");
    // Binary data prints as hex, with a space after every four bytes.
    EXPECT_EQ(platform::description(Json::binary({0xde, 0xad, 0xbe, 0xef, 1})), "<deadbeef 01>");
}

TEST(JsonValuesTest, NumbersAndTextsReadAsIntegersAndTruthValues)
{
    struct Case {
        Json value;
        std::int64_t integer;
        bool truth;
    };
    // Doubles truncate toward zero, and texts read their leading integer after spaces, stopping at
    // the first non-digit; other kinds read 0. Truth is nonzero for numbers, while a text that is
    // no number is true only when it says yes or true.
    const Case cases[] = {
        {Json(1), 1, true},
        {Json(-1), -1, true},
        {Json(2.9), 2, true},
        {Json("2"), 2, true},
        {Json(" -15x"), -15, true},
        {Json("1459382400000"), 1459382400000, true},
        {Json("abc"), 0, false},
        {Json("yes"), 0, true},
        {Json("true"), 0, true},
        {Json("0"), 0, false},
        {Json(true), 1, true},
        {Json(nullptr), 0, false},
        {Json::array({1}), 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::integerValue(c.value), c.integer) << c.value.dump();
        EXPECT_EQ(platform::boolValue(c.value), c.truth) << c.value.dump();
    }
    EXPECT_DOUBLE_EQ(platform::doubleValue(Json("1.5e3")), 1500.0);
}

// A server's boolean is no text; one kept in user defaults is a number, "1" or "0".
TEST(JsonValuesTest, TextValueReadsTextsAndNumbersAndBooleansOnlyWhenAsked)
{
    struct Case {
        Json value;
        std::optional<std::string> text;
        std::optional<std::string> asNumber;
    };
    const Case cases[] = {
        {"呼和浩特", "呼和浩特", "呼和浩特"},
        {42, "42", "42"},
        {2.5, "2.5", "2.5"},
        {true, std::nullopt, "1"},
        {false, std::nullopt, "0"},
        {nullptr, std::nullopt, std::nullopt},
        {Json::array({"a"}), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::textValue(c.value), c.text) << c.value.dump();
        // Booleans become text only under AsNumber, as 1 or 0; null and arrays never become text.
        EXPECT_EQ(platform::textValue(c.value, platform::BooleanText::AsNumber), c.asNumber) << c.value.dump();
    }
}

TEST(LogTest, CaptureSeesEveryLineLoggedWhileItLives)
{
    platform::LogCapture capture;
    NSLog("%s [Line %d] %@", "-[ZrServiceDataCentre JSONStringWithObject:]", 88, "bad object");
    NSLog("Error: %@", "timed out");
    EXPECT_EQ(capture.lines(),
        (std::vector<std::string>{
            "-[ZrServiceDataCentre JSONStringWithObject:] [Line 88] bad object", "Error: timed out"}));
    // contains matches part of a line, not only a whole line.
    EXPECT_TRUE(capture.contains("timed out"));
    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
}
