// Image operations of Utilities on real Cairo bitmaps.
#include "src/core/Utilities.h"

#include "platform/graphics/CoreGraphics.h"
#include "platform/graphics/UIGraphics.h"
#include "tests/graphics/Pixels.h"
#include "tests/support/PlatformTest.h"

namespace {

using graphics_test::Pixel;
using graphics_test::pixelAt;

// Left half red, right half white, bottom row blue-ish grey, `width` x 2 pixels at `scale`.
std::shared_ptr<UIImage> sample(double width = 4, double scale = 1)
{
    // Fills the image white, then the left half of row 0 red and the left half of row 1 grey, in
    // points. At scale 2 each point is 2×2 pixels.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(width, 2), true, scale);
    auto context = UIGraphicsGetCurrentContext();
    CGContextSetRGBFillColor(context, 1, 1, 1, 1);
    CGContextFillRect(context, CGRectMake(0, 0, width, 2));
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    CGContextFillRect(context, CGRectMake(0, 0, width / 2, 1));
    CGContextSetRGBFillColor(context, 0.5, 0.5, 0.6, 1);
    CGContextFillRect(context, CGRectMake(0, 1, width / 2, 1));
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

const Pixel kRed{255, 0, 0, 255};
const Pixel kWhite{255, 255, 255, 255};

class UtilitiesImagesTest : public PlatformTest {};

TEST_F(UtilitiesImagesTest, GetNewImageCropsInBitmapPixels)
{
    auto image = sample(4, 2);  // 8 x 4 pixels
    // The rect is in bitmap pixels, not points: x 4 to 8 of an 8-pixel width is the white right
    // half, and the result has scale 1.
    auto right = Utilities::getNewImage(image, CGRectMake(4, 0, 4, 2));
    ASSERT_TRUE(right);
    EXPECT_EQ(right->scale(), 1);
    EXPECT_EQ(right->pixelWidth(), 4);
    EXPECT_EQ(pixelAt(*right, 0, 0), kWhite);
    auto left = Utilities::getNewImage(image, CGRectMake(0, 0, 2, 2));
    // Pixel (1,1) of the 2×2 crop lies in the top-left red point at scale 2.
    EXPECT_EQ(pixelAt(*left, 1, 1), kRed);
    // A null image gives null.
    EXPECT_FALSE(Utilities::getNewImage(nullptr, CGRectMake(0, 0, 2, 2)));
}

TEST_F(UtilitiesImagesTest, CombinedPictureDrawsBOverA)
{
    auto a = sample();
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(4, 2), false, 1);
    CGContextSetRGBFillColor(UIGraphicsGetCurrentContext(), 0, 0, 1, 1);
    CGContextFillRect(UIGraphicsGetCurrentContext(), CGRectMake(3, 0, 1, 2));  // the rest stays transparent
    auto b = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();

    // b is drawn over a. Where b is transparent, a's red shows; where b is opaque, its blue
    // replaces a.
    auto combined = Utilities::CombinedPicture(a, b);
    ASSERT_TRUE(combined);
    EXPECT_EQ(pixelAt(*combined, 0, 0), kRed);
    EXPECT_EQ(pixelAt(*combined, 3, 0), (Pixel{0, 0, 255, 255}));
}

TEST_F(UtilitiesImagesTest, SetImgScalesToTheSizeAtTheScreenScale)
{
    // The source is 4×2 at scale 1. The result takes the screen scale 2, so a size of 8 points is
    // 16 pixels wide.
    auto resized = Utilities::setImg(sample(), CGSizeMake(8, 4));
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->scale(), 2);
    EXPECT_EQ(resized->pixelWidth(), 16);
    EXPECT_EQ(resized->size().width, 8);
}

TEST_F(UtilitiesImagesTest, WhiteBecomesTransparentAndEverythingElseBlack)
{
    // Every pixel that is not white becomes opaque black, and white becomes fully transparent with
    // zero colour.
    auto result = Utilities::imageBlackToTransparent(sample());
    ASSERT_TRUE(result);
    ASSERT_EQ(result->pixelWidth(), 4);
    EXPECT_EQ(pixelAt(*result, 0, 0), (Pixel{0, 0, 0, 255}));  // red
    EXPECT_EQ(pixelAt(*result, 1, 1), (Pixel{0, 0, 0, 255}));  // grey
    EXPECT_EQ(pixelAt(*result, 3, 0), (Pixel{0, 0, 0, 0}));    // white
    EXPECT_EQ(pixelAt(*result, 3, 1), (Pixel{0, 0, 0, 0}));
}

TEST(UtilitiesPoints, PixelsAt96PerInchToPoints)
{
    // Points are pixels × 72 / 96: 96 px is 72 pt, and 10 px is 7.5 pt.
    EXPECT_DOUBLE_EQ(Utilities::pxTurnPt(96), 72);
    EXPECT_DOUBLE_EQ(Utilities::pxTurnPt(10), 7.5);
}

}  // namespace
