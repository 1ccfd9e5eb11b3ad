/*
 * Renders view trees to images with renderView and reads back pixels to check what is drawn. The
 * checks cover backgrounds, rounded clipping, alpha, hidden views, borders, label and button text,
 * and multi-line attributed text. straightPixelAt undoes cairo's premultiplied alpha so colours
 * compare as they were set, near compares them within a tolerance, and shotPath gives the place
 * each PNG is saved for a person to look at.
 */
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ViewRenderer.h"
#include "tests/uikit_views/ViewsTest.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Channels run from 0 to 255 and are not premultiplied by alpha.
struct StraightPixel {
    int r, g, b, a;
};

// The un-premultiplied colour of a pixel of the image.
StraightPixel straightPixelAt(const UIImage& image, int x, int y)
{
    cairo_surface_t* s = image.surface();
    // Flushing makes pending drawing reach the memory that is read below.
    cairo_surface_flush(s);
    // Rows are stride bytes apart, which can be more than four bytes times the width.
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    // Each pixel is read as one native 32-bit word with alpha in the top byte, then red, green and
    // blue.
    std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
    int a = argb >> 24;
    // Dividing by alpha undoes the premultiplication: a stored 64 with alpha 128 reads back as 64
    // * 255 / 128 = 127. A fully transparent pixel gives zeros.
    auto channel = [&](int shift) { return a ? int(((argb >> shift) & 0xFF) * 255 / a) : 0; };
    return {channel(16), channel(8), channel(0), a};
}

