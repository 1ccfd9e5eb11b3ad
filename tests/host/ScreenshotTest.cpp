// The screen as the host draws it: the shown windows back to front over black, wherever
// no window paints every pixel.
#include "platform/host/Screenshot.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/PlatformTest.h"

#include <cairo.h>
#include <cstdlib>

namespace {

// Grey level and alpha of a pixel of the picture, 0-255 (the cases are all grey).
struct GreyPixel {
    int grey, alpha;
    bool operator==(const GreyPixel&) const = default;
};

GreyPixel greyPixelAt(const UIImage& image, int x, int y)
{
    cairo_surface_t* surface = image.surface();
    cairo_surface_flush(surface);
    const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {int(p & 0xff), int(p >> 24)};
}

bool near(GreyPixel a, GreyPixel b)
{
    return std::abs(a.grey - b.grey) <= 1 && a.alpha == b.alpha;
}

using ScreenshotTest = PlatformTest;

TEST_F(ScreenshotTest, BlackShowsWhereNoWindowPaints)
{
    struct Case {
        const char* name;
        CGRect frame;
        UIColor background;
        double cornerRadius;
        GreyPixel inside, corner;  // at (100, 300) and at the screen's top-left pixel
    };
    const Case cases[] = {
        {"covering, opaque", CGRectMake(0, 0, 375, 667), UIColor::whiteColor(), 0, {255, 255}, {255, 255}},
        {"covering, half see-through", CGRectMake(0, 0, 375, 667), UIColor::white(1, 0.5), 0, {128, 255}, {128, 255}},
        {"covering, rounded", CGRectMake(0, 0, 375, 667), UIColor::whiteColor(), 40, {255, 255}, {0, 255}},
        {"smaller", CGRectMake(50, 200, 100, 200), UIColor::whiteColor(), 0, {255, 255}, {0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = UIWindow::create(c.frame);
        window->setBackgroundColor(c.background);
        window->layer().cornerRadius = c.cornerRadius;
        window->makeKeyAndVisible();
        const auto screen = platform::captureScreen();
        ASSERT_NE(screen, nullptr);
        const GreyPixel inside = greyPixelAt(*screen, 200, 600), corner = greyPixelAt(*screen, 0, 0);
        EXPECT_TRUE(near(inside, c.inside)) << inside.grey << "/" << inside.alpha;
        EXPECT_TRUE(near(corner, c.corner)) << corner.grey << "/" << corner.alpha;
        window->setHidden(true);
    }
}

}  // namespace
