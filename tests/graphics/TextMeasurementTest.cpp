/*
 * Measures text through the NSStringDrawing functions, UIFont metrics and
 * platform::textSizeThatFits. Widths are checked against the point size, the number of characters,
 * a bolder face and the box they must wrap into, mostly with tolerances or orderings rather than
 * exact values; heights are checked as whole multiples of the font's lineHeight, with line spacing
 * added only between lines and box heights keeping whole lines. Edge cases cover empty text, no
 * font attribute, invalid UTF-8 and measuring without line-fragment origin. One test lays styled
 * text out in several ways and then expects a measurement taken before them to repeat exactly.
 */
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/NSStringDrawing.h"
#include "tests/support/PlatformTest.h"

#include <cmath>

namespace {

// Without this option the text is measured as one line, whatever the box width.
constexpr auto kWrap = NSStringDrawingUsesLineFragmentOrigin;

// Only the font is set; every other attribute keeps its default.
NSTextAttributes fontOf(double size)
{
    NSTextAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(size);
    return attributes;
}

class TextMeasurementTest : public PlatformTest {};

TEST_F(TextMeasurementTest, ChineseGlyphsAreAboutThePointSizeWideAndWidthGrowsWithCharacters)
{
    const double one = sizeWithAttributes("中", fontOf(15)).width;
    // A Chinese glyph should be close to an em square: 15 points, give or take 1.5.
    EXPECT_NEAR(one, 15, 1.5);
    const double four = sizeWithAttributes("中文字符", fontOf(15)).width;
    // With 0.01 of slack, each of the four characters must advance as far as the one before: if
    // one is 15.0, four is 60.0.
    EXPECT_NEAR(four, 4 * one, 0.01);
    EXPECT_GT(sizeWithAttributes("中文字符测试", fontOf(15)).width, four);
    // The size scales with the font.
    EXPECT_NEAR(sizeWithAttributes("中文字符", fontOf(30)).width, 2 * four, 0.05);
}

TEST_F(TextMeasurementTest, OneLineHeightIsTheFontLineHeightAndSizesStayFractional)
{
    const UIFont font = UIFont::systemFontOfSize(15);
    const CGSize size = sizeWithFont("Hello, 世界", font);
    // One line is exactly lineHeight tall, which must lie between 15 and 22.5 points.
    EXPECT_DOUBLE_EQ(size.height, font.lineHeight());
    EXPECT_GT(font.lineHeight(), 15);
    EXPECT_LT(font.lineHeight(), 15 * 1.5);
    // Latin text is not a whole number of points wide: nothing rounds it.
    EXPECT_NE(std::floor(sizeWithFont("Hello", font).width), sizeWithFont("Hello", font).width);
    // Ascender lies above the baseline and descender below it, hence their signs.
    EXPECT_GT(font.ascender(), 0);
    EXPECT_LT(font.descender(), 0);
}

TEST_F(TextMeasurementTest, BoldFaceIsNoNarrowerThanRegular)
{
    const std::string text = "Moravi 礼券";
    EXPECT_GE(sizeWithFont(text, UIFont::boldSystemFontOfSize(15)).width,
        sizeWithFont(text, UIFont::systemFontOfSize(15)).width);
    // The bold font must have its own Pango description and not reuse the regular one.
    EXPECT_NE(UIFont::boldSystemFontOfSize(15).pangoDescription(), UIFont::systemFontOfSize(15).pangoDescription());
}

TEST_F(TextMeasurementTest, LongChineseTextWrapsInANarrowBox)
{
    const std::string text = "这是一个很长的中文句子用于测试换行的效果";  // 20 characters
    const double lineHeight = UIFont::systemFontOfSize(15).lineHeight();
    const CGRect wide = boundingRectWithSize(text, {999, 999}, kWrap, fontOf(15));
    EXPECT_NEAR(wide.size.height, lineHeight, 0.01);
    // 20 characters at about 15 points each make roughly 300 points on one line.
    EXPECT_NEAR(wide.size.width, 20 * 15, 20);

    const CGRect narrow = boundingRectWithSize(text, {100, 999}, kWrap, fontOf(15));
    // With line-fragment origin the rect starts at the origin.
    EXPECT_EQ(narrow.origin, CGPointZero);
    EXPECT_LE(narrow.size.width, 100);
    const int lines = int(std::lround(narrow.size.height / lineHeight));
    // About 300 points of text in a 100-point box needs at least 3 lines; the height must then be
    // a whole number of lines.
    EXPECT_GE(lines, 3);
    EXPECT_NEAR(narrow.size.height, lines * lineHeight, 0.01);
}

TEST_F(TextMeasurementTest, LatinWordsWrapAtSpaces)
{
    const CGRect rect = boundingRectWithSize("alpha beta gamma delta", {80, 999}, kWrap, fontOf(15));
    // 0.01 is taken off to allow for rounding in the heights.
    EXPECT_GE(rect.size.height, 2 * UIFont::systemFontOfSize(15).lineHeight() - 0.01);
    EXPECT_LE(rect.size.width, 80);
}

TEST_F(TextMeasurementTest, LineSpacingAddsBetweenLinesOnly)
{
    const std::string text = "这是一个很长的中文句子用于测试换行的效果";
    NSTextAttributes spaced = fontOf(15);
    spaced.paragraphStyle = NSParagraphStyle{};
    spaced.paragraphStyle->lineSpacing = 10;
    const CGRect plain = boundingRectWithSize(text, {100, 999}, kWrap, fontOf(15));
    const CGRect withSpacing = boundingRectWithSize(text, {100, 999}, kWrap, spaced);
    const int lines = int(std::lround(plain.size.height / UIFont::systemFontOfSize(15).lineHeight()));
    // Spacing goes only between lines, so 4 lines grow by 10 * 3 = 30 points.
    EXPECT_NEAR(withSpacing.size.height - plain.size.height, 10.0 * (lines - 1), 0.01);
    // One line: no spacing at all.
    EXPECT_NEAR(boundingRectWithSize("短", {100, 999}, kWrap, spaced).size.height,
        boundingRectWithSize("短", {100, 999}, kWrap, fontOf(15)).size.height, 0.01);
}

TEST_F(TextMeasurementTest, BoxHeightKeepsOnlyTheLinesThatFitButAtLeastOne)
{
    const std::string text = "这是一个很长的中文句子用于测试换行的效果";
    const double lineHeight = UIFont::systemFontOfSize(15).lineHeight();
    // A box 2.5 lines tall keeps 2 whole lines and drops the partial third.
    EXPECT_NEAR(
        boundingRectWithSize(text, {100, 2.5 * lineHeight}, kWrap, fontOf(15)).size.height, 2 * lineHeight, 0.01);
    // A box shorter than one line still keeps one line.
    EXPECT_NEAR(boundingRectWithSize(text, {100, 1}, kWrap, fontOf(15)).size.height, lineHeight, 0.01);
}

TEST_F(TextMeasurementTest, WithoutLineFragmentOriginTheTextIsOneLine)
{
    const std::string text = "这是一个很长的中文句子";
    // Without the option the 50-point width is ignored and the text runs past 100 points.
    const CGRect rect = boundingRectWithSize(text, {50, 999}, NSStringDrawingOptions(0), fontOf(15));
    EXPECT_NEAR(rect.size.height, UIFont::systemFontOfSize(15).lineHeight(), 0.01);
    EXPECT_GT(rect.size.width, 100);
}

TEST_F(TextMeasurementTest, EmptyTextAndDefaultFont)
{
    // Empty text gives a zero rect, not one line's height.
    EXPECT_EQ(boundingRectWithSize("", {100, 100}, kWrap, fontOf(15)), CGRectZero);
    EXPECT_EQ(sizeWithFont("", UIFont::systemFontOfSize(15)), CGSizeZero);
    // No font attribute: the 12-point default.
    EXPECT_EQ(sizeWithAttributes("中文", {}), sizeWithAttributes("中文", fontOf(12)));
}

TEST_F(TextMeasurementTest, InvalidUtf8IsMeasuredNotRejected)
{
    // The literal is split because a hex escape would otherwise take in the following hex digits
    // "cd".
    const CGSize size = sizeWithFont(std::string("ab\xFF\xFE"
                                                 "cd"),
        UIFont::systemFontOfSize(15));
    // The invalid bytes are measured as something with width rather than dropped or failing the
    // whole string.
    EXPECT_GT(size.width, sizeWithFont("abcd", UIFont::systemFontOfSize(15)).width);
}

TEST_F(TextMeasurementTest, AMeasureIsTheSameAfterTextsLaidOutOtherwise)
{
    // Layouts are reused from text to text: none may carry a setting into the next.
    const std::string text = "竹纤维毛巾 Bamboo towel No. 12 青城百货";
    const auto measure = [&] { return boundingRectWithSize(text, {120, 999}, kWrap, fontOf(14)).size; };
    const CGSize before = measure();

    // Mixed fonts, double underline, line spacing, justification, centring, middle truncation, a
    // line limit and drawing into an image all go through the same layout machinery before
    // measuring again.
    NSMutableAttributedString styled(text, {.font = UIFont::boldSystemFontOfSize(20)});
    styled.addAttribute(NSFontAttributeName, UIFont::systemFontOfSize(9), NSMakeRange(0, 3));
    styled.addAttribute(NSUnderlineStyleAttributeName, NSUnderlineStyleDouble, NSMakeRange(2, 6));
    NSParagraphStyle paragraph;
    paragraph.lineSpacing = 7;
    paragraph.alignment = NSTextAlignment::Justified;
    styled.addAttribute(NSParagraphStyleAttributeName, paragraph, NSMakeRange(0, styled.length()));
    platform::TextStyle style;
    style.numberOfLines = 2;
    style.alignment = NSTextAlignment::Center;
    style.lineBreakMode = NSLineBreakMode::ByTruncatingMiddle;
    // The result is not used; only whatever this call leaves behind in reused layouts matters.
    platform::textSizeThatFits(styled, style, {40, 0});
    style.numberOfLines = 1;
    DrawingContext context = DrawingContext::forImage({60, 60}, 1);
    context.drawText(styled, CGRectMake(0, 0, 40, 60), style);  // one line, cut in the middle
    // The result is ignored here too; this is one more layout before the measurement is repeated.
    boundingRectWithSize(styled, {30, 30}, kWrap);

    // The comparison is exact, so any setting carried over from the styled layouts would change
    // the size.
    EXPECT_EQ(measure(), before);
}

TEST_F(TextMeasurementTest, LabelSizeThatFitsHonoursItsLineLimit)
{
    const NSAttributedString text("这是一个很长的中文句子用于测试换行的效果");
    platform::TextStyle style;
    style.font = UIFont::systemFontOfSize(15);
    const double lineHeight = style.font.lineHeight();

    style.numberOfLines = 1;  // one line at its natural width, whatever the box
    CGSize size = platform::textSizeThatFits(text, style, {100, 999});
    EXPECT_NEAR(size.height, lineHeight, 0.01);
    EXPECT_GT(size.width, 100);

    style.numberOfLines = 2;
    size = platform::textSizeThatFits(text, style, {100, 999});
    EXPECT_NEAR(size.height, 2 * lineHeight, 0.01);
    // Two lines wrap within the 100-point width, so the height is exactly 2 lines.
    EXPECT_LE(size.width, 100);

    style.numberOfLines = 0;
    // 0 means no line limit, and unlike boundingRectWithSize the 10-point box height does not cut
    // the text down to one line.
    size = platform::textSizeThatFits(text, style, {100, 10});
    EXPECT_GE(size.height, 3 * lineHeight - 0.01);
}

}  // namespace
