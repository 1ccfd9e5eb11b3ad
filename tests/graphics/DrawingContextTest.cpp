/*
 * Tests DrawingContext by drawing into an offscreen image and reading the pixels back with inkBox
 * and pixelAt. Each test follows the same order: create a context with forImage(points, scale),
 * issue fill, stroke, clip, image or text calls, call takeImage, then check where the ink landed.
 * The DrawingContextTest fixture adds solid() to make plain source images. LabelTextTest builds on
 * it with helpers that draw label-style text into a 200 x 100 point image. Checks cover
 * content-mode placement, stretched-image reuse, tinting, rounded outlines and clips, group alpha,
 * text layout and truncation, emoji colour, and reading back a saved PNG.
 */
#include "platform/graphics/DrawingContext.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/UIGraphics.h"
#include "tests/graphics/Pixels.h"
#include "tests/support/PlatformTest.h"

#include <algorithm>
#include <cmath>
#include <pango/pango.h>

namespace {

using graphics_test::inkBox;
using graphics_test::Pixel;
using graphics_test::pixelAt;

// Opaque red as pixelAt reads it. Every comparison with it needs an exact, unblended pixel, so it
// is only checked well inside filled areas.
const Pixel kRed{255, 0, 0, 255};

class DrawingContextTest : public PlatformTest {
protected:
    // A solid image of `points` at `scale`.
    static std::shared_ptr<UIImage> solid(CGSize points, double scale, const UIColor& color)
    {
        DrawingContext context = DrawingContext::forImage(points, scale);
        // The fill covers the whole bounds, so every pixel of the returned image has the colour.
        context.fillRect({{0, 0}, points}, color);
        return context.takeImage();
    }
};

TEST_F(DrawingContextTest, ContentModesPlaceTheImage)
{
    // Center example: x = 10 + (100 - 40) / 2 = 40 and y = 20 + (50 - 20) / 2 = 35. Right: x = 10
    // + 100 - 40 = 70. Bottom: y = 20 + 50 - 20 = 50.
    const CGRect bounds = CGRectMake(10, 20, 100, 50);
    const CGSize image{40, 20};
    struct Case {
        UIViewContentMode mode;
        CGRect expected;
    };
    const Case cases[] = {
        {UIViewContentMode::ScaleToFill, bounds},
        {UIViewContentMode::ScaleAspectFit, CGRectMake(10, 20, 100, 50)},  // same aspect as the bounds
        {UIViewContentMode::Center, CGRectMake(40, 35, 40, 20)},
        {UIViewContentMode::Top, CGRectMake(40, 20, 40, 20)},
        {UIViewContentMode::Bottom, CGRectMake(40, 50, 40, 20)},
        {UIViewContentMode::Left, CGRectMake(10, 35, 40, 20)},
        {UIViewContentMode::Right, CGRectMake(70, 35, 40, 20)},
        {UIViewContentMode::TopLeft, CGRectMake(10, 20, 40, 20)},
        {UIViewContentMode::TopRight, CGRectMake(70, 20, 40, 20)},
        {UIViewContentMode::BottomLeft, CGRectMake(10, 50, 40, 20)},
        {UIViewContentMode::BottomRight, CGRectMake(70, 50, 40, 20)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::contentRectForMode(c.mode, image, bounds), c.expected) << int(c.mode);

    const CGSize tall{20, 40};
    // Fit takes the smaller ratio, min(100 / 20, 50 / 40) = 1.25, giving 25 x 50. That is centred
    // at x = 10 + (100 - 25) / 2 = 47.5.
    EXPECT_EQ(
        platform::contentRectForMode(UIViewContentMode::ScaleAspectFit, tall, bounds), CGRectMake(47.5, 20, 25, 50));
    // Fill takes the larger ratio, 5, giving 100 x 200. That is centred at y = 20 + (50 - 200) / 2
    // = -55, so it overflows the bounds.
    EXPECT_EQ(
        platform::contentRectForMode(UIViewContentMode::ScaleAspectFill, tall, bounds), CGRectMake(10, -55, 100, 200));
    // A zero-sized image must give a zero size at Center, not an error or a non-finite result.
    EXPECT_EQ(platform::contentRectForMode(UIViewContentMode::Center, CGSizeZero, bounds).size, CGSizeZero);
}

TEST_F(DrawingContextTest, ImageDrawnAspectFitAtScaleTwo)
{
    const auto image = solid({20, 10}, 2, UIColor::redColor());  // 40 x 20 pixels
    DrawingContext context = DrawingContext::forImage({30, 30}, 2);
    // Fit scale is min(30 / 20, 30 / 10) = 1.5, so the 20 x 10 image becomes 30 x 15 points.
    context.drawImage(*image, CGRectMake(0, 0, 30, 30), UIViewContentMode::ScaleAspectFit);
    const auto result = context.takeImage();
    EXPECT_EQ(result->scale(), 2);
    // x1 and y1 lie one past the last inked pixel. Here 30 points at scale 2 cover pixels 0 to 59,
    // and x1 reads 60.
    const auto box = inkBox(*result);
    ASSERT_TRUE(box);
    // 30 x 15 points centred vertically: pixels (0, 15) to (60, 45).
    EXPECT_EQ(box->x0, 0);
    EXPECT_EQ(box->x1, 60);
    EXPECT_EQ(box->y0, 15);
    EXPECT_EQ(box->y1, 45);
    // Pixel (30, 30) is the point (15, 15), the middle of the drawn band.
    EXPECT_EQ(pixelAt(*result, 30, 30), kRed);
}

TEST_F(DrawingContextTest, AnImageDrawnAtTwoSizesIsRightAtBoth)
{
    // Red on the left, blue on the right. Its stretched copies are kept by drawn size, so
    // each draw must get the copy of its own size.
    DrawingContext source = DrawingContext::forImage({2, 1}, 1);
    source.fillRect(CGRectMake(0, 0, 1, 1), UIColor::redColor());
    source.fillRect(CGRectMake(1, 0, 1, 1), UIColor::blueColor());
    const auto image = source.takeImage();
    // Each draw uses a fresh 40 x 20 context at scale 1, so the ink box is in points. The tinted
    // path paints white over the image's shape, so colours are only checked untinted.
    const auto drawn = [](const UIImage& picture, CGRect rect, bool tinted) {
        DrawingContext context = DrawingContext::forImage({40, 20}, 1);
        if (tinted)
            context.drawImageTinted(picture, rect, UIViewContentMode::ScaleToFill, UIColor::whiteColor());
        else
            context.drawImageInRect(picture, rect);
        return context.takeImage();
    };
    // Sizes differ in both width and height. Small and tall are repeated after large, so a second
    // draw at a size already kept must still match.
    const CGRect small = CGRectMake(1, 1, 4, 2), tall = CGRectMake(10, 2, 4, 12), large = CGRectMake(16, 2, 24, 12);
    for (const bool tinted : {false, true}) {
        for (const CGRect rect : {small, tall, large, small, tall}) {
            SCOPED_TRACE(::testing::Message() << (tinted ? "tinted " : "") << rect.width() << " x " << rect.height());
            const auto shown = drawn(*image, rect, tinted);
            const auto box = inkBox(*shown);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->x0, rect.minX());
            EXPECT_EQ(box->x1, rect.maxX());
            EXPECT_EQ(box->y0, rect.minY());
            EXPECT_EQ(box->y1, rect.maxY());
            if (!tinted) {
                // Stretching keeps the red left half at the top-left corner and the blue right
                // half at the bottom-right.
                EXPECT_EQ(pixelAt(*shown, int(rect.minX()), int(rect.minY())), kRed);
                EXPECT_EQ(pixelAt(*shown, int(rect.maxX()) - 1, int(rect.maxY()) - 1), (Pixel{0, 0, 255, 255}));
            }
            // The same as the first draw of an image that has kept nothing yet.
            const auto first = drawn(*UIImage::imageWithCGImage(image->CGImage()), rect, tinted);
            // The PNG bytes must match exactly, so a reused stretched copy must give the same
            // pixels as one made fresh.
            EXPECT_EQ(first->pngData(), shown->pngData());
        }
    }
}

TEST_F(DrawingContextTest, TemplateImageIsPaintedInTheTint)
{
    const auto image = solid({4, 4}, 1, UIColor::blackColor().withAlpha(0.5));
    DrawingContext context = DrawingContext::forImage({4, 4}, 1);
    // The image's own colour is ignored; only its alpha of 0.5 shapes the blue paint.
    context.drawImageTinted(*image, CGRectMake(0, 0, 4, 4), UIViewContentMode::ScaleToFill, UIColor::blueColor());
    // Blue reads 128 rather than 255, so pixelAt's channels carry the alpha multiplied in: 255 x
    // 0.5 rounds to 128.
    EXPECT_EQ(pixelAt(*context.takeImage(), 2, 2), (Pixel{0, 0, 128, 128}));
}

TEST_F(DrawingContextTest, RoundedRectStrokeFollowsTheOutlineOnly)
{
    DrawingContext context = DrawingContext::forImage({40, 40}, 1);
    context.strokeRoundedRect(CGRectMake(5, 5, 30, 30), 10, UIColor::redColor(), 2);
    const auto image = context.takeImage();
    // The 2-point line is centred on the outline, so it spans y 4 to 6 around the edge at y 5.
    EXPECT_EQ(pixelAt(*image, 20, 4), kRed);  // top edge, line from y 4 to 6
    EXPECT_EQ(pixelAt(*image, 20, 5), kRed);
    EXPECT_EQ(pixelAt(*image, 4, 20), kRed);      // left edge
    EXPECT_EQ(pixelAt(*image, 20, 20), Pixel{});  // inside
    // With radius 10 the arc's centre is (15, 15). Its nearest point to the corner is 15 - 10 /
    // sqrt(2), about 7.9, so pixel (5, 5) stays clear.
    EXPECT_EQ(pixelAt(*image, 5, 5), Pixel{});    // the corner is cut round
    EXPECT_GT(pixelAt(*image, 8, 8).a, 100);      // the arc passes near (7.9, 7.9)
    const auto box = inkBox(*image);
    ASSERT_TRUE(box);
    // Half the line width falls outside the rectangle on each side: 5 - 1 = 4 and 35 + 1 = 36.
    EXPECT_EQ(box->x0, 4);
    EXPECT_EQ(box->x1, 36);
}

TEST_F(DrawingContextTest, BorderStaysInsideTheBounds)
{
    DrawingContext context = DrawingContext::forImage({30, 30}, 1);
    context.drawBorder(CGRectMake(5, 5, 20, 20), 0, 4, UIColor::redColor());
    const auto image = context.takeImage();
    const auto box = inkBox(*image);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->x0, 5);
    EXPECT_EQ(box->y0, 5);
    EXPECT_EQ(box->x1, 25);
    EXPECT_EQ(box->y1, 25);
    EXPECT_EQ(pixelAt(*image, 8, 15), kRed);
    EXPECT_EQ(pixelAt(*image, 9, 15), Pixel{});
}

