/*
 * Tests the text helpers, which keep UTF-8 strings but count lengths, indexes and ranges in UTF-16
 * units. It also covers the transliteration and ICU regular expression wrappers and NSScanner's
 * integer scan. The tables pair each input with its expected outcome and label any failure with
 * the input. Out-of-range ranges, unknown transforms and invalid patterns give no value,
 * NSNotFound or false instead of failing hard.
 */
#include "platform/foundation/Text.h"
#include "platform/foundation/NSScanner.h"
#include "platform/foundation/Regex.h"
#include "tests/support/PlatformTest.h"

#include <climits>

using namespace platform;

TEST(TextTest, LengthsAndRangesCountUtf16Units)
{
    EXPECT_EQ(utf16Length(""), 0u);
    EXPECT_EQ(utf16Length("abc"), 3u);
    // Each of these characters is one UTF-16 unit though three UTF-8 bytes, so the length is 4,
    // not 12.
    EXPECT_EQ(utf16Length("呼和浩特"), 4u);
    // The emoji is a surrogate pair: 1 + 2 = 3 units.
    EXPECT_EQ(utf16Length("a😀"), 3u);

    // Four characters, the line break at index 4, then five more: 10 units in all.
    std::string text = "可口可乐\n好又多超市";
    EXPECT_EQ(substringWithRange(text, {0, 4}), "可口可乐");
    EXPECT_EQ(substringWithRange(text, {5, 5}), "好又多超市");
    // A zero-length range at exactly the end (10) is valid and gives the empty string.
    EXPECT_EQ(substringWithRange(text, {10, 0}), "");
    // Range (6, 5) ends at 11, one past the end, so there is no value; the same holds at 172 for
    // location 11 with length 0.
    EXPECT_FALSE(substringWithRange(text, {6, 5}).has_value());
    EXPECT_FALSE(substringWithRange(text, {11, 0}).has_value());
    // The emoji takes two units, so index 2 lands on "a".
    EXPECT_EQ(substringFromIndex("😀ab", 2), "ab");
    EXPECT_EQ(substringToIndex("呼和浩特", 2), "呼和");

    EXPECT_EQ(rangeOfString("呼和浩特市", "浩特"), NSMakeRange(2, 2));
    // The emoji (2 units) plus the space puts "jump=" at 3.
    EXPECT_EQ(rangeOfString("😀 jump=1", "jump="), NSMakeRange(3, 5));
    EXPECT_EQ(rangeOfString("abc", "x").location, NSNotFound);
    // An empty needle is reported as not found rather than found at 0.
    EXPECT_EQ(rangeOfString("abc", "").location, NSNotFound);
}

TEST(TextTest, TrimmingRemovesUnicodeWhiteSpaceAtBothEndsOnly)
{
    EXPECT_EQ(trimWhitespaceAndNewlines(" \t\n\u3000 你 好\u00A0\r\n"), "你 好");
    EXPECT_EQ(trimWhitespaceAndNewlines(" \n\t "), "");
    // trimWhitespace leaves line breaks alone and strips only spaces and tabs.
    EXPECT_EQ(trimWhitespace(" \na b\n\t"), "\na b\n");
}

TEST(TextTest, TransliterationToAscii)
{
    // Converts to Latin, folds accents to ASCII, then removes whatever is still not ASCII.
    const std::string toAscii = "Any-Latin; Latin-ASCII; [:^ASCII:] Remove";
    EXPECT_EQ(
        transliterate("Moravi/1.0 (iPhone; iOS 8.4; Scale/2.00)", toAscii), "Moravi/1.0 (iPhone; iOS 8.4; Scale/2.00)");
    EXPECT_EQ(transliterate("Crème brûlée", toAscii), "Creme brulee");
    auto chinese = transliterate("礼品券", toAscii);
    ASSERT_TRUE(chinese.has_value());
    EXPECT_TRUE(isAscii(*chinese));
    EXPECT_EQ(*chinese, "li pin quan");
    // An unknown transform id gives no value rather than the input.
    EXPECT_FALSE(transliterate("abc", "No-Such-Transform").has_value());
}

