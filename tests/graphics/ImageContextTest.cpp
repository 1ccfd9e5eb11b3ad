#include "platform/graphics/UIBezierPath.h"
#include "platform/graphics/UIGraphics.h"
#include "tests/graphics/Pixels.h"
#include "tests/support/PlatformTest.h"

namespace {

using graphics_test::near;
using graphics_test::Pixel;
using graphics_test::pixelAt;

// Every image context a test opens is closed again, even when an assertion fails.
class ImageContextTest : public PlatformTest {
protected:
    void TearDown() override
    {
        while (UIGraphicsGetCurrentContext()) {
            UIGraphicsEndImageContext();
            UIGraphicsPopContext();
        }
        PlatformTest::TearDown();
    }

    // An icon of 10 x 10 points at scale 2: opaque white left third, opaque black middle
    // third, transparent right part.
    static std::shared_ptr<UIImage> icon()
    {
        UIGraphicsBeginImageContextWithOptions({10, 10}, false, 2);
        CGContextRef c = UIGraphicsGetCurrentContext();
        CGContextSetFillColorWithColor(c, UIColor::whiteColor());
        CGContextFillRect(c, CGRectMake(0, 0, 3, 10));
        CGContextSetFillColorWithColor(c, UIColor::blackColor());
        CGContextFillRect(c, CGRectMake(3, 0, 3, 10));
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return image;
    }

    // The tinting steps of the application's image category: fill with the colour, draw
    // the image with the blend mode, keep the image's transparency with destination-in.
    static std::shared_ptr<UIImage> tinted(const UIImage& image, const UIColor& color, CGBlendMode mode)
    {
        UIGraphicsBeginImageContextWithOptions(image.size(), false, 0);
        const CGRect bounds{{0, 0}, image.size()};
        color.setFill();
        UIRectFill(bounds);
        image.drawInRect(bounds, mode, 1);
        if (mode != kCGBlendModeDestinationIn)
            image.drawInRect(bounds, kCGBlendModeDestinationIn, 1);
        auto result = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return result;
    }
};

TEST_F(ImageContextTest, ContextHasThePointSizeTimesTheScale)
{
    UIGraphicsBeginImageContextWithOptions({10.5, 3}, false, 0);  // 0: the screen's scale (2)
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), 21);
    EXPECT_EQ(image->pixelHeight(), 6);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(pixelAt(*image, 3, 3), Pixel{});  // starts transparent

    UIGraphicsBeginImageContextWithOptions({2, 2}, true, 1);
    image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    EXPECT_EQ(pixelAt(*image, 1, 1), (Pixel{0, 0, 0, 255}));  // opaque starts black
}

TEST_F(ImageContextTest, DestinationInTintKeepsTransparencyAndPaintsOpaquePixels)
{
    const auto result = tinted(*icon(), UIColor::rgb255(0, 128, 255), kCGBlendModeDestinationIn);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->size(), CGSizeMake(10, 10));
    const Pixel tint{0, 128, 255, 255};
    EXPECT_TRUE(near(pixelAt(*result, 2, 10), tint, 1)) << pixelAt(*result, 2, 10);  // was white
    EXPECT_TRUE(near(pixelAt(*result, 9, 10), tint, 1)) << pixelAt(*result, 9, 10);  // was black
    EXPECT_EQ(pixelAt(*result, 16, 10), Pixel{});                                    // stays transparent
}

TEST_F(ImageContextTest, OverlayTintBlendsThenKeepsTransparency)
{
    // Overlay over a backdrop of 0.25 grey gives 2 x source x 0.25: white -> 0.5, black -> 0.
    const auto result = tinted(*icon(), UIColor::white(64 / 255.0), kCGBlendModeOverlay);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(near(pixelAt(*result, 2, 10), (Pixel{128, 128, 128, 255}), 2)) << pixelAt(*result, 2, 10);
    EXPECT_TRUE(near(pixelAt(*result, 9, 10), (Pixel{0, 0, 0, 255}), 2)) << pixelAt(*result, 9, 10);
    EXPECT_EQ(pixelAt(*result, 16, 10), Pixel{});
}

