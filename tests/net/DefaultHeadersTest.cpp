/*
 * Checks the values built from a client identity. Accept-Language lists the preferred languages
 * with weights falling by 0.1 from 1 down to 0.5. The User-Agent is built from the name, version,
 * model, system and scale, transliterated to ASCII. defaultHeaders puts the two fields in that
 * order.
 */
#include "platform/net/DefaultHeaders.h"

#include <gtest/gtest.h>

namespace {

TEST(AcceptLanguage, WeightsFallByATenthAndTheListEndsAtOneHalf)
{
    struct Case {
        std::vector<std::string> languages;
        std::string expected;
    };
    // Eight languages give the same six entries as six: a seventh would need a weight of 0.4,
    // below where the list ends.
    const std::vector<Case> cases{
        {{}, ""},
        {{"zh-Hans"}, "zh-Hans;q=1"},
        {{"zh-Hans", "en"}, "zh-Hans;q=1, en;q=0.9"},
        {{"a", "b", "c", "d", "e", "f"}, "a;q=1, b;q=0.9, c;q=0.8, d;q=0.7, e;q=0.6, f;q=0.5"},
        {{"a", "b", "c", "d", "e", "f", "g", "h"}, "a;q=1, b;q=0.9, c;q=0.8, d;q=0.7, e;q=0.6, f;q=0.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(acceptLanguageValue(c.languages), c.expected);
}

// A fixed identity that the UserAgent and DefaultHeaders tests all start from.
ClientIdentity phone()
{
    ClientIdentity identity;
    identity.executableName = "Moravi";
    identity.bundleIdentifier = "com.ostrel.moravi";
    identity.shortVersion = "1.2";
    identity.bundleVersion = "37";
    identity.model = "iPhone";
    identity.systemVersion = "8.4";
    identity.scale = 2;
    identity.preferredLanguages = {"zh-Hans", "en"};
    return identity;
}

TEST(UserAgent, NamesTheAppVersionDeviceSystemAndScale)
{
    EXPECT_EQ(userAgentValue(phone()), "Moravi/1.2 (iPhone; iOS 8.4; Scale/2.00)");

    // With the executable name and short version cleared, the agent falls back to the bundle
    // identifier and bundle version. The scale is always printed with two decimals.
    ClientIdentity fallback = phone();
    fallback.executableName.clear();
    fallback.shortVersion.clear();
    fallback.scale = 3;
    EXPECT_EQ(userAgentValue(fallback), "com.ostrel.moravi/37 (iPhone; iOS 8.4; Scale/3.00)");
}

TEST(UserAgent, TextOutsideAsciiIsTransliterated)
{
    ClientIdentity identity = phone();
    identity.executableName = "莫拉维";
    identity.model = "Café iPhone";
    EXPECT_EQ(userAgentValue(identity), "mo la wei/1.2 (Cafe iPhone; iOS 8.4; Scale/2.00)");
    // Accented letters lose their marks, and the check mark, which has no ASCII form, is dropped,
    // leaving the trailing space.
    EXPECT_EQ(asciiTransliteration("Ünïcødé ✓"), "Unicode ");
}

TEST(DefaultHeaders, LanguageThenUserAgent)
{
    HttpHeaders headers = defaultHeaders(phone());
    // Exactly two fields, in this order: language first, then user agent.
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers.fields()[0], (HttpHeaders::Field{"Accept-Language", "zh-Hans;q=1, en;q=0.9"}));
    EXPECT_EQ(headers.fields()[1], (HttpHeaders::Field{"User-Agent", "Moravi/1.2 (iPhone; iOS 8.4; Scale/2.00)"}));
}

}  // namespace
