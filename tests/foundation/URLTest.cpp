/*
 * Tests percent-escaping and NSURL parsing. addingPercentEscapes keeps printable ASCII that may
 * appear in a URL and escapes everything else as UTF-8 bytes in upper-case hex. A second argument
 * names extra characters to escape and a third names characters to spare. replacingPercentEscapes
 * decodes, refusing malformed or non-UTF-8 escapes. NSURL::URLWithString splits valid text into
 * its parts and gives none otherwise, and fileURLWithPath escapes a raw path.
 */
#include "platform/foundation/NSURL.h"
#include "platform/foundation/URLEscaping.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(URLEscapingTest, WholeUrlEscapeKeepsUrlCharactersAndEscapesTheRest)
{
    std::string kept;
    std::string escaped;
    // Sorts every printable ASCII character, 0x20 to 0x7E, by whether escaping changes it.
    for (int c = 0x20; c < 0x7F; ++c) {
        std::string one(1, static_cast<char>(c));
        (addingPercentEscapes(one) == one ? kept : escaped) += one;
    }
    EXPECT_EQ(kept, "!#$&'()*+,-./0123456789:;=?@ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~");
    EXPECT_EQ(escaped, " \"%<>[\\]^`{|}");
    // Control characters become two upper-case hex digits.
    EXPECT_EQ(addingPercentEscapes("\n\x7f"), "%0A%7F");
}

TEST(URLEscapingTest, ChineseQueryValueIsEscapedAsUtf8WithUpperCaseHex)
{
    EXPECT_EQ(addingPercentEscapes("http://127.0.0.1:8080/api/v1/user/userMessage?page=1&search_LIKE_filter=呼和浩特"),
        "http://127.0.0.1:8080/api/v1/user/userMessage?page=1&search_LIKE_filter=%E5%91%BC%E5%92%8C%E6%B5%A9%E7%89%B9");
    // An existing % is escaped to %25, so text that is already escaped is escaped a second time.
    EXPECT_EQ(addingPercentEscapes("a b%20"), "a%20b%2520");
}

TEST(URLEscapingTest, ComponentEscapeAlsoEscapesTheGivenCharacters)
{
    const std::string reserved = ":/?&=;+!@#$()',*";
    EXPECT_EQ(addingPercentEscapes("{\n  \"newPassword\" : \"a b\"\n}", reserved),
        "%7B%0A%20%20%22newPassword%22%20%3A%20%22a%20b%22%0A%7D");
    EXPECT_EQ(addingPercentEscapes(reserved, reserved), "%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A");
    EXPECT_EQ(addingPercentEscapes("a-b.c_d~e", reserved), "a-b.c_d~e");
    // The third argument spares the space while the slash is escaped.
    EXPECT_EQ(addingPercentEscapes("a b/c", "/", " "), "a b%2Fc");
}

TEST(URLEscapingTest, DecodingReadsUtf8AndRefusesBrokenEscapes)
{
    EXPECT_EQ(replacingPercentEscapes("upload%2Fimg%20%E5%91%BC.png"), "upload/img 呼.png");
    // A plus sign stays a plus and is not turned into a space.
    EXPECT_EQ(replacingPercentEscapes("a+b"), "a+b");
    EXPECT_EQ(replacingPercentEscapes("%e5%91%bc"), "呼");
    // Rejects non-hex digits, a trailing %, a single hex digit, a truncated three-byte UTF-8
    // sequence and a byte that is never valid UTF-8.
    for (const char* bad : {"%zz", "100%", "%4", "%E5%91", "%FF"})
        EXPECT_FALSE(replacingPercentEscapes(bad).has_value()) << bad;
}

TEST(NSURLTest, ValidUrlIsTakenApart)
{
    // The query stays escaped in query(), and the user part survives in absoluteString.
    auto url = NSURL::URLWithString("http://user@127.0.0.1:8080/api/v1/user/me?imei=A-1&x=%E5%91%BC#top");
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->scheme(), "http");
    EXPECT_EQ(url->host(), "127.0.0.1");
    EXPECT_EQ(url->port(), 8080);
    EXPECT_EQ(url->path(), "/api/v1/user/me");
    EXPECT_EQ(url->query(), "imei=A-1&x=%E5%91%BC");
    EXPECT_EQ(url->fragment(), "top");
    EXPECT_EQ(url->absoluteString(), "http://user@127.0.0.1:8080/api/v1/user/me?imei=A-1&x=%E5%91%BC#top");

    auto relative = NSURL::URLWithString("preImageUrl.png");
    ASSERT_TRUE(relative.has_value());
    EXPECT_FALSE(relative->hasHost());
    EXPECT_EQ(relative->path(), "preImageUrl.png");

    // The IPv6 host keeps its brackets.
    auto ipv6 = NSURL::URLWithString("http://[::1]:80/");
    ASSERT_TRUE(ipv6.has_value());
    EXPECT_EQ(ipv6->host(), "[::1]");
    EXPECT_EQ(ipv6->port(), 80);
}

TEST(NSURLTest, TextThatIsNoUrlGivesNone)
{
    // Rejects empty text, raw spaces, raw non-ASCII, a bad escape, a second #, a non-numeric port,
    // and quotes, brackets or braces in the path.
    for (const char* bad : {"", "http://a b/c", "http://a/b c", "http://a/呼", "http://a/%zz", "http://a/#b#c",
             "http://a:80x/", "http://a/\"q\"", "http://a/[x]", "http://a/{x}"})
        EXPECT_FALSE(NSURL::URLWithString(bad).has_value()) << bad;
}

TEST(NSURLTest, FileUrlEscapesThePath)
{
    NSURL url = NSURL::fileURLWithPath("/tmp/a b#1.png");
    // The space and the # are escaped, so the # is not read as a fragment.
    EXPECT_EQ(url.absoluteString(), "file:///tmp/a%20b%231.png");
    EXPECT_TRUE(url.isFileURL());
    // path() returns the escaped form, not the original path.
    EXPECT_EQ(url.path(), "/tmp/a%20b%231.png");
}