TEST_F(ImageContextTest, ContextsStackAndOnlyImageContextsGiveImages)
{
    EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);
    EXPECT_EQ(UIGraphicsGetImageFromCurrentImageContext(), nullptr);
    icon()->drawInRect(CGRectMake(0, 0, 5, 5));  // no context: nothing happens

    UIGraphicsBeginImageContextWithOptions({4, 4}, false, 1);
    const CGContextRef outer = UIGraphicsGetCurrentContext();
    UIGraphicsBeginImageContextWithOptions({2, 2}, false, 1);
    EXPECT_NE(UIGraphicsGetCurrentContext(), outer);
    EXPECT_EQ(UIGraphicsGetImageFromCurrentImageContext()->pixelWidth(), 2);
    UIGraphicsEndImageContext();
    EXPECT_EQ(UIGraphicsGetCurrentContext(), outer);

    // A pushed drawing context is current but not an image context.
    auto view = std::make_shared<CGContext>(DrawingContext::forImage({3, 3}, 1));
    UIGraphicsPushContext(view);
    EXPECT_EQ(UIGraphicsGetCurrentContext(), view);
    EXPECT_EQ(UIGraphicsGetImageFromCurrentImageContext(), nullptr);
    UIGraphicsEndImageContext();  // does not pop a pushed context
    EXPECT_EQ(UIGraphicsGetCurrentContext(), view);
    UIGraphicsPopContext();
    EXPECT_EQ(UIGraphicsGetImageFromCurrentImageContext()->pixelWidth(), 4);
    UIGraphicsEndImageContext();
    EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);
}

TEST_F(ImageContextTest, SavedStateComesBackOnRestore)
{
    UIGraphicsBeginImageContextWithOptions({4, 1}, false, 1);
    CGContextRef c = UIGraphicsGetCurrentContext();
    CGContextSetFillColorWithColor(c, UIColor::redColor());
    CGContextSaveGState(c);
    CGContextSetFillColorWithColor(c, UIColor::blueColor());
    CGContextClipToRect(c, CGRectMake(0, 0, 1, 1));
    CGContextFillRect(c, CGRectMake(0, 0, 4, 1));  // blue, clipped to the first pixel
    CGContextRestoreGState(c);
    CGContextRestoreGState(c);  // unbalanced: ignored
    CGContextTranslateCTM(c, 2, 0);
    CGContextFillRect(c, CGRectMake(0, 0, 1, 1));  // red, after the translation
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    EXPECT_EQ(pixelAt(*image, 0, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(*image, 1, 0), Pixel{});
    EXPECT_EQ(pixelAt(*image, 2, 0), (Pixel{255, 0, 0, 255}));
}

TEST_F(ImageContextTest, RoundedProgressBarFillsHalfWithARoundEnd)
{
    // The shared progress bar: track, 0.5-point border, then the filled part.
    UIGraphicsBeginImageContextWithOptions({100, 10}, false, 1);
    const CGRect r = CGRectMake(0, 0, 100, 10);
    UIColor::white(224 / 255.0).setFill();
    UIBezierPath::bezierPathWithRoundedRect(r, 5)->fill();
    auto border = UIBezierPath::bezierPathWithRoundedRect(r, 5);
    border->setLineWidth(0.5);
    UIColor::blackColor().setStroke();
    border->stroke();
    UIColor::redColor().setFill();
    UIBezierPath::bezierPathWithRoundedRect(CGRectMake(0, 0, 100 * 0.5, 10), 5)->fill();
    auto image = UIGraphicsGetImageFromCurrentImageContext();

    EXPECT_EQ(pixelAt(*image, 25, 5), (Pixel{255, 0, 0, 255}));      // filled half
    EXPECT_EQ(pixelAt(*image, 75, 5), (Pixel{224, 224, 224, 255}));  // track
    EXPECT_EQ(pixelAt(*image, 0, 0), Pixel{});                       // outside the rounded corner
    // The fill's right end is round: its corner shows the track, its middle the fill.
    EXPECT_EQ(pixelAt(*image, 49, 0).g, pixelAt(*image, 49, 0).r);
    EXPECT_EQ(pixelAt(*image, 47, 5), (Pixel{255, 0, 0, 255}));
}

}  // namespace
