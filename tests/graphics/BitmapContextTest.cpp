/*
 * Tests the CGBitmapContext layer over 8-bit RGB memory, allocated either by the context or by the
 * caller with a padded row stride. The origin sits at the bottom-left, so y 0 is the last row in
 * memory, and colour is stored premultiplied. Other cases cover the channel orders named by the
 * bitmap info, conversion to a UIImage, and null results for unsupported parameters or a missing
 * context. bytesAt reads raw memory by row stride, and rgbaBitmap builds the common
 * premultiplied-last context.
 */
#include "platform/graphics/CoreGraphics.h"
#include "platform/graphics/UIGraphics.h"
#include "tests/graphics/Pixels.h"
#include "tests/support/PlatformTest.h"

#include <array>

namespace {

using graphics_test::Pixel;
using graphics_test::pixelAt;
using Rgba = std::array<int, 4>;

Rgba bytesAt(const CGContextRef& c, std::size_t x, std::size_t y)
{
    // The offset is y × bytesPerRow + x × 4, for four bytes per pixel.
    const auto* p =
        static_cast<const std::uint8_t*>(CGBitmapContextGetData(c)) + y * CGBitmapContextGetBytesPerRow(c) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

CGContextRef rgbaBitmap(std::size_t width, std::size_t height, void* data = nullptr, std::size_t bytesPerRow = 0)
{
    // bytesPerRow 0 lets the context choose the stride: 4 pixels × 4 bytes = 16 at 517.
    return CGBitmapContextCreate(
        data, width, height, 8, bytesPerRow, CGColorSpaceCreateDeviceRGB(), kCGImageAlphaPremultipliedLast);
}

class BitmapContextTest : public PlatformTest {};

TEST_F(BitmapContextTest, OriginIsAtTheBottomLeftAndRowsAreRgbaPremultiplied)
{
    CGContextRef c = rgbaBitmap(4, 3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(CGBitmapContextGetBytesPerRow(c), 16u);
    EXPECT_EQ(bytesAt(c, 0, 0), (Rgba{0, 0, 0, 0}));  // starts transparent
    CGContextSetFillColorWithColor(c, UIColor::redColor());
    CGContextFillRect(c, CGRectMake(0, 0, 1, 1));
    CGContextSetFillColorWithColor(c, UIColor::white(1, 0.5));
    // Context point (3, 2) lands in memory row 3 − 1 − 2 = 0, at 525.
    CGContextFillRect(c, CGRectMake(3, 2, 1, 1));
    EXPECT_EQ(bytesAt(c, 0, 2), (Rgba{255, 0, 0, 255}));  // y = 0 is the last row
    EXPECT_EQ(bytesAt(c, 0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(bytesAt(c, 3, 0), (Rgba{128, 128, 128, 128}));  // premultiplied white at 0.5
}

TEST_F(BitmapContextTest, FlippedCoordinatesPutTheFirstRowAtTheTop)
{
    // The QR code's set-up: translate by the height, scale y by -1, then draw modules.
    CGContextRef c = rgbaBitmap(150, 150);
    // Translating by the height and flipping y maps context y to 150 − y, so row 0 is drawn at the
    // top.
    CGContextTranslateCTM(c, 0, 150);
    CGContextScaleCTM(c, 1, -1);
    CGContextSetFillColorWithColor(c, UIColor::blackColor());
    // 21 modules plus three modules of margin on each side make 27 across 150 pixels, so m ≈ 5.56.
    const double m = 150.0 / (21 + 6);
    CGContextFillRect(c, CGRectMake(m * 3, m * 3, m, m));  // module (0, 0)
    const auto image = UIImage::imageWithCGImage(CGBitmapContextCreateImage(c));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->scale(), 1);
    EXPECT_EQ(image->size(), CGSizeMake(150, 150));
    // Module (0, 0) spans about 16.7 to 22.2, so pixel (19, 19) near the top-left is black.
    EXPECT_EQ(pixelAt(*image, 19, 19), (Pixel{0, 0, 0, 255}));
    // The mirrored spot near the bottom stays empty, which shows the flip took effect.
    EXPECT_EQ(pixelAt(*image, 19, 150 - 19), Pixel{});
    EXPECT_EQ(pixelAt(*image, 5, 5), Pixel{});  // the quiet zone stays transparent
}

TEST_F(BitmapContextTest, CallerRowsWithPaddingReceiveThePixels)
{
    // Three pixels use 12 bytes, and the other 8 bytes of each row are padding.
    const std::size_t width = 3, height = 2, rowBytes = 20;  // 8 bytes of padding a row
    std::vector<std::uint8_t> rows(rowBytes * height, 0);
    rows[12] = 0xAB;  // padding of row 0
    CGContextRef c = rgbaBitmap(width, height, rows.data(), rowBytes);
    ASSERT_NE(c, nullptr);
    // The caller's memory is used directly, not replaced by a buffer of the context's own.
    EXPECT_EQ(CGBitmapContextGetData(c), rows.data());
    CGContextSetFillColorWithColor(c, UIColor::blueColor());
    // The bottom row is memory row 1, starting at offset 20; its third pixel is at 20 + 8 = 28.
    CGContextFillRect(c, CGRectMake(0, 0, 3, 1));  // the bottom row: row 1 in memory
    EXPECT_EQ((Rgba{rows[20], rows[21], rows[22], rows[23]}), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ((Rgba{rows[28], rows[29], rows[30], rows[31]}), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(rows[0], 0);
    EXPECT_EQ(rows[12], 0xAB);  // padding untouched

    // Pixels written by the caller count as the bitmap's own.
    rows[0] = 255, rows[3] = 255;
    // Image pixel (0, 0) is the top-left, which is memory row 0, where the caller wrote opaque
    // red.
    const auto image = UIImage::imageWithCGImage(CGBitmapContextCreateImage(c));
    EXPECT_EQ(pixelAt(*image, 0, 0), (Pixel{255, 0, 0, 255}));
}

TEST_F(BitmapContextTest, DrawnImageCanBeReadBackUpright)
{
    // An image red on top, blue below, read back through a bitmap as pixel bytes.
    UIGraphicsBeginImageContextWithOptions({2, 2}, false, 1);
    CGContextRef ic = UIGraphicsGetCurrentContext();
    CGContextSetFillColorWithColor(ic, UIColor::redColor());
    CGContextFillRect(ic, CGRectMake(0, 0, 2, 1));
    CGContextSetFillColorWithColor(ic, UIColor::blueColor());
    CGContextFillRect(ic, CGRectMake(0, 1, 2, 1));
    const auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();

    std::vector<std::uint8_t> rows(2 * 2 * 4);
    CGContextRef c = rgbaBitmap(2, 2, rows.data());
    // Drawn upright, the image's top row lands in memory row 0 and its bottom row at offset 8.
    CGContextDrawImage(c, CGRectMake(0, 0, 2, 2), image->CGImage());
    EXPECT_EQ((Rgba{rows[0], rows[1], rows[2], rows[3]}), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ((Rgba{rows[8], rows[9], rows[10], rows[11]}), (Rgba{0, 0, 255, 255}));
}

TEST_F(BitmapContextTest, OtherByteOrdersPlaceChannelsAsNamed)
{
    struct Case {
        const char* name;
        CGBitmapInfo info;
        Rgba bytes;  // of opaque (r, g, b) = (10, 20, 30)
    };
    // Big-endian premultiplied-last is RGBA, first with no order is ARGB, and little-endian first
    // is BGRA; a skipped alpha byte reads 255.
    const Case cases[] = {
        {"RGBA", kCGImageAlphaPremultipliedLast | kCGBitmapByteOrder32Big, {10, 20, 30, 255}},
        {"ARGB", kCGImageAlphaPremultipliedFirst, {255, 10, 20, 30}},
        {"BGRA", kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little, {30, 20, 10, 255}},
        {"RGBX", kCGImageAlphaNoneSkipLast, {10, 20, 30, 255}},
    };
    for (const Case& k : cases) {
        CGContextRef c = CGBitmapContextCreate(nullptr, 1, 1, 8, 4, CGColorSpaceCreateDeviceRGB(), k.info);
        ASSERT_NE(c, nullptr) << k.name;
        CGContextSetRGBFillColor(c, 10 / 255.0, 20 / 255.0, 30 / 255.0, 1);
        CGContextFillRect(c, CGRectMake(0, 0, 1, 1));
        EXPECT_EQ(bytesAt(c, 0, 0), k.bytes) << k.name;
    }
}

TEST_F(BitmapContextTest, UnsupportedParametersGiveNoContext)
{
    const auto rgb = CGColorSpaceCreateDeviceRGB();
    // Refused in turn: 16 bits per component, a stride of 8 below 4 × 4, zero width,
    // non-premultiplied alpha, and no colour space.
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 4, 4, 16, 0, rgb, kCGImageAlphaPremultipliedLast), nullptr);
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 4, 4, 8, 8, rgb, kCGImageAlphaPremultipliedLast), nullptr);
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 0, 4, 8, 0, rgb, kCGImageAlphaPremultipliedLast), nullptr);
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 4, 4, 8, 0, rgb, kCGImageAlphaLast), nullptr);
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 4, 4, 8, 0, nullptr, kCGImageAlphaPremultipliedLast), nullptr);

    // Every call on no context, or on a context that is no bitmap, is harmless.
    CGContextFillRect(nullptr, CGRectMake(0, 0, 1, 1));
    CGContextDrawImage(nullptr, CGRectMake(0, 0, 1, 1), nullptr);
    EXPECT_EQ(CGBitmapContextCreateImage(nullptr), nullptr);
    // A context made from a DrawingContext is not a bitmap, so it has no data pointer.
    EXPECT_EQ(CGBitmapContextGetData(std::make_shared<CGContext>(DrawingContext::forImage({1, 1}, 1))), nullptr);
    EXPECT_EQ(UIImage::imageWithCGImage(nullptr), nullptr);
}

}  // namespace