TEST_F(DrawingContextTest, GroupAlphaAppliesOnceToOverlappingDrawing)
{
    DrawingContext context = DrawingContext::forImage({4, 1}, 1);
    context.pushGroup();
    context.fillRect(CGRectMake(0, 0, 3, 1), UIColor::redColor());
    context.fillRect(CGRectMake(1, 0, 3, 1), UIColor::redColor());
    // The group is composited once at 0.5. Two separate half-alpha fills would give 0.5 + 0.5 x
    // 0.5 = 0.75, about 191, where they overlap.
    context.popGroup(0.5);
    const auto image = context.takeImage();
    // Pixel 1 is covered by both fills and pixel 3 only by the second, so equal pixels mean the
    // overlap was flattened first.
    EXPECT_EQ(pixelAt(*image, 1, 0), pixelAt(*image, 3, 0));  // overlap no darker
    EXPECT_EQ(pixelAt(*image, 1, 0).a, 128);
}

TEST_F(DrawingContextTest, RoundedClipCutsTheCorners)
{
    DrawingContext context = DrawingContext::forImage({20, 20}, 1);
    // The save is what lets restore remove the clip. Without it the later blue fill would be
    // clipped away.
    context.save();
    // Radius 10 on a 20-point square leaves a circle.
    context.clipToRoundedRect(CGRectMake(0, 0, 20, 20), 10);
    context.fillRect(CGRectMake(0, 0, 20, 20), UIColor::redColor());
    context.restore();
    context.fillRect(CGRectMake(19, 19, 1, 1), UIColor::blueColor());  // the clip is gone again
    const auto image = context.takeImage();
    EXPECT_EQ(pixelAt(*image, 0, 0), Pixel{});
    EXPECT_EQ(pixelAt(*image, 10, 10), kRed);
    // (19, 19) lies outside the circle, so blue shows there only because the clip was removed.
    EXPECT_EQ(pixelAt(*image, 19, 19), (Pixel{0, 0, 255, 255}));
}

