/*
 * Checks the form-body helpers. Escaping keeps only letters, digits and "-._~" and turns every
 * other byte into %XX. Pairs are joined as name=value with "&". setFormBody writes the encoded
 * body and adds the form content type only when none is set. The HttpHeaders checks cover
 * case-insensitive set, remove and get.
 */
#include "platform/net/FormBody.h"

#include <gtest/gtest.h>

namespace {

TEST(FormEscape, KeepsOnlyUnreservedCharacters)
{
    struct Case {
        std::string text;
        std::string escaped;
    };
    // Text outside ASCII is escaped byte by byte in UTF-8: four characters make twelve %XX groups.
    const std::vector<Case> cases{
        {"AZaz09-._~", "AZaz09-._~"},
        {":/?&=;+!@#$()',*", "%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A"},
        {"a b\n\"%", "a%20b%0A%22%25"},
        {"呼和浩特", "%E5%91%BC%E5%92%8C%E6%B5%A9%E7%89%B9"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formEscape(c.text), c.escaped) << c.text;
}

TEST(FormEncode, JoinsPairsAndWritesAMissingNameAsEmpty)
{
    EXPECT_EQ(formEncode({{"page", "1"}, {"search_EQ_city", "呼和"}}), "page=1&search_EQ_city=%E5%91%BC%E5%92%8C");
    // A missing name still writes the "=", so a lone value is sent as "=value".
    EXPECT_EQ(formEncode({{std::nullopt, "{\n  \"a\" : 1\n}"}}), "=%7B%0A%20%20%22a%22%20%3A%201%0A%7D");
}

TEST(FormBody, SetsTheFormTypeOnlyWhenTheRequestHasNone)
{
    HttpRequest plain;
    setFormBody(plain, {{"a", "1"}});
    EXPECT_EQ(plain.headers.get("content-type"), formContentType);
    EXPECT_EQ(platform::stringFromData(plain.body), "a=1");

    HttpRequest json;
    json.headers.set("Content-Type", "application/json");
    // The caller's JSON type is kept even though the body is form-encoded.
    setFormBody(json, {{std::nullopt, "[]"}});
    EXPECT_EQ(json.headers.get("Content-Type"), "application/json");
    EXPECT_EQ(platform::stringFromData(json.body), "=%5B%5D");
}

TEST(HttpHeaders, SetReplacesEveryCaseVariantInPlace)
{
    HttpHeaders headers{{"Accept", "*/*"}, {"x-token", "1"}, {"X-Token", "2"}, {"Host", "h"}};
    // Both case variants of the name are dropped, and the new field takes the place of the first
    // one, between Accept and Host.
    headers.set("X-TOKEN", "3");
    EXPECT_EQ(headers.fields(), (std::vector<HttpHeaders::Field>{{"Accept", "*/*"}, {"X-TOKEN", "3"}, {"Host", "h"}}));
    headers.remove("accept");
    EXPECT_FALSE(headers.contains("Accept"));
    EXPECT_EQ(headers.get("host"), "h");
}

}  // namespace
