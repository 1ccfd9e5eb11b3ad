/*
 * Checks that UIImage decodes PNG, WebP and JPEG bytes into 16 x 16 surfaces with the expected
 * pixels, scale and point size, and that empty, truncated, corrupt or unhandled data gives no
 * image. One sample picture is drawn with Cairo and encoded three ways: Cairo's PNG writer,
 * libwebp's lossless encoder, and UIImage's own jpegData, so the JPEG case also exercises that
 * encoder. Further tests cover an exact PNG round trip, the effect of JPEG quality on size, a PNG
 * file whose "@2x" name sets the scale when read back, and a copy that differs only in rendering
 * mode. Pixels are compared as premultiplied values read through graphics_test::pixelAt.
 */
#include "platform/graphics/UIImage.h"
#include "tests/graphics/Pixels.h"
#include "tests/support/PlatformTest.h"

#include <cairo.h>
#include <filesystem>
#include <fstream>
#include <webp/encode.h>

namespace {

using graphics_test::near;
using graphics_test::Pixel;
using graphics_test::pixelAt;
using Bytes = std::vector<std::uint8_t>;

const Pixel kOpaqueRed{255, 0, 0, 255};
const Pixel kHalfBlue{0, 0, 128, 128};  // premultiplied: blue at alpha 0.5

// 16 x 16 pixels: the left half opaque red, the right half blue at alpha 0.5 (the
// halves line up with JPEG's 8 x 8 blocks).
cairo_surface_t* sampleSurface()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 8, 16);
    cairo_fill(cr);
    // Alpha is 128/255 rather than 0.5 so that the stored alpha and the premultiplied blue (1 *
    // 128/255 * 255) both aim at exactly 128, the values in kHalfBlue.
    cairo_set_source_rgba(cr, 0, 0, 1, 128 / 255.0);
    cairo_rectangle(cr, 8, 0, 8, 16);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Flushing makes the drawing visible in the surface memory before it is encoded or read
    // directly.
    cairo_surface_flush(surface);
    return surface;
}

Bytes pngBytes()
{
    cairo_surface_t* surface = sampleSurface();
    Bytes bytes;
    // The callback appends each chunk Cairo hands it to the vector passed as the closure, and
    // reports success so Cairo writes the whole file.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* out, const unsigned char* data, unsigned length) {
            static_cast<Bytes*>(out)->insert(static_cast<Bytes*>(out)->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

Bytes webpBytes()
{
    // libwebp takes straight (not premultiplied) RGBA.
    std::vector<std::uint8_t> rgba;
    // Each row is 16 pixels of 4 bytes, hence the stride of 16 * 4 below; straight blue 255 at
    // alpha 128 should decode, premultiplied, to kHalfBlue.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            x < 8 ? rgba.insert(rgba.end(), {255, 0, 0, 255}) : rgba.insert(rgba.end(), {0, 0, 255, 128});
    std::uint8_t* output = nullptr;
    // libwebp allocates the output itself, so it is copied into a vector and then released with
    // WebPFree; a size of 0 leaves the bytes empty, which the decode test rejects.
    const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), 16, 16, 16 * 4, &output);
    Bytes bytes(output, output + size);
    WebPFree(output);
    return bytes;
}

Bytes jpegBytes()
{
    // At scale 1 the 16 x 16 pixels are encoded as they are; quality 0.95 keeps the error within
    // the JPEG tolerance of 12.
    auto image = UIImage::fromSurface(sampleSurface(), 1);
    return image->jpegData(0.95);
}

class ImageDataTest : public PlatformTest {};

TEST_F(ImageDataTest, DecodesEachFormatWithItsPixels)
{
    struct Case {
        const char* format;
        Bytes bytes;
        Pixel right;  // JPEG has no alpha: the half-blue comes out over black
        int tolerance;
    };
    const Case cases[] = {
        {"PNG", pngBytes(), kHalfBlue, 1},
        {"WebP", webpBytes(), kHalfBlue, 1},
        {"JPEG", jpegBytes(), Pixel{0, 0, 128, 255}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ASSERT_FALSE(c.bytes.empty());
        // Decoding at scale 2 is what makes the 16-pixel image 8 points on a side below.
        const auto image = UIImage::imageWithData(c.bytes, 2);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixelWidth(), 16);
        EXPECT_EQ(image->pixelHeight(), 16);
        EXPECT_EQ(image->size(), CGSizeMake(8, 8));  // points = pixels / scale
        EXPECT_EQ(image->scale(), 2);
        // Both sample points lie well inside their halves, away from column 8, where JPEG could
        // blur the two colours together.
        EXPECT_TRUE(near(pixelAt(*image, 2, 5), kOpaqueRed, c.tolerance)) << pixelAt(*image, 2, 5);
        EXPECT_TRUE(near(pixelAt(*image, 13, 10), c.right, c.tolerance)) << pixelAt(*image, 13, 10);
    }
}