// Text drawn like a label: where its ink lands.
class LabelTextTest : public DrawingContextTest {
protected:
    // draw defaults to vertically centred text (topAligned false), while image defaults to
    // top-aligned. Tests that call image directly get top alignment unless they pass false.
    std::optional<graphics_test::Box> draw(
        const std::string& text, CGRect rect, platform::TextStyle style, bool topAligned = false)
    {
        return inkBox(*image(NSAttributedString(text), rect, style, topAligned));
    }
    // The text drawn into a 200 x 100 point image.
    std::shared_ptr<UIImage> image(
        const NSAttributedString& text, CGRect rect, platform::TextStyle style, bool topAligned = true)
    {
        // Scale 1 makes pixel coordinates equal to points, so ink boxes compare directly with
        // rects and line heights.
        DrawingContext context = DrawingContext::forImage({200, 100}, 1);
        context.drawText(text, rect, style, topAligned);
        return context.takeImage();
    }
    platform::TextStyle style()
    {
        // Only the font is set; alignment, line limit and break mode keep TextStyle's defaults.
        platform::TextStyle s;
        s.font = UIFont::systemFontOfSize(15);
        return s;
    }
};

TEST_F(LabelTextTest, TextIsCentredVerticallyAndAlignedAsAsked)
{
    const CGRect rect = CGRectMake(20, 10, 160, 80);
    auto s = style();
    const auto left = draw("中文", rect, s);
    ASSERT_TRUE(left);
    // The ink's middle must lie within 3 points of the rect's middle, y 50.
    EXPECT_NEAR(left->midY(), rect.midY(), 3);
    EXPECT_NEAR(left->x0, 20, 2);

    s.alignment = NSTextAlignment::Right;
    const auto right = draw("中文", rect, s);
    // 180 is the rect's right edge, 20 + 160.
    EXPECT_NEAR(right->x1, 180, 2);

    s.alignment = NSTextAlignment::Center;
    const auto centre = draw("中文", rect, s);
    EXPECT_NEAR(centre->midX(), 100, 2);

    // A fresh style() resets the alignment. The top-aligned ink must start within 6 points of the
    // rect's top at y 10.
    const auto top = draw("中文", rect, style(), true);
    EXPECT_LT(top->y0, 10 + 6);
}

