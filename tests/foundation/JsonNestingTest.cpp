#include "platform/foundation/JsonNesting.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NSJSONSerialization.h"

#include <gtest/gtest.h>

#include <string>

using platform::maxJsonNesting;

namespace {

// `levels` arrays, the innermost an object: "[[{}]]" for 3.
std::string nested(int levels)
{
    return std::string(static_cast<std::size_t>(levels - 1), '[') + "{}" +
        std::string(static_cast<std::size_t>(levels - 1), ']');
}

}  // namespace

TEST(JsonNestingTest, ContainersUpToTheLimitAreReadAndOneMoreIsRefused)
{
    EXPECT_TRUE(NSJSONSerialization::JSONObjectWithString(nested(maxJsonNesting)).has_value());
    EXPECT_FALSE(NSJSONSerialization::JSONObjectWithString(nested(maxJsonNesting + 1)).has_value());
    // Copying or writing so deep a value would overflow the stack.
    EXPECT_FALSE(NSJSONSerialization::JSONObjectWithString(nested(100'000)).has_value());
}

TEST(JsonNestingTest, BracketsInStringsDoNotCount)
{
    struct Case {
        const char* text;
        bool within;  // at most two levels
    } cases[] = {
        {R"({"a": "[[[[", "b": ["{{{{"]})", true},
        {R"(["\"[[[", []])", true},    // an escaped quote does not end the string
        {R"(["\\", [[]]])", false},    // an escaped backslash does not escape the quote
        {R"(["\\\"[[[", []])", true},  // an escaped backslash, then an escaped quote
        {R"(["[[[)", true},            // a string the text ends in
        {R"([{"x": [1]}])", false},    // three levels
        {"]]]][[", true},              // malformed: measured, left to the parser
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::jsonNestingWithin(c.text, 2), c.within) << c.text;
}