TEST_F(ImageDataTest, GarbageGivesNoImage)
{
    Bytes truncatedPng = pngBytes();
    // 40 bytes keep the 8-byte signature and the 25-byte IHDR chunk, so the header reads but the
    // image data is cut off.
    truncatedPng.resize(40);
    Bytes truncatedWebp = webpBytes();
    // 20 bytes keep the 12-byte RIFF header and only part of the first chunk.
    truncatedWebp.resize(20);
    Bytes corruptJpeg = jpegBytes();
    // Bytes from offset 20 on are overwritten with a repeating pattern, so the JPEG start still
    // looks valid and the decoder has to fail later in the stream.
    for (std::size_t i = 20; i < corruptJpeg.size(); ++i)
        corruptJpeg[i] = std::uint8_t(i * 7);
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"PNG signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
        {"truncated PNG", truncatedPng},
        {"JPEG marker only", {0xFF, 0xD8, 0xFF}},
        {"corrupt JPEG", corruptJpeg},
        {"RIFF without WebP data", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'E', 'B', 'P'}},
        {"truncated WebP", truncatedWebp},
        {"GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
    };
    // No scale is passed here; each case is expected to give nullptr, and its name goes into the
    // failure message.
    for (const auto& [name, bytes] : cases)
        EXPECT_EQ(UIImage::imageWithData(bytes), nullptr) << name;
}

TEST_F(ImageDataTest, PngRoundTripKeepsEveryPixel)
{
    const auto original = UIImage::fromSurface(sampleSurface(), 1);
    // pngData is lossless, so every premultiplied value, the half-blue included, must come back
    // exactly rather than within a tolerance.
    const auto copy = UIImage::imageWithData(original->pngData());
    ASSERT_NE(copy, nullptr);
    // ASSERT stops at the first mismatch and reports its coordinates instead of up to 256
    // failures.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(pixelAt(*copy, x, y), pixelAt(*original, x, y)) << x << "," << y;
    // A null image gives empty bytes rather than failing.
    EXPECT_EQ(UIImagePNGRepresentation(nullptr), Bytes{});
}

TEST_F(ImageDataTest, JpegQualityChangesTheSize)
{
    // A noisy image so that quality matters.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    // At 64 pixels wide an ARGB32 row is 256 bytes with no padding, so the pixels can be written
    // as one flat array.
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    for (int i = 0; i < 64 * 64; ++i)
        data[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
    // Cairo must be told that its memory was written directly, outside its drawing calls.
    cairo_surface_mark_dirty(surface);
    const auto image = UIImage::fromSurface(surface, 1);
    const Bytes low = UIImageJPEGRepresentation(image, 0.1), high = UIImageJPEGRepresentation(image, 1);
    ASSERT_FALSE(low.empty());
    // With noisy pixels, quality 1 has to keep more detail than 0.1 and so needs more bytes.
    EXPECT_LT(low.size(), high.size());
    EXPECT_NE(UIImage::imageWithData(low), nullptr);
}

TEST_F(ImageDataTest, PngFileWrittenAndReadBackTakesTheScaleFromItsName)
{
    const auto original = UIImage::fromSurface(sampleSurface(), 1);
    const std::string path = home.path() + "/shot@2x.png";
    // The source image has scale 1; only the "@2x" in the file name can give the loaded copy scale
    // 2.
    ASSERT_TRUE(original->writePNGToFile(path));
    const auto loaded = UIImage::imageWithContentsOfFile(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->scale(), 2);
    // (12, 12) is in the right half, and PNG is lossless, so the half-blue must match exactly.
    EXPECT_EQ(pixelAt(*loaded, 12, 12), kHalfBlue);

    // Writing into a folder that does not exist returns false instead of creating the folders.
    EXPECT_FALSE(original->writePNGToFile(home.path() + "/no/such/folder/x.png"));
    EXPECT_EQ(UIImage::imageWithContentsOfFile(home.path() + "/missing.png"), nullptr);
}

TEST_F(ImageDataTest, RenderingModeMakesAnotherImageOverTheSamePixels)
{
    const auto image = UIImage::fromSurface(sampleSurface(), 2, "Icon");
    const auto original = image->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal);
    EXPECT_EQ(image->renderingMode(), UIImageRenderingMode::Automatic);
    EXPECT_EQ(original->renderingMode(), UIImageRenderingMode::AlwaysOriginal);
    // The same surface pointer shows that the new image shares the pixels rather than copying
    // them, and the original keeps Automatic.
    EXPECT_EQ(original->surface(), image->surface());
    EXPECT_EQ(original->name(), "Icon");
    EXPECT_EQ(original->size(), image->size());
}

}  // namespace