TEST_F(LabelTextTest, OneLineIsTruncatedAtTheTail)
{
    const std::string text = "这是一个很长的中文句子用于测试截断";
    auto s = style();
    const auto full = draw(text, CGRectMake(0, 0, 200, 100), s);
    const auto cut = draw(text, CGRectMake(0, 0, 100, 100), s);
    ASSERT_TRUE(full && cut);
    EXPECT_GT(full->x1, 150);
    EXPECT_LE(cut->x1, 100);
    EXPECT_EQ(cut->y1 - cut->y0, full->y1 - full->y0);  // still one line
}

TEST_F(LabelTextTest, LineLimitCutsWrappedText)
{
    const std::string text = "这是一个很长的中文句子用于测试换行和行数限制的效果好不好";
    const double lineHeight = UIFont::systemFontOfSize(15).lineHeight();
    auto s = style();
    s.numberOfLines = 2;
    const auto two = draw(text, CGRectMake(0, 0, 100, 100), s);
    s.numberOfLines = 0;
    const auto all = draw(text, CGRectMake(0, 0, 100, 100), s);
    ASSERT_TRUE(two && all);
    EXPECT_LE(two->x1, 100);
    EXPECT_LT(two->y1 - two->y0, 2 * lineHeight + 1);
    EXPECT_GT(two->y1 - two->y0, lineHeight);
    // With no line limit (0) the same text wraps to more than three lines, so the limit of 2 above
    // did cut it.
    EXPECT_GT(all->y1 - all->y0, 3 * lineHeight);
}

