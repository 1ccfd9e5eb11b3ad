// Decoding to fit: images within the pixels asked for come out as a plain decode gives
// them, larger ones as the mean of each block of pixels, their transparency kept.
#include "platform/graphics/ImageCodecs.h"
#include "tests/support/PngWriter.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// An ARGB32 surface of `width` x `height` whose pixel at (x, y) is pixel(x, y).
cairo_surface_t* surfaceOf(int width, int height, const std::function<std::uint32_t(int, int)>& pixel)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
        for (int x = 0; x < width; ++x)
            row[x] = pixel(x, y);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::vector<std::uint32_t> pixelsOf(cairo_surface_t* surface)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
        pixels.insert(pixels.end(), row, row + cairo_image_surface_get_width(surface));
    }
    return pixels;
}

Bytes encoded(cairo_surface_t* surface, bool jpeg)
{
    Bytes bytes = jpeg ? platform::gfx::encodeJPEG(surface, 0.9) : platform::gfx::encodePNG(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

// An interlaced grey PNG: its rows are whole only after the last of its passes.
Bytes interlacedColumnsPng(unsigned width, unsigned height)
{
    return test_png::writePng([&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_ADAM7,
            PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(width);
        for (unsigned x = 0; x < width; ++x)
            row[x] = x % 2 ? 255 : 0;
        const int passes = png_set_interlace_handling(png);
        for (int pass = 0; pass < passes; ++pass)
            for (unsigned y = 0; y < height; ++y)
                png_write_row(png, row.data());
        png_write_end(png, nullptr);
    });
}

TEST(ImageReductionTest, ImagesWithinTheFitDecodeAsAPlainDecode)
{
    const auto gradient = [](int x, int y) {
        return std::uint32_t(0x80) << 24 | std::uint32_t(x * 2) << 16 | std::uint32_t(y * 2) << 8 | 0x40;
    };
    for (bool jpeg : {false, true}) {
        const Bytes bytes = encoded(surfaceOf(40, 30, gradient), jpeg);
        cairo_surface_t* plain = platform::gfx::decodeImage(bytes);
        const platform::gfx::DecodedImage fitted = platform::gfx::decodeImageFitting(bytes, 40 * 30);
        ASSERT_TRUE(plain && fitted.surface) << jpeg;
        EXPECT_EQ(pixelsOf(fitted.surface), pixelsOf(plain)) << jpeg;
        cairo_surface_destroy(plain);
        cairo_surface_destroy(fitted.surface);
    }
}

TEST(ImageReductionTest, ALargerImageBecomesTheMeanOfEachBlock)
{
    struct Case {
        const char* name;
        int width, height;
        std::uint64_t fit;
        std::function<std::uint32_t(int, int)> pixel;
        int shrunkWidth, shrunkHeight;
        std::uint32_t expected;  // every pixel out
    };
    const Case cases[] = {
        // Black and white columns by twos: each 2 x 2 block is half of each, grey.
        {"columns", 8, 6, 12, [](int x, int) { return x % 2 ? 0xffffffffu : 0xff000000u; }, 4, 3, 0xff808080u},
        // Half transparent red (premultiplied): blocks of 3 x 3, the last ones partial.
        {"translucent, partial blocks", 7, 5, 6, [](int, int) { return 0x80800000u; }, 3, 2, 0x80800000u},
        // The same columns interlaced: decoded whole, then shrunk.
        {"interlaced columns", 8, 6, 12, nullptr, 4, 3, 0xff808080u},
    };
    for (const Case& c : cases) {
        const Bytes bytes = c.pixel ? encoded(surfaceOf(c.width, c.height, c.pixel), false)
                                    : interlacedColumnsPng(unsigned(c.width), unsigned(c.height));
        const platform::gfx::DecodedImage fitted = platform::gfx::decodeImageFitting(bytes, c.fit);
        ASSERT_TRUE(fitted.surface) << c.name;
        EXPECT_EQ(cairo_image_surface_get_width(fitted.surface), c.shrunkWidth) << c.name;
        EXPECT_EQ(cairo_image_surface_get_height(fitted.surface), c.shrunkHeight) << c.name;
        for (std::uint32_t pixel : pixelsOf(fitted.surface))
            EXPECT_EQ(pixel, c.expected) << c.name;
        cairo_surface_destroy(fitted.surface);
    }
}

}  // namespace