::testing::AssertionResult near(StraightPixel p, StraightPixel want, int tolerance = 3)
{
    // Every channel, alpha included, must lie within the tolerance.
    if (std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
        std::abs(p.b - want.b) <= tolerance && std::abs(p.a - want.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << ", " << p.a
                                         << ") is not (" << want.r << ", " << want.g << ", " << want.b << ", " << want.a
                                         << ")";
}

// Where the test writes its pictures for a person to look at: $MORAVI_TEST_SHOTS, else
// the test framework's temporary folder.
std::string shotPath(const std::string& name)
{
    const char* dir = std::getenv("MORAVI_TEST_SHOTS");
    // A slash is appended to the environment variable's folder before the name.
    return (dir ? std::string(dir) + "/" : ::testing::TempDir()) + name;
}

class RenderTest : public ViewsTest {};

constexpr StraightPixel kWhite{255, 255, 255, 255};
constexpr StraightPixel kOpaqueRed{255, 0, 0, 255};
constexpr StraightPixel kOpaqueBlue{0, 0, 255, 255};
constexpr StraightPixel kBlack{0, 0, 0, 255};

TEST_F(RenderTest, BackgroundsCornersClippingAlphaHiddenAndBordersAsSeen)
{
    auto root = view(CGRectMake(0, 0, 100, 100));
    root->setBackgroundColor(UIColor::whiteColor());

    // A red rounded box that clips a blue child covering it: the corners show white.
    auto rounded = view(CGRectMake(10, 10, 40, 40), 1, root.get());
    rounded->setBackgroundColor(UIColor::redColor());
    rounded->layer().cornerRadius = 10;
    rounded->layer().masksToBounds = true;
    auto cover = view(CGRectMake(0, 0, 40, 20), 2, rounded.get());
    cover->setBackgroundColor(UIColor::blueColor());

    // A half-transparent green square.
    auto faint = view(CGRectMake(60, 10, 30, 30), 3, root.get());
    faint->setBackgroundColor(UIColor{0, 1, 0, 1});
    faint->setAlpha(0.5);

    // A hidden black square draws nothing.
    auto hidden = view(CGRectMake(10, 60, 30, 30), 4, root.get());
    hidden->setBackgroundColor(UIColor::blackColor());
    hidden->setHidden(true);

    // A border on a clear view, drawn above its subviews.
    auto bordered = view(CGRectMake(60, 60, 30, 30), 5, root.get());
    bordered->layer().borderWidth = 2;
    bordered->layer().borderColor = UIColor::blackColor();
    auto under = view(CGRectMake(0, 0, 30, 30), 6, bordered.get());
    under->setBackgroundColor(UIColor::redColor());

    // A view at the bottom edge.
    auto outside = view(CGRectMake(45, 90, 10, 10), 8, root.get());
    outside->setBackgroundColor(UIColor::blueColor());

    // Scale 2 doubles every point, so the 100-point root is 200 pixels wide.
    auto image = renderView(*root, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 200);
    EXPECT_EQ(image->scale(), 2);
    auto png = image->pngData();
    std::ofstream(shotPath("uikit_views_render.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));

    auto at = [&](double x, double y) { return straightPixelAt(*image, int(x * 2), int(y * 2)); };
    // (11, 11) is one point inside the box's top-left corner, outside the 10-point radius arc.
    EXPECT_TRUE(near(at(11, 11), kWhite)) << "corner clipped away";
    // Local (20, 5) lies in the blue cover, which fills the box's top 20 points.
    EXPECT_TRUE(near(at(30, 15), kOpaqueBlue)) << "the child inside";
    EXPECT_TRUE(near(at(30, 40), kOpaqueRed)) << "the box below its child";
    EXPECT_TRUE(near(at(11, 48), kWhite)) << "lower corner rounded too";
    // Green at half alpha over white gives red and blue of 255 * 0.5, about 128, while green stays
    // 255.
    EXPECT_TRUE(near(at(75, 25), StraightPixel{128, 255, 128, 255}, 4)) << "half green over white";
    EXPECT_TRUE(near(at(25, 75), kWhite)) << "hidden";
    // 60.5 is half a point inside the 2-point border, which is drawn over the red subview.
    EXPECT_TRUE(near(at(60.5, 75), kBlack)) << "border over the red child";
    EXPECT_TRUE(near(at(75, 75), kOpaqueRed));
    // (50, 95) lies inside the view spanning x 45 to 55 and y 90 to 100, in the root's last ten
    // rows.
    EXPECT_TRUE(near(at(50, 95), kOpaqueBlue));
}

TEST_F(RenderTest, LabelsAndButtonsDrawTheirTextInTheirColours)
{
    auto root = view(CGRectMake(0, 0, 200, 100));
    root->setBackgroundColor(UIColor::whiteColor());
    auto label = UILabel::create(CGRectMake(0, 0, 200, 50));
    label->setText("恭喜您获奖");
    label->setFont(UIFont::boldSystemFontOfSize(30));
    label->setTextColor(UIColor::redColor());
    label->setTextAlignment(NSTextAlignment::Center);
    root->addSubview(label);
    auto button = UIButton::create(CGRectMake(0, 50, 200, 50));
    button->setBackgroundColor(UIColor::blueColor());
    button->setTitle("确定", UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(28));
    root->addSubview(button);

    // At scale 1, pixels and points match.
    auto image = renderView(*root, 1);
    ASSERT_TRUE(image);
    auto png = image->pngData();
    std::ofstream(shotPath("uikit_views_text.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));

    // Count the text's pixels: red ones in the label's band, white ones in the button's.
    int red = 0, white = 0, redOutsideCentre = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            StraightPixel p = straightPixelAt(*image, x, y);
            // Red is counted only in the label's top 50 rows.
            if (y < 50 && p.r > 200 && p.g < 80) {
                ++red;
                // Centred text in 200 points must leave 20-point margins on both sides free of
                // red.
                if (x < 20 || x > 180)
                    ++redOutsideCentre;
            }
            // The button's blue covers the lower band, so bright white there can only be its
            // title.
            if (y >= 50 && p.r > 200 && p.g > 200 && p.b > 200)
                ++white;
        }
    EXPECT_GT(red, 200) << "the label's characters are drawn";
    EXPECT_EQ(redOutsideCentre, 0) << "centred";
    EXPECT_GT(white, 100) << "the button's title is drawn white over blue";
}

TEST_F(RenderTest, AMultiLineLabelOfMixedFontSizesDrawsEveryLineItMeasured)
{
    // Four characters, a newline at index 4, then four more: ranges 0 to 4 and 5 to 9 get 15 and
    // 11 points, and the newline is in neither range.
    NSMutableAttributedString text(std::string("产品名称\n商家名称"), {.foregroundColor = UIColor::redColor()});
    text.addAttribute(NSFontAttributeName, UIFont::systemFontOfSize(15), NSMakeRange(0, 4));
    text.addAttribute(NSFontAttributeName, UIFont::systemFontOfSize(11), NSMakeRange(5, 4));
    auto label = UILabel::create(CGRectMake(0, 0, 200, 0));
    label->setNumberOfLines(0);
    label->setAttributedText(text);
    // The height comes from sizeThatFits at the label's width, so the label is as tall as its
    // measured lines.
    label->setFrame(CGRectMake(0, 0, 200, label->sizeThatFits(CGSizeMake(200, 0)).height));

    auto image = renderView(*label, 2);
    ASSERT_TRUE(image);
    // The red ink reaches from the first line into the second: taller than one 15-point line
    // (in pixels at scale 2).
    int top = image->pixelHeight(), bottom = 0;
    for (int y = 0; y < image->pixelHeight(); ++y)
        for (int x = 0; x < image->pixelWidth(); ++x) {
            const StraightPixel p = straightPixelAt(*image, x, y);
            if (p.a > 0 && p.r > 200 && p.g < 100)
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
    // At scale 2, a span of more than 2 * 1.3 line heights of the 15-point font means there is ink
    // beyond the first line.
    EXPECT_GT(bottom - top, 2 * 1.3 * UIFont::systemFontOfSize(15).lineHeight());
}

}  // namespace
