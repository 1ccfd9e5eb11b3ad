// Images whose declared size passes the pixel budget are refused: whole images just past
// it, and a few bytes of header declaring tens of thousands of pixels a side.
#include "platform/graphics/ImageCodecs.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/PngWriter.h"

#include <cairo.h>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A PNG of `width` x `height`: its signature and header, then (withRows) the black rows
// of a one-bit grey image, else nothing more, the header declaring an RGBA image.
Bytes writeBudgetPng(unsigned width, unsigned height, bool withRows)
{
    return test_png::writePng([&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, width, height, withRows ? 1 : 8,
            withRows ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
            PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        if (withRows) {
            Bytes row((width + 7) / 8);
            for (unsigned y = 0; y < height; ++y)
                png_write_row(png, row.data());
            png_write_end(png, nullptr);
        }
    });
}

// A black one-bit grey PNG: a few kB however many pixels it holds.
Bytes blackPng(unsigned width, unsigned height)
{
    return writeBudgetPng(width, height, true);
}

// A black grey JPEG.
Bytes blackJpeg(unsigned width, unsigned height)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 10, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(width);
    JSAMPROW rows[] = {row.data()};
    while (info.next_scanline < info.image_height)
        jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// A black lossless WebP.
Bytes blackWebP(unsigned width, unsigned height)
{
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    config.method = 0;
    config.quality = 0;
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.use_argb = 1;
    picture.width = int(width);
    picture.height = int(height);
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    Bytes bytes;
    if (WebPPictureImportRGBA(&picture, pixels.data(), int(width) * 4) && WebPEncode(&config, &picture))
        bytes.assign(writer.mem, writer.mem + writer.size);
    WebPPictureFree(&picture);
    WebPMemoryWriterClear(&writer);
    return bytes;
}

void putBigEndian(Bytes& bytes, std::size_t at, unsigned value, int length)
{
    for (int i = 0; i < length; ++i)
        bytes[at + i] = std::uint8_t(value >> (8 * (length - 1 - i)));
}

// The signature and header of a PNG declaring `width` x `height`, and nothing more.
Bytes pngDeclaring(unsigned width, unsigned height)
{
    return writeBudgetPng(width, height, false);
}

// A small JPEG whose frame header then declares `width` x `height`.
Bytes jpegDeclaring(unsigned width, unsigned height)
{
    Bytes bytes = blackJpeg(8, 8);
    for (std::size_t i = 2; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            putBigEndian(bytes, i + 5, height, 2);
            putBigEndian(bytes, i + 7, width, 2);
            return bytes;
        }
    return {};
}

// A small lossless WebP whose header then declares `width` x `height`.
Bytes webpDeclaring(unsigned width, unsigned height)
{
    Bytes bytes = blackWebP(8, 8);
    // "RIFF" size "WEBP" "VP8L" size, the signature byte, then 14 bits of width - 1 and
    // 14 of height - 1, least significant first.
    std::uint32_t bits = bytes[21] | bytes[22] << 8 | bytes[23] << 16 | std::uint32_t(bytes[24]) << 24;
    bits = (bits & ~0x0FFFFFFFu) | (width - 1) | (height - 1) << 14;
    for (int i = 0; i < 4; ++i)
        bytes[21 + i] = std::uint8_t(bits >> (8 * i));
    return bytes;
}

struct BudgetCase {
    const char* name;
    Bytes (*make)(unsigned, unsigned);
    unsigned width, height;
    bool decodes;
};

TEST(ImageBudgetTest, ImagesPastThePixelBudgetAreRefusedAndThoseWithinDecode)
{
    static_assert(platform::gfx::maxDecodedPixels == 4096 * 4096);
    const BudgetCase cases[] = {
        {"PNG at the budget, longer than 4096", blackPng, 16384, 1024, true},
        {"PNG a column past it", blackPng, 4097, 4096, false},
        {"JPEG at the budget, wider than 4096", blackJpeg, 16384, 1024, true},
        {"JPEG at the budget, taller than 4096", blackJpeg, 1024, 16384, true},
        {"JPEG a row past it, taller than 4096", blackJpeg, 1024, 16385, false},
        {"JPEG a column past it", blackJpeg, 4097, 4096, false},
        {"WebP a column past it", blackWebP, 4097, 4096, false},
        {"PNG header of 30000 x 30000", pngDeclaring, 30000, 30000, false},
        {"JPEG header of 30000 x 30000", jpegDeclaring, 30000, 30000, false},
        {"WebP header of 16384 x 16384", webpDeclaring, 16384, 16384, false},
    };
    for (const BudgetCase& c : cases) {
        const Bytes bytes = c.make(c.width, c.height);
        ASSERT_FALSE(bytes.empty()) << c.name;
        cairo_surface_t* surface = platform::gfx::decodeImage(bytes);
        EXPECT_EQ(surface != nullptr, c.decodes) << c.name;
        if (surface) {
            EXPECT_EQ(cairo_image_surface_get_width(surface), int(c.width)) << c.name;
            EXPECT_EQ(cairo_image_surface_get_height(surface), int(c.height)) << c.name;
            cairo_surface_destroy(surface);
        }
    }
}

TEST(ImageBudgetTest, ImagesWithinTheBudgetDecodeToFitTheScreen)
{
    // The pixels of the largest phone's screen, 1242 x 2208.
    constexpr std::uint64_t screen = 1242 * 2208;
    const BudgetCase cases[] = {
        {"PNG of the whole budget", blackPng, 4096, 4096, true},
        {"PNG strip of the budget", blackPng, 16384, 1024, true},
        {"JPEG of the whole budget", blackJpeg, 4096, 4096, true},
        {"JPEG strip of the budget", blackJpeg, 1024, 16384, true},
        {"WebP past the screen", blackWebP, 2048, 2048, true},
        {"PNG past the budget", blackPng, 4097, 4096, false},
    };
    for (const BudgetCase& c : cases) {
        const Bytes bytes = c.make(c.width, c.height);
        ASSERT_FALSE(bytes.empty()) << c.name;
        const platform::gfx::DecodedImage decoded = platform::gfx::decodeImageFitting(bytes, screen);
        ASSERT_EQ(decoded.surface != nullptr, c.decodes) << c.name;
        if (!decoded.surface)
            continue;
        EXPECT_EQ(decoded.declaredWidth, c.width) << c.name;
        EXPECT_EQ(decoded.declaredHeight, c.height) << c.name;
        const int width = cairo_image_surface_get_width(decoded.surface);
        const int height = cairo_image_surface_get_height(decoded.surface);
        EXPECT_LE(std::uint64_t(width) * std::uint64_t(height), screen) << c.name;
        EXPECT_GE(std::uint64_t(width) * std::uint64_t(height), screen / 16) << c.name << ": no smaller than needed";
        EXPECT_NEAR(double(width) / height, double(c.width) / c.height, 0.01 * c.width / c.height) << c.name;
        cairo_surface_destroy(decoded.surface);
    }
}

}  // namespace
