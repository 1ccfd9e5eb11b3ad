/*
 * Checks the text-measuring helpers against the platform's own measurements, using the same font
 * and text on both sides. A height within a fixed width wraps the text and rounds both sides up. A
 * width within a fixed height keeps one line and is also rounded up. A missing font means the
 * 15-point system font, and the single-line size is passed through unrounded.
 */
#include "src/ui/GetStringWidthAndHeight.h"
#include "platform/graphics/NSStringDrawing.h"
#include "tests/app_ui/UiTestPrinters.h"
#include "tests/support/PlatformTest.h"

#include <cmath>

namespace {

using GetStringWidthAndHeightTest = PlatformTest;

// Mixed Chinese and Latin text, long enough to need several lines in a 100-point box.
const std::string kText = "每天都有新的优惠券送给你，快来领取吧 and some words";

TEST_F(GetStringWidthAndHeightTest, HeightWithinAWidthIsRoundedUpAndWraps)
{
    const UIFont font = UIFont::systemFontOfSize(14);
    const CGSize wide = GetStringWidthAndHeight::getStringHeight(kText, 1000, font);
    const CGSize narrow = GetStringWidthAndHeight::getStringHeight(kText, 100, font);

    NSTextAttributes attributes;
    attributes.font = font;
    // This is the exact wrapped size with a 999-point height limit; the helper must give the same
    // size once both sides are rounded up.
    const CGRect exact =
        boundingRectWithSize(kText, CGSizeMake(100, 999), NSStringDrawingUsesLineFragmentOrigin, attributes);
    EXPECT_EQ(narrow, CGSizeMake(std::ceil(exact.size.width), std::ceil(exact.size.height)));
    EXPECT_LE(narrow.width, 100);
    // Being more than twice the 1000-point box's height shows that the 100-point box broke the
    // text into more lines.
    EXPECT_GT(narrow.height, 2 * wide.height) << "the narrow box wraps the text into several lines";
    // A whole-number height shows the result was rounded to whole points.
    EXPECT_EQ(narrow.height, std::floor(narrow.height));
}

TEST_F(GetStringWidthAndHeightTest, NoFontMeansTheFifteenPointSystemFont)
{
    EXPECT_EQ(GetStringWidthAndHeight::getStringHeight(kText, 120, std::nullopt),
        GetStringWidthAndHeight::getStringHeight(kText, 120, UIFont::systemFontOfSize(15)));
    // Comparing with a 30-point font shows the default really depends on the size, not just on any
    // font.
    EXPECT_NE(GetStringWidthAndHeight::getStringHeight(kText, 120, std::nullopt),
        GetStringWidthAndHeight::getStringHeight(kText, 120, UIFont::systemFontOfSize(30)));
}

TEST_F(GetStringWidthAndHeightTest, WidthWithinAHeightIsOneLineRoundedUp)
{
    const UIFont font = UIFont::systemFontOfSize(13);
    // The 20 passed here is the height limit, so the text is measured on a single line.
    const CGSize size = GetStringWidthAndHeight::getStringWidth("领取", 20, font);
    const CGSize line = sizeWithFont("领取", font);
    EXPECT_EQ(size.width, std::ceil(line.width));
    EXPECT_EQ(size.height, std::ceil(line.height));
}

TEST_F(GetStringWidthAndHeightTest, SingleLineSizeIsNotRounded)
{
    const UIFont font = UIFont::systemFontOfSize(15);
    NSTextAttributes attributes;
    attributes.font = font;
    EXPECT_EQ(GetStringWidthAndHeight::getStringSize(kText, font), sizeWithAttributes(kText, attributes));
    // An empty text with no font measures zero by both routes.
    EXPECT_EQ(GetStringWidthAndHeight::getStringSize("", std::nullopt), CGSizeMake(0, 0));
}

}  // namespace
