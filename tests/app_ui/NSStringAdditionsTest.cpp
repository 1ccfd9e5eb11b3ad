/*
 * Checks the free string helpers by direct calls with fixed inputs and exact expected outputs:
 * identifiers, blank tests, query strings and URL escaping, version order, JSON layout, byte sizes
 * and time texts. The GUID and time helpers depend on the moment they are called. Their tests
 * therefore check the form of the text rather than its value.
 */
#include "platform/foundation/Regex.h"
#include "src/ui/NSString+Additions.h"
#include "tests/support/PlatformTest.h"

#include <cstdint>
#include <set>

namespace {

using namespace NSStringAdditions;
using NSStringAdditionsTest = PlatformTest;

TEST_F(NSStringAdditionsTest, GuidsAreUpperCaseAndNew)
{
    const std::string a = generateGuid();
    // The GUID must be upper-case hexadecimal in groups of 8-4-4-4-12.
    EXPECT_TRUE(platform::regexMatchesWhole(a, "[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")) << a;
    // A second call must give a different GUID.
    EXPECT_NE(generateGuid(), a);
}

TEST_F(NSStringAdditionsTest, BlankTests)
{
    EXPECT_TRUE(isWhitespaceAndNewlines(""));
    // Unlike isEmptyOrWhitespace below, this test counts line breaks as blank.
    EXPECT_TRUE(isWhitespaceAndNewlines(" \t\n "));
    EXPECT_FALSE(isWhitespaceAndNewlines(" a "));
    EXPECT_TRUE(isEmptyOrWhitespace(""));
    EXPECT_TRUE(isEmptyOrWhitespace("  \t"));
    EXPECT_FALSE(isEmptyOrWhitespace(" \n ")) << "line breaks are not white space here";
    EXPECT_EQ(trim(" \n 优惠 \t"), "优惠");
}

TEST_F(NSStringAdditionsTest, QueryDictionaryKeepsTwoPartPiecesAndTheLastValue)
{
    // The bare "b" and the three-part "c=2=3" are both dropped, and the second "a" replaces the
    // first.
    EXPECT_EQ(queryDictionaryUsingEncoding("a=1&b&c=2=3&a=4"), (Json{{"a", "4"}}));
    // Semicolons also split pieces, empty pieces are skipped, and values are percent-decoded.
    EXPECT_EQ(queryDictionaryUsingEncoding("&&x=%E4%BD%A0;;y=a%20b&"), (Json{{"x", "你"}, {"y", "a b"}}));
    // A value that fails to decode drops its pair and leaves the rest.
    EXPECT_EQ(queryDictionaryUsingEncoding("bad=%ZZ&ok=1"), (Json{{"ok", "1"}}));
    EXPECT_EQ(queryDictionaryUsingEncoding(""), Json::object());
}

TEST_F(NSStringAdditionsTest, AddingAQueryEscapesValuesOnly)
{
    const Json query = {{"q", "a b=c?"}, {"n", 2}};
    // Only the value's space, '=' and '?' are escaped; '?' starts the query when the URL has none,
    // and '&' joins it otherwise.
    EXPECT_EQ(stringByAddingQueryDictionary("http://h/p", query), "http://h/p?q=a%20b%3Dc%3F&n=2");
    EXPECT_EQ(stringByAddingQueryDictionary("http://h/p?x=1", Json{{"k", "v"}}), "http://h/p?x=1&k=v");
}

TEST_F(NSStringAdditionsTest, VersionComparison)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"1.10", "1.9", -1},  // compared as texts
        {"2.0", "2.0a3", 1},  // fewer parts counts as later
        {"2.0a3", "2.0", -1},
        {"2.0a3", "2.0a12", -1},
        {"2.0a12", "2.0a3", 1},
        {"2.0", "2.0", 0},
        {"2.0a3", "2.0a3", 0},
        {"3.0", "2.9", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(versionStringCompare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST_F(NSStringAdditionsTest, WhiteSpaceRunsAreReplacedLiterally)
{
    EXPECT_EQ(replacedWhiteSpacsByString("a  b\t\nc", std::string("_")), std::optional<std::string>("a_b_c"));
    // The replacement is inserted literally, so "$1" and the backslash are not treated as a
    // template.
    EXPECT_EQ(replacedWhiteSpacsByString("a b", std::string("$1\\")), std::optional<std::string>("a$1\\b"));
    // A missing replacement gives no result.
    EXPECT_EQ(replacedWhiteSpacsByString("a b", std::nullopt), std::nullopt);
}

TEST_F(NSStringAdditionsTest, FormatJsonLaysOutObjectsAndArrays)
{
    EXPECT_EQ(formatJSON(R"({"a":1,"b":[1,2]})"),
        "{\n"
        "    \"a\":1,\n"
        "    \"b\":[\n"
        "        1,\n"
        "        2\n"
        "    ]\n"
        "}");
    // Inside strings nothing changes, escaped quotes included.
    EXPECT_EQ(formatJSON(R"({"k":"a, {b} \"c, d\""})"), "{\n    \"k\":\"a, {b} \\\"c, d\\\"\"\n}");
}

TEST_F(NSStringAdditionsTest, ByteUnits)
{
    // Sizes below 1024 have no decimals; KB takes one decimal, MB two and GB three.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0B"},
        {1023, "1023B"},
        {1024, "1.0KB"},
        {1536, "1.5KB"},
        {1048576, "1.00MB"},
        {1073741824, "1.000GB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(bytesToAvaiUnit(bytes), text) << bytes;
}

TEST_F(NSStringAdditionsTest, TimeTextsHaveTheirForms)
{
    // The result is a date and time with seconds, with the parts separated by '-', a space and
    // ':'.
    EXPECT_TRUE(platform::regexMatchesWhole(getFormatTimeString(), "\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}"))
        << getFormatTimeString();
    EXPECT_TRUE(platform::regexMatchesWhole(getFormatDateString(), "\\d{4}-\\d{2}-\\d{2}")) << getFormatDateString();
    // The time stamp shows seconds with six decimal places.
    EXPECT_TRUE(platform::regexMatchesWhole(getFormatTimeStampString(), "\\d+\\.\\d{6}")) << getFormatTimeStampString();
}

TEST_F(NSStringAdditionsTest, UrlEncodingEscapesReservedCharactersAndDecodingReversesIt)
{
    // Every reserved character is escaped, '%' included.
    EXPECT_EQ(URLEncoding("a b&c=d/e?f#g+h:i@j!*'()[]$,;%"),
        "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%3Ai%40j%21%2A%27%28%29%5B%5D%24%2C%3B%25");
    // The unreserved "-_.~" stay as they are, and Chinese text is escaped byte by byte in UTF-8.
    EXPECT_EQ(URLEncoding("你好-_.~"), "%E4%BD%A0%E5%A5%BD-_.~");
    // Decoding turns '+' into a space.
    EXPECT_EQ(URLDecoding("a+b%20%E4%BD%A0"), std::optional<std::string>("a b 你"));
    // Encoding escapes '+', so a round trip keeps it as '+'.
    EXPECT_EQ(URLDecoding(URLEncoding("x+y=z")), std::optional<std::string>("x+y=z"));
    // An unfinished UTF-8 sequence cannot be decoded and gives no result.
    EXPECT_EQ(URLDecoding("%E4%BD"), std::nullopt);
    EXPECT_TRUE(eq("优惠", "优惠"));
    // A trailing space makes the texts unequal.
    EXPECT_FALSE(eq("优惠", "优惠 "));
}

}  // namespace
