/*
 * Checks the JSON writer and reader against fixed expectations. stringWithJSONObject gives pretty
 * or compact text, and it returns an empty optional for anything that is not an object or array of
 * representable values. JSONObjectWithString and JSONObjectWithData parse strictly and accept only
 * a top-level container. Pretty output read back must equal the value it came from.
 */
#include "platform/foundation/NSJSONSerialization.h"
#include "platform/foundation/Json.h"

#include <gtest/gtest.h>

TEST(NSJSONSerializationTest, PrettyFormIndentsByTwoWithSpacedColons)
{
    // The empty object and empty array are here because the pretty form prints them with a blank
    // line between their brackets, not as {} or [].
    Json value = {{"a", 1}, {"b", {"x", nullptr, true}}, {"c", Json::object()}, {"d", Json::array()}};
    EXPECT_EQ(NSJSONSerialization::stringWithJSONObject(value, true),
        "{\n"
        "  \"a\" : 1,\n"
        "  \"b\" : [\n"
        "    \"x\",\n"
        "    null,\n"
        "    true\n"
        "  ],\n"
        "  \"c\" : {\n"
        "\n"
        "  },\n"
        "  \"d\" : [\n"
        "\n"
        "  ]\n"
        "}");
    // An empty object keeps that blank line even at top level, so the result is three lines.
    EXPECT_EQ(NSJSONSerialization::stringWithJSONObject(Json::object(), true), "{\n\n}");
}

TEST(NSJSONSerializationTest, CompactFormAndEscapes)
{
    Json value = {{"url", "http://a/b"}, {"text", "密码\n\"q\"\\\x1f"}, {"n", -2.5}, {"whole", 3.0}};
    // A whole double such as 3.0 is written as 3, while -2.5 keeps its fraction.
    EXPECT_EQ(NSJSONSerialization::stringWithJSONObject(value, false),
        "{\"url\":\"http:\\/\\/a\\/b\",\"text\":\"密码\\n\\\"q\\\"\\\\\\u001f\",\"n\":-2.5,\"whole\":3}");
}

TEST(NSJSONSerializationTest, WriterRefusesWhatCannotBeJson)
{
    // The three scalars fail because only an object or array may be written at top level. The
    // others fail even when nested, because NaN, binary data and a string that is not UTF-8 have
    // no JSON form.
    const Json cases[] = {
        Json("bare text"),
        Json(1),
        Json(nullptr),
        Json{{"nan", std::numeric_limits<double>::quiet_NaN()}},
        Json{{"bytes", Json::binary({1})}},
        Json{{"bad", std::string("\xff\xfe")}},
    };
    for (const Json& value : cases) {
        EXPECT_FALSE(NSJSONSerialization::stringWithJSONObject(value, true).has_value());
        EXPECT_FALSE(NSJSONSerialization::isValidJSONObject(value));
    }
}

TEST(NSJSONSerializationTest, ReaderKeepsValuesAsReceivedAndNullApartFromMissing)
{
    auto value = NSJSONSerialization::JSONObjectWithString(
        R"({"id":12,"price":"12","ratio":1.5,"type":null,"big":12345678901234,"name":"呼和浩特"})");
    ASSERT_TRUE(value.has_value());
    // Numbers and strings stay as parsed: 12 remains an integer and "12" remains a string.
    EXPECT_TRUE((*value)["id"].is_number_integer());
    EXPECT_TRUE((*value)["price"].is_string());
    EXPECT_EQ((*value)["ratio"], 1.5);
    // An explicit null is present under its key, unlike a key that never appeared.
    EXPECT_TRUE(value->contains("type"));
    EXPECT_TRUE((*value)["type"].is_null());
    EXPECT_FALSE(value->contains("missing"));
    EXPECT_EQ((*value)["big"], 12345678901234);
    EXPECT_EQ((*value)["name"], "呼和浩特");
    // Iteration starts at the first key of the text, so the parsed object is not sorted.
    EXPECT_EQ(value->begin().key(), "id") << "keys keep their order";
}

TEST(NSJSONSerializationTest, ReaderIsStrict)
{
    EXPECT_TRUE(NSJSONSerialization::JSONObjectWithString(" [1, {\"a\": []}] \n").has_value());
    // Each text breaks one rule: blank input, a top-level scalar, a trailing comma, a comment,
    // single quotes, trailing characters, markup, an unclosed object, or a leading invalid byte.
    const char* rejected[] = {
        "",
        "   ",
        "null",
        "1",
        "\"text\"",
        "true",
        "{,}",
        "[1,]",
        "{\"a\":1,}",
        "{\"a\":1} // note",
        "/* note */ {}",
        "{'a':1}",
        "{\"a\":1}x",
        "<html></html>",
        "{\"a\":1",
        "\xff{}",
    };
    for (const char* text : rejected)
        EXPECT_FALSE(NSJSONSerialization::JSONObjectWithString(text).has_value()) << text;
    // A multi-byte lead byte is followed directly by a quote, so reading from data also enforces
    // UTF-8.
    EXPECT_FALSE(NSJSONSerialization::JSONObjectWithData(NSData{'{', '"', 0xC3, '"', ':', '1', '}'}).has_value());
    // Ill-formed UTF-8 in a string: overlong, a surrogate, past U+10FFFF, a lone continuation.
    for (const char* bytes : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"})
        for (const std::string& text : {"[\"" + std::string(bytes) + "\"]", "{\"" + std::string(bytes) + "\":1}"})
            EXPECT_FALSE(NSJSONSerialization::JSONObjectWithString(text).has_value()) << text;
    // Well-formed multi-byte sequences, a four-byte one included, must still be accepted.
    EXPECT_TRUE(NSJSONSerialization::JSONObjectWithString("[\"\xE4\xB8\xAD\xF0\x9F\x98\x80\"]").has_value());
}

TEST(NSJSONSerializationTest, PrettyTextReadsBackEqual)
{
    Json value = {{"newPassword", "a b/c"}, {"list", {1, 2.25, "x"}}, {"nested", {{"k", nullptr}}}};
    auto text = NSJSONSerialization::stringWithJSONObject(value, true);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(NSJSONSerialization::JSONObjectWithString(*text), value);
}