// A name over a smaller second line, as list rows show a product and its vendor.
NSAttributedString nameOverSmallerLine(const std::string& name, const std::string& second)
{
    NSMutableAttributedString text(name + "\n" + second);
    // Ranges count UTF-16 units, not bytes: "产品名称" is 12 UTF-8 bytes but 4 units.
    const std::size_t nameLength = platform::utf16Length(name);
    text.addAttribute(NSFontAttributeName, UIFont::systemFontOfSize(15), NSMakeRange(0, nameLength));
    // nameLength + 1 skips the newline, so the smaller font covers only the second line.
    text.addAttribute(
        NSFontAttributeName, UIFont::systemFontOfSize(11), NSMakeRange(nameLength + 1, platform::utf16Length(second)));
    return text;
}

TEST_F(LabelTextTest, LinesOfMixedSizesAreDrawnWhileTheyFitTheHeight)
{
    const NSAttributedString text = nameOverSmallerLine("产品名称", "商家名称");
    const double nameLine = UIFont::systemFontOfSize(15).lineHeight();
    auto s = style();
    s.numberOfLines = 0;
    // A height of 999 leaves room for every line, so this is the full two-line height.
    const double measured = platform::textSizeThatFits(text, s, {200, 999}).height;
    // The second line must add more than 10 points, so the shown and hidden cases can be told
    // apart by y1.
    ASSERT_GT(measured, nameLine + 10);
    struct Case {
        double height;
        bool secondLineShown;
    };
    const Case cases[] = {
        {measured, true}, {std::ceil(measured * 2) / 2, true},  // rounded up to whole pixels, as labels are
        {measured + 30, true}, {measured - 1, false}, {nameLine, false}, {1, false},  // at least one line
    };
    // Both break modes must decide the same way whether the partly fitting second line is drawn.
    for (NSLineBreakMode mode : {NSLineBreakMode::ByTruncatingTail, NSLineBreakMode::ByWordWrapping}) {
        s.lineBreakMode = mode;
        for (const Case& c : cases) {
            const auto box = inkBox(*image(text, CGRectMake(0, 0, 200, c.height), s));
            ASSERT_TRUE(box) << c.height;
            if (c.secondLineShown)
                EXPECT_GT(box->y1, nameLine + 2) << "height " << c.height << ", mode " << int(mode);
            else
                EXPECT_LE(box->y1, nameLine + 1) << "height " << c.height << ", mode " << int(mode);
        }
    }
}

TEST_F(LabelTextTest, ACutLineEndsInAnEllipsisWhenItsParagraphGoesOn)
{
    const std::string longLine = "这是一个很长的中文句子用于测试换行的效果";
    const double lineHeight = UIFont::systemFontOfSize(15).lineHeight();
    struct Case {
        const char* name;
        NSAttributedString text;
        NSLineBreakMode mode;
        int numberOfLines;
        double height;
        bool ellipsis;
    };
    const Case cases[] = {
        {"long paragraph cut by the height", NSAttributedString(longLine), NSLineBreakMode::ByTruncatingTail, 0,
            2.5 * lineHeight, true},
        {"word wrapping only clips", NSAttributedString(longLine), NSLineBreakMode::ByWordWrapping, 0, 2.5 * lineHeight,
            false},
        {"long second paragraph cut by the line limit", NSAttributedString("短句\n" + longLine),
            NSLineBreakMode::ByTruncatingTail, 2, 100, true},
        {"cut where a paragraph ends", NSAttributedString("短句\n短句\n短句"), NSLineBreakMode::ByTruncatingTail, 0,
            2.5 * lineHeight, false},
        {"long name over a smaller line", nameOverSmallerLine(longLine, "商家名称"), NSLineBreakMode::ByTruncatingTail,
            0, 1.5 * lineHeight, true},
    };
    for (const Case& c : cases) {
        auto s = style();
        s.lineBreakMode = c.mode;
        s.numberOfLines = c.numberOfLines;
        const auto drawn = image(c.text, CGRectMake(0, 0, 100, c.height), s);
        const auto all = inkBox(*drawn);
        ASSERT_TRUE(all) << c.name;
        // A line that only partly fits is not drawn, so no ink passes the rect's height.
        EXPECT_LE(all->y1, c.height) << c.name;
        // The last line's final columns: an ellipsis is a row of dots, a character is tall.
        const int bandTop = all->y1 - int(lineHeight) + 2;
        const auto lastLine = inkBoxWithin(*drawn, {0, bandTop, 200, all->y1}, graphics_test::anyInk);
        ASSERT_TRUE(lastLine) << c.name;
        // The last 3 columns of the last line decide: an ellipsis there is at most 5 pixels tall,
        // a character taller.
        const auto end =
            inkBoxWithin(*drawn, {lastLine->x1 - 3, bandTop, lastLine->x1, all->y1}, graphics_test::anyInk);
        EXPECT_EQ(end->y1 - end->y0 <= 5, c.ellipsis) << c.name;
    }
}