TEST(RegexTest, SearchFindsAMatchAnywhere)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool found;
    };
    const Case cases[] = {
        {"abc 123", "[0-9]", true}, {"abcdef", "[0-9]+", false},
        {"a\u3000b", "\\s", true},   // ICU: any Unicode white space
        {"１２３", "[0-9]", false},  // ASCII class only
        {"１２３", "\\d", true},     // any Unicode decimal digit
        {"电话13800138000", "1[0-9]{10}", true}, {"中文", "[\u4e00-\u9fa5]", true},
        {"x", "([", false},  // invalid pattern: no match, no crash
    };
    for (const Case& c : cases)
        EXPECT_EQ(regexFound(c.text, c.pattern), c.found) << c.text << " ~ " << c.pattern;
    // Two characters and a space put the digits at 3, length 3.
    EXPECT_EQ(rangeOfRegex("呼和 123", "[0-9]+"), NSMakeRange(3, 3));
    EXPECT_EQ(rangeOfRegex("x", "([").location, NSNotFound);
}

TEST(RegexTest, PredicateMatchesTheWholeText)
{
    // Either 14 or 17 digits, then a digit or X, so the whole text is 15 or 18 long; the 16 digits
    // at 228 fail.
    const std::string idCard = "^(\\d{14}|\\d{17})(\\d|[xX])$";
    EXPECT_TRUE(regexMatchesWhole("110101199003077", idCard));
    EXPECT_TRUE(regexMatchesWhole("11010119900307757X", idCard));
    EXPECT_FALSE(regexMatchesWhole("1101011990030775", idCard));
    EXPECT_FALSE(regexMatchesWhole("", idCard));

    // "http+" means "htt" and then one or more p, so "httpp" matches, "htttp" does not, and
    // "https" fails because s is not a colon.
    const std::string url = "http+:[^\\s]*";
    EXPECT_TRUE(regexMatchesWhole("http://a.b/c", url));
    EXPECT_TRUE(regexMatchesWhole("httpp:x", url));
    EXPECT_FALSE(regexMatchesWhole("htttp:x", url));
    EXPECT_FALSE(regexMatchesWhole("https://a.b", url));
    EXPECT_FALSE(regexMatchesWhole("http: //a.b", url));
    EXPECT_FALSE(regexMatchesWhole("http://a", "(("));
}

TEST(RegexTest, ReplaceEveryMatch)
{
    EXPECT_EQ(replaceRegex("a  b\t\nc", "\\s+", "_"), "a_b_c");
    EXPECT_EQ(replaceRegex("abc", "x", "_"), "abc");
    // An invalid pattern here gives no value, while regexFound gives false for the same case.
    EXPECT_FALSE(replaceRegex("abc", "[", "_").has_value());
}

TEST(NSScannerTest, ScanIntSkipsLeadingWhiteSpaceAndReportsTheEnd)
{
    struct Case {
        const char* text;
        bool scanned;
        int value;
        bool atEnd;
    };
    // Overflow clamps to INT_MAX or INT_MIN, and "1.5" stops at the dot. An empty text fails yet
    // is at the end, while a lone "-" fails and is left unread. Full-width digits are refused here
    // even though \d accepts them.
    const Case cases[] = {
        {"42", true, 42, true},
        {" \n -7 \t", true, -7, true},  // trailing white space counts as the end
        {"+5", true, 5, true},
        {"12a", true, 12, false},
        {"1.5", true, 1, false},
        {"99999999999", true, INT_MAX, true},
        {"-99999999999", true, INT_MIN, true},
        {"abc", false, 0, false},
        {"", false, 0, true},
        {"-", false, 0, false},
        {"１２", false, 0, false},
    };
    for (const Case& c : cases) {
        NSScanner scanner(c.text);
        int value = 0;
        EXPECT_EQ(scanner.scanInt(&value), c.scanned) << c.text;
        // A failed scan leaves value untouched at 0.
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(scanner.isAtEnd(), c.atEnd) << c.text;
    }
}
