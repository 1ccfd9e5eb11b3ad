// Value checks, text helpers, the digit scrambler and the hand-made JSON writer.
#include "platform/foundation/Json.h"
#include "src/core/Utilities.h"

#include <gtest/gtest.h>

namespace {

// A dictionary must be a non-empty object and a string a non-empty text; an array, null or a
// number fails the other type's check.
TEST(UtilitiesValues, ValidDictionaryAndString)
{
    EXPECT_TRUE(Utilities::isValidDictionary(Json{{"a", 1}}));
    EXPECT_FALSE(Utilities::isValidDictionary(Json::object()));
    EXPECT_FALSE(Utilities::isValidDictionary(Json::array({1})));
    EXPECT_TRUE(Utilities::isValidString(Json("x")));
    EXPECT_FALSE(Utilities::isValidString(Json("")));
    EXPECT_FALSE(Utilities::isValidString(Json(nullptr)));
    EXPECT_FALSE(Utilities::isValidString(Json(3)));
}

// The pattern is matched against the whole text, so a leading word or a space after the colon
// makes it fail.
TEST(UtilitiesValues, ReturnURLMatchesTheWholeText)
{
    EXPECT_TRUE(Utilities::returnURL("http://example.com/a?b=c"));
    EXPECT_TRUE(Utilities::returnURL("httpp:x"));
    EXPECT_FALSE(Utilities::returnURL("htttp:x"));
    EXPECT_FALSE(Utilities::returnURL("https://example.com"));
    EXPECT_FALSE(Utilities::returnURL("http: //example.com"));
    EXPECT_FALSE(Utilities::returnURL("see http://example.com"));
}

// Reversal works on UTF-16 units, so each of the two CJK characters, one unit each, moves whole;
// the empty text stays empty.
TEST(UtilitiesValues, ReverseStringReversesUtf16Units)
{
    EXPECT_EQ(Utilities::reverseString("abc中文"), "文中cba");
    EXPECT_EQ(Utilities::reverseString(""), "");
}

TEST(UtilitiesValues, ScramblerIsStableAndChecksItsRanges)
{
    // Four digits and key 4 give five characters: the scrambled digits, then the key itself as the
    // last character.
    auto a = Utilities::setArrayData({1, 2, 3, 0}, 4);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size(), 5u);
    EXPECT_EQ(a->back(), '4');
    // The same digits and key give the same result; another key changes it.
    EXPECT_EQ(a, Utilities::setArrayData({1, 2, 3, 0}, 4));
    EXPECT_NE(a, Utilities::setArrayData({1, 2, 3, 0}, 5));
    // The first output character depends only on the first digit and the key, not on the digits
    // after it.
    EXPECT_EQ((*a)[0], (*Utilities::setArrayData({1}, 4))[0]);
    // Any digit above 9, or a key outside 0 to 9, gives no result.
    EXPECT_FALSE(Utilities::setArrayData({1, 10}, 4));
    EXPECT_FALSE(Utilities::setArrayData({1}, 10));
    EXPECT_FALSE(Utilities::setArrayData({1}, -1));
}

TEST(UtilitiesJsonWriter, WritesTextsDictionariesAndArraysOnly)
{
    // Quotes and line breaks inside a text come out escaped.
    EXPECT_EQ(Utilities::jsonStringWithObject(Json("a\"b\nc\\d")), "\"a\\\"b\\nc\\d\"");
    // Inside a dictionary, non-text values such as the number under n are dropped, not written.
    EXPECT_EQ(Utilities::jsonStringWithObject(Json{{"n", 1}, {"t", "x"}}), "{\"t\":\"x\"}");
    // An array of numbers and booleans writes as an empty array, while a top-level number, null or
    // boolean gives no result at all.
    EXPECT_EQ(Utilities::jsonStringWithObject(Json::array({1, 2.5, true})), "[]");
    // Nested arrays and dictionaries are written, even an empty one, and keys keep the order b
    // before a.
    EXPECT_EQ(Utilities::jsonStringWithObject(Json{{"b", Json::array({"x", 1, "y"})}, {"a", Json::object()}}),
        "{\"b\":[\"x\",\"y\"],\"a\":{}}");
    EXPECT_FALSE(Utilities::jsonStringWithObject(Json(7)));
    EXPECT_FALSE(Utilities::jsonStringWithObject(Json(nullptr)));
    EXPECT_FALSE(Utilities::jsonStringWithObject(Json(false)));
}

// Keys come out in insertion order, z before a, not sorted.
TEST(UtilitiesJsonWriter, KeepsTheDictionaryOrder)
{
    Json dictionary = Json::object();
    dictionary["z"] = "1";
    dictionary["a"] = "2";
    EXPECT_EQ(Utilities::jsonStringWithDictionary(dictionary), "{\"z\":\"1\",\"a\":\"2\"}");
}

}  // namespace
