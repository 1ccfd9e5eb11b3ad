/*
 * Checks the image helpers. Plain tinting paints each opaque pixel with the tint and keeps
 * transparent ones. Gradient tinting keeps the shape while mixing in the colour. A colour image is
 * one pixel at scale 1. The icon helper draws at scale 2, so pixel coordinates are point
 * coordinates doubled.
 */
#include "platform/graphics/CoreGraphics.h"
#include "platform/graphics/UIGraphics.h"
#include "src/ui/UIImage+extend.h"
#include "tests/graphics/Pixels.h"
#include "tests/support/PlatformTest.h"

namespace {

using graphics_test::Pixel;
using graphics_test::pixelAt;

class UIImageExtendTest : public PlatformTest {
protected:
    // A 10 by 10 point icon at scale 2: an opaque grey square (2, 2, 6, 6) on transparency.
    static std::shared_ptr<UIImage> icon()
    {
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(10, 10), false, 2);
        CGContextSetFillColorWithColor(UIGraphicsGetCurrentContext(), UIColor::white(0.5));
        CGContextFillRect(UIGraphicsGetCurrentContext(), CGRectMake(2, 2, 6, 6));
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return image;
    }
};

TEST_F(UIImageExtendTest, TintPaintsOpaquePixelsAndKeepsTransparentOnes)
{
    auto tinted = UIImageExtend::imageWithTintColor(*icon(), UIColor::blueColor());
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->size(), CGSizeMake(10, 10));
    EXPECT_EQ(tinted->scale(), 2);  // the main screen's
    // Pixel (10, 10) is point (5, 5), inside the square from 2 to 8; pixel 1 is point 0.5, and
    // pixel 18 is point 9, past the right edge at 8.
    EXPECT_EQ(pixelAt(*tinted, 10, 10), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(*tinted, 1, 1).a, 0);
    EXPECT_EQ(pixelAt(*tinted, 18, 10).a, 0);
}

TEST_F(UIImageExtendTest, GradientTintBlendsTheColourAndKeepsTheShape)
{
    auto tinted = UIImageExtend::imageWithGradientTintColor(*icon(), UIColor::redColor());
    ASSERT_NE(tinted, nullptr);
    const Pixel inside = pixelAt(*tinted, 10, 10);
    EXPECT_EQ(inside.a, 255);
    // Only red against green is compared, since the exact mix depends on the overlay blend.
    EXPECT_GT(inside.r, inside.g) << "the red shows through the overlay";
    EXPECT_EQ(pixelAt(*tinted, 1, 1).a, 0);
}

TEST_F(UIImageExtendTest, ColourImageIsOnePixelAtScaleOne)
{
    auto image = UIImageExtend::createImageWithColor(UIColor::rgb255(255, 0, 0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), 1);
    EXPECT_EQ(image->pixelHeight(), 1);
    EXPECT_EQ(image->scale(), 1);
    // rgb255 takes 0–255 channels, so a full red reads back as 255.
    EXPECT_EQ(pixelAt(*image, 0, 0), (Pixel{255, 0, 0, 255}));
}

}  // namespace
