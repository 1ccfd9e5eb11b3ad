/*
 * Checks the rounded bar's default colours and its drawing. The helper draws a fresh 100 by 10 bar
 * into a scale-1 image, with a white track and a red fill. The tests then read single pixels to
 * find where the fill ends, whether the ends are rounded, and whether progress outside 0 to 1 is
 * clamped.
 */
#include "src/ui/RoundRectProgressView.h"
#include "platform/graphics/UIGraphics.h"
#include "tests/graphics/Pixels.h"
#include "tests/support/PlatformTest.h"

namespace {

using graphics_test::Pixel;
using graphics_test::pixelAt;

class RoundRectProgressViewTest : public PlatformTest {
protected:
    // The bar drawn into a 100 by 10 image at scale 1: track white, filled part red.
    std::shared_ptr<UIImage> draw(float progress)
    {
        auto bar = RoundRectProgressView::create(CGRectMake(0, 0, 100, 10));
        bar->setTrackTintColor(UIColor::whiteColor());
        bar->setProgressTintColor(UIColor::redColor());
        bar->setProgress(progress);
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(100, 10), false, 1);
        bar->drawRect(CGRectMake(0, 0, 100, 10));
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return image;
    }
    // Thresholds rather than exact values absorb antialiasing; the green channel tells red from
    // white.
    static bool isRed(Pixel p) { return p.r > 200 && p.g < 40 && p.a > 200; }
    static bool isWhite(Pixel p) { return p.r > 200 && p.g > 200 && p.a > 200; }
};

TEST_F(RoundRectProgressViewTest, StartsWithThePlatformColoursAndNoProgress)
{
    auto bar = RoundRectProgressView::create();
    EXPECT_EQ(bar->progress(), 0);
    EXPECT_EQ(bar->progressTintColor(), UIColor::blueColor());
    EXPECT_EQ(bar->trackTintColor(), UIColor::lightGrayColor());
    EXPECT_EQ(bar->borderColor(), UIColor::clearColor());
    EXPECT_EQ(bar->backgroundColor(), UIColor::clearColor());
}

TEST_F(RoundRectProgressViewTest, HalfProgressFillsTheLeftHalfWithRoundedEnds)
{
    auto image = draw(0.5f);
    // At 0.5, 50 of the 100 points are filled, so x 25 and 45 are red and x 75 is track.
    EXPECT_TRUE(isRed(pixelAt(*image, 25, 5)));
    EXPECT_TRUE(isRed(pixelAt(*image, 45, 5)));
    EXPECT_TRUE(isWhite(pixelAt(*image, 75, 5)));
    // Radius 5: the corners stay empty, the filled part's right end is round.
    EXPECT_EQ(pixelAt(*image, 0, 0).a, 0);
    // At the top edge just inside the fill's end, the rounded cap curves away, so this pixel is
    // not red.
    EXPECT_FALSE(isRed(pixelAt(*image, 49, 0)));
}

TEST_F(RoundRectProgressViewTest, ProgressIsClampedToTheTrack)
{
    auto over = draw(1.7f);
    // At 1.7 the fill behaves as full, reaching x 95, while the top-right corner outside the
    // rounding stays transparent.
    EXPECT_TRUE(isRed(pixelAt(*over, 95, 5)));
    EXPECT_EQ(pixelAt(*over, 99, 0).a, 0);

    auto under = draw(-0.2f);
    // At −0.2 there is no fill, so even x 5 shows the track.
    EXPECT_TRUE(isWhite(pixelAt(*under, 5, 5)));
    EXPECT_TRUE(isWhite(pixelAt(*under, 50, 5)));
}

}  // namespace
