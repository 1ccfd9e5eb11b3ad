/*
 * Tests NSAttributedString and its mutable form: lengths and ranges in UTF-16 units, and
 * attributes laid over ranges where a later add overrides an earlier one. It also covers runs that
 * tile the text, ranges clipped at the end, and measuring and drawing that honour each range's
 * font, colour and line spacing. Measuring uses sizeOfAttributedString and boundingRectWithSize.
 * Drawing renders into a DrawingContext image, and inkBox locates the coloured pixels.
 */
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/NSStringDrawing.h"
#include "tests/graphics/Pixels.h"
#include "tests/support/PlatformTest.h"

namespace {

using graphics_test::inkBox;
using graphics_test::Pixel;

class AttributedStringTest : public PlatformTest {};

TEST_F(AttributedStringTest, LengthCountsUtf16Units)
{
    struct Case {
        const char* text;
        std::size_t length;
    };
    // "é" and "中" are one unit each and the emoji two, so "é中😀" is 4.
    for (const Case& c : {Case{"", 0}, Case{"abc", 3}, Case{"恭喜您获奖", 5}, Case{"a😀b", 4}, Case{"é中😀", 4}}) {
        EXPECT_EQ(NSAttributedString(c.text).length(), c.length) << c.text;
    }
}

TEST_F(AttributedStringTest, AttributesLayOverRangesAndLaterOnesWin)
{
    NSMutableAttributedString text("productName\nvendor");  // 11 + 1 + 6
    text.addAttribute(NSFontAttributeName, UIFont::systemFontOfSize(15), NSMakeRange(0, 11));
    text.addAttribute(NSFontAttributeName, UIFont::systemFontOfSize(11), NSMakeRange(12, 6));
    text.addAttribute(NSForegroundColorAttributeName, UIColor::whiteColor(), NSMakeRange(0, text.length()));
    // The bold 20-point font over 5..6 overrides the 15-point font there.
    text.addAttribute(NSFontAttributeName, UIFont::boldSystemFontOfSize(20), NSMakeRange(5, 2));

    EXPECT_EQ(text.attributesAtIndex(0).font, UIFont::systemFontOfSize(15));
    EXPECT_EQ(text.attributesAtIndex(5).font, UIFont::boldSystemFontOfSize(20));
    EXPECT_EQ(text.attributesAtIndex(7).font, UIFont::systemFontOfSize(15));
    // The line break lies between the two font ranges, yet it still has the colour.
    EXPECT_EQ(text.attributesAtIndex(11).font, std::nullopt);  // the line break
    EXPECT_EQ(text.attributesAtIndex(17).font, UIFont::systemFontOfSize(11));
    EXPECT_EQ(text.attributesAtIndex(17).foregroundColor, UIColor::whiteColor());
    // An index past the end gives empty attributes rather than failing.
    EXPECT_TRUE(text.attributesAtIndex(18).empty());  // past the end

    // Runs cover the text, in order, without gaps.
    std::size_t next = 0;
    for (const auto& run : text.runs()) {
        EXPECT_EQ(run.range.location, next);
        next = run.range.location + run.range.length;
    }
    EXPECT_EQ(next, text.length());
}

TEST_F(AttributedStringTest, SetRemoveClipAndAppend)
{
    NSMutableAttributedString text("忘记密码？", {.foregroundColor = UIColor::redColor()});
    // The range 3..102 is clipped to the five-unit text, so only indices 3 and 4 are underlined.
    text.addAttribute(NSUnderlineStyleAttributeName, NSUnderlineStyleSingle, NSMakeRange(3, 100));  // clipped
    EXPECT_EQ(text.attributesAtIndex(4).underlineStyle, NSUnderlineStyleSingle);
    EXPECT_EQ(text.attributesAtIndex(2).underlineStyle, std::nullopt);

    text.removeAttribute(NSForegroundColorAttributeName, NSMakeRange(0, 1));
    EXPECT_EQ(text.attributesAtIndex(0).foregroundColor, std::nullopt);
    EXPECT_EQ(text.attributesAtIndex(1).foregroundColor, UIColor::redColor());

    // setAttributes replaces everything over 1..3, dropping the colour and the underline there.
    text.setAttributes({.font = UIFont::systemFontOfSize(9)}, NSMakeRange(1, 3));
    EXPECT_EQ(text.attributesAtIndex(2), NSTextAttributes{.font = UIFont::systemFontOfSize(9)});

    // A range wholly past the end is ignored.
    text.addAttributes({.font = UIFont::systemFontOfSize(30)}, NSMakeRange(10, 2));  // past the end: nothing
    text.appendAttributedString(NSAttributedString("😀", {.font = UIFont::systemFontOfSize(40)}));
    EXPECT_EQ(text.string(), "忘记密码？😀");
    // Five units plus the two-unit emoji make 7.
    EXPECT_EQ(text.length(), 7u);
    EXPECT_EQ(text.attributesAtIndex(6).font, UIFont::systemFontOfSize(40));
    // Index 4 lies outside the setAttributes range, so it never received a font.
    EXPECT_EQ(text.attributesAtIndex(4).font, std::nullopt);
}

TEST_F(AttributedStringTest, FontRangeOverChineseMeasuresEachPartInItsFont)
{
    // Two characters at 15 points and two at 30: 15 + 15 + 30 + 30 wide.
    NSMutableAttributedString text("中文字符", {.font = UIFont::systemFontOfSize(15)});
    const double plain = sizeOfAttributedString(text).width;
    text.addAttribute(NSFontAttributeName, UIFont::systemFontOfSize(30), NSMakeRange(2, 2));
    const CGSize mixed = sizeOfAttributedString(text);
    // Doubling half the characters gives 2×15 + 2×30 = 90, which is 1.5 times the plain 60.
    EXPECT_NEAR(mixed.width, plain * 1.5, 0.05);
    // The line takes its height from the tallest font.
    EXPECT_NEAR(mixed.height, UIFont::systemFontOfSize(30).lineHeight(), 0.5);
}

TEST_F(AttributedStringTest, RangesAfterAnEmojiLandOnTheRightCharacters)
{
    // The emoji takes two UTF-16 units; range (3, 1) is the last "中" only.
    NSMutableAttributedString text("中😀中", {.font = UIFont::systemFontOfSize(15)});
    ASSERT_EQ(text.length(), 4u);
    const double before = sizeOfAttributedString(text).width;
    text.addAttribute(NSFontAttributeName, UIFont::systemFontOfSize(45), NSMakeRange(3, 1));
    // Growing only the last character from 15 to 45 points adds 30, which holds only if range (3,
    // 1) lands on it.
    EXPECT_NEAR(sizeOfAttributedString(text).width - before, 30, 0.05);
}

TEST_F(AttributedStringTest, ColourRangeIsDrawnOnItsCharactersOnly)
{
    // "中中": black first glyph, red second one.
    NSMutableAttributedString text("中中", {.font = UIFont::systemFontOfSize(20)});
    text.addAttribute(NSForegroundColorAttributeName, UIColor::redColor(), NSMakeRange(1, 1));
    DrawingContext context = DrawingContext::forImage({40, 30}, 1);
    platform::TextStyle style;
    // Left alignment starts the first 20-point glyph at x 0, so black ends near 20 and red starts
    // near 20, with one pixel of slack each way.
    style.alignment = NSTextAlignment::Left;
    context.drawText(text, CGRectMake(0, 0, 40, 30), style);
    const auto image = context.takeImage();

    const auto red = [](const Pixel& p) { return p.a > 200 && p.r > 200 && p.g < 50; };
    const auto black = [](const Pixel& p) { return p.a > 200 && p.r < 50; };
    const auto redBox = inkBox(*image, red), blackBox = inkBox(*image, black);
    ASSERT_TRUE(redBox && blackBox);
    EXPECT_LE(blackBox->x1, 21);
    EXPECT_GE(redBox->x0, 19);
}

TEST_F(AttributedStringTest, ParagraphStyleSpacingAppliesToAttributedMeasure)
{
    NSMutableAttributedString text("第一行\n第二行\n第三行", {.font = UIFont::systemFontOfSize(15)});
    const double plain = boundingRectWithSize(text, {300, 999}, NSStringDrawingUsesLineFragmentOrigin).size.height;
    NSMutableParagraphStyle style;
    style.lineSpacing = 4;
    // Spacing of 4 between each pair of the three lines adds two gaps: +8.
    text.addAttribute(NSParagraphStyleAttributeName, style, NSMakeRange(0, text.length()));
    EXPECT_NEAR(
        boundingRectWithSize(text, {300, 999}, NSStringDrawingUsesLineFragmentOrigin).size.height, plain + 8, 0.01);
}

}  // namespace
