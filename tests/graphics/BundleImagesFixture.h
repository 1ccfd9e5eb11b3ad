#pragma once
// Checks of the images the screens name in the application's own bundle: each loads at
// the size it is drawn for, and is see-through where it lies over other content.
#include "platform/foundation/NSBundle.h"
#include "platform/graphics/UIImage.h"
#include "tests/graphics/Pixels.h"
#include "tests/support/PlatformTest.h"

#include <span>
#include <string>

namespace graphics_test {

struct BundleImage {
    const char* name;
    CGSize points;  // the size it is drawn for
};

// A pixel that must stay clear, and what shows through it.
struct ClearPixel {
    const char* name;
    CGPoint point;  // in points of a 2x image
    const char* why;
};

}  // namespace graphics_test

class BundleImagesFixture : public PlatformTest {
protected:
    using BundleImage = graphics_test::BundleImage;
    using ClearPixel = graphics_test::ClearPixel;

    void SetUp() override
    {
        PlatformTest::SetUp();
        NSBundle::setMainBundlePath({});  // the application's own resources
        UIImage::clearNamedCache();
    }
    void TearDown() override
    {
        UIImage::clearNamedCache();
        PlatformTest::TearDown();
    }

    // Each of `images` loads for the current device at `scale`, its size in points within
    // half a point of the drawn one (whole pixels: 10.4 points is 21 pixels at 2x).
    static void expectLoadAtTheirSizes(std::span<const BundleImage> images, double scale)
    {
        for (const BundleImage& expected : images) {
            SCOPED_TRACE(std::string(expected.name) + " at " + std::to_string(scale) + "x");
            const auto image = UIImage::imageNamed(expected.name);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->scale(), scale);
            EXPECT_NEAR(image->size().width, expected.points.width, 0.5);
            EXPECT_NEAR(image->size().height, expected.points.height, 0.5);
        }
    }

    // Each image's pixel at its point has nothing drawn on it.
    static void expectClear(std::span<const ClearPixel> pixels)
    {
        for (const ClearPixel& c : pixels) {
            const auto image = UIImage::imageNamed(c.name);
            ASSERT_NE(image, nullptr) << c.name;
            EXPECT_EQ(graphics_test::pixelAt(*image, int(c.point.x * 2), int(c.point.y * 2)).a, 0)
                << c.name << ": " << c.why;
        }
    }
};