TEST_F(LabelTextTest, TextAtAPointStartsThere)
{
    DrawingContext context = DrawingContext::forImage({200, 60}, 1);
    // The point is the top-left of the line. Ink starts near x 30, not above y 20, and ends within
    // 16 points for a 12-point font.
    context.drawTextAtPoint(
        "最后更新：无记录", CGPointMake(30, 20), UIFont::systemFontOfSize(12), UIColor::blackColor());
    const auto box = inkBox(*context.takeImage());
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->x0, 30, 2);
    EXPECT_GE(box->y0, 20);
    EXPECT_LT(box->y1, 20 + 16);
}

// Emoji come from the colour emoji face where the Chinese and Latin faces have none: drawn
// in their own colours, never as a box of hex digits in the text's colour.
TEST_F(LabelTextTest, EmojiTheTextFacesLackAreDrawnInColour)
{
    struct Case {
        const char* text;
        bool colour;
    };
    const Case cases[] = {
        {"🐎", true},
        {"😀", true},
        {"😀草原🐎", true},
        {"草原 Moravi ☺ 1#", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::gfx::PooledLayout layout = platform::gfx::takeLayout();
        pango_layout_set_font_description(
            layout.get(), platform::gfx::sharedFontDescription(UIFont::systemFontOfSize(17)));
        pango_layout_set_text(layout.get(), c.text, -1);
        // No unknown glyphs means some face, including the emoji face, covers every character. A
        // hex box would count as unknown.
        EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.get()), 0);

        platform::TextStyle black = style();
        black.font = UIFont::systemFontOfSize(17);
        black.color = UIColor::blackColor();
        DrawingContext context = DrawingContext::forImage({200, 40}, 2);
        context.drawText(NSAttributedString(c.text), CGRectMake(0, 0, 200, 40), black);
        // A pixel counts as colourful when its channels differ by more than 60. Black text and its
        // grey antialiasing have equal channels, so they never count.
        const auto colourful = inkBox(*context.takeImage(), [](const Pixel& p) {
            return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60;
        });
        EXPECT_EQ(bool(colourful), c.colour);
    }
}

TEST_F(DrawingContextTest, ScreenshotPngReadsBackTheSame)
{
    DrawingContext context = DrawingContext::forImage({10, 10}, 2, true);
    // At scale 2, the left 5 points are pixels 0 to 9.
    context.fillRect(CGRectMake(0, 0, 5, 10), UIColor::rgb255(65, 151, 231));
    const auto shot = context.takeImage();
    const std::string path = home.path() + "/screen.png";
    ASSERT_TRUE(shot->writePNGToFile(path));
    const auto back = UIImage::imageWithContentsOfFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(pixelAt(*back, 2, 2), (Pixel{65, 151, 231, 255}));
    // The third forImage argument gives an opaque context, so the unfilled half reads back opaque
    // black, not transparent.
    EXPECT_EQ(pixelAt(*back, 15, 2), (Pixel{0, 0, 0, 255}));
}

}  // namespace
