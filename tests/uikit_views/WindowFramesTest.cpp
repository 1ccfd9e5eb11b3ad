// A window's frames share pixels from one render to the next only when nobody keeps the
// last one: a kept frame never changes under its holder.
#include "platform/graphics/CoreGraphics.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/uikit/ViewRenderer.h"
#include "tests/graphics/Pixels.h"
#include "tests/uikit_views/ViewsTest.h"

#include <cairo.h>

namespace {

using graphics_test::Pixel;
using graphics_test::pixelAt;

const Pixel kRed{255, 0, 0, 255};
const Pixel kBlue{0, 0, 255, 255};
const Pixel kClear{0, 0, 0, 0};

class WindowFramesTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        // A coloured box over the top left of an otherwise clear window.
        box = view(CGRectMake(0, 0, 10, 10), 1, window.get());
        box->setBackgroundColor(UIColor::redColor());
    }

    std::shared_ptr<UIImage> frame() { return renderView(*window, 1); }

    std::shared_ptr<UIView> box;
};

TEST_F(WindowFramesTest, AFrameNobodyKeepsLendsItsPixelsToTheNextWhichIsDrawnFromClear)
{
    const unsigned char* pixels = cairo_image_surface_get_data(frame()->surface());
    box->setBackgroundColor(UIColor::blueColor());
    box->setFrame(CGRectMake(20, 0, 10, 10));

    const auto next = frame();
    EXPECT_EQ(cairo_image_surface_get_data(next->surface()), pixels) << "the same pixels drawn again";
    EXPECT_EQ(pixelAt(*next, 25, 5), kBlue);
    EXPECT_EQ(pixelAt(*next, 5, 5), kClear) << "where the box was is cleared";
}

TEST_F(WindowFramesTest, AKeptFrameStaysAsItWasWhileTheWindowDrawsOn)
{
    const auto kept = frame();
    box->setBackgroundColor(UIColor::blueColor());
    const auto next = frame();
    EXPECT_NE(next->surface(), kept->surface());
    EXPECT_EQ(pixelAt(*kept, 5, 5), kRed);
    EXPECT_EQ(pixelAt(*next, 5, 5), kBlue);

    // A bitmap made from a frame shares its pixels: it keeps them when the frame is gone.
    const auto bitmap = frame()->CGImage();
    box->setBackgroundColor(UIColor::redColor());
    const auto third = frame();
    EXPECT_EQ(pixelAt(bitmap->surface(), 5, 5), kBlue);
    EXPECT_EQ(pixelAt(*third, 5, 5), kRed);
}

TEST_F(WindowFramesTest, AFrameDrawnStretchedShowsTheFrameOfTheMoment)
{
    // Drawn at twice its size, a frame is stretched once and the copy kept for that size;
    // the copy must not outlive the pixels of the frame it was made from.
    const auto stretchedBox = [&] {
        DrawingContext context = DrawingContext::forImage({20, 20}, 1);
        context.drawImageInRect(*frame(), CGRectMake(0, 0, 750, 1334));
        return pixelAt(*context.takeImage(), 10, 10);
    };
    EXPECT_EQ(stretchedBox(), kRed);
    box->setBackgroundColor(UIColor::blueColor());
    EXPECT_EQ(stretchedBox(), kBlue);
}

TEST_F(WindowFramesTest, AnotherScaleOrSizeGetsPixelsOfItsOwn)
{
    const auto atOne = frame();
    const CGSize pointSize = atOne->size();
    const auto atTwo = renderView(*window, 2);
    EXPECT_EQ(atTwo->pixelWidth(), 2 * atOne->pixelWidth());
    EXPECT_EQ(atTwo->scale(), 2);
    EXPECT_EQ(pixelAt(*atTwo, 19, 19), kRed);

    window->setFrame(CGRectMake(0, 0, 100, 50));
    const auto smaller = frame();
    EXPECT_EQ(smaller->pixelWidth(), 100);
    EXPECT_EQ(smaller->pixelHeight(), 50);
    EXPECT_EQ(atOne->size(), pointSize) << "the kept frame keeps its size";
}

}  // namespace
