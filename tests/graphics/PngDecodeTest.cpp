// PNGs read into the very pixels Cairo's own reader gives them: every colour type and
// depth, with and without transparency chunks, interlaced, and every PNG of the bundle.
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSData.h"
#include "platform/graphics/ImageCodecs.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/PngWriter.h"

#include <cairo.h>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <png.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One PNG layout to write: colour type, bits per sample, whether a tRNS chunk is added, and
// whether rows are Adam7 interlaced.
struct Kind {
    const char* name;
    int colourType;
    int depth;
    bool transparencyChunk;  // tRNS: a see-through colour, or alpha for palette entries
    bool interlaced;
};

// At 13 pixels, rows of 1-, 2- and 4-bit samples end partway through a byte: 13 bits fill 2 bytes.
constexpr int kWidth = 13, kHeight = 7;

// Every sample differs from its neighbours; alpha runs through 0, 255 and values between.
unsigned sample(int x, int y, int channel, int depth)
{
    // The mask keeps as many low bits as the depth allows: sample(1, 0, 0, 8) is 37, and at depth
    // 1 it becomes 37 & 1 = 1.
    const unsigned value = unsigned(x * 37 + y * 91 + channel * 53 + (x * y) % 7);
    return value & ((1u << depth) - 1);
}

// A kWidth x kHeight image of the kind, written with libpng.
Bytes writePng(const Kind& kind)
{
    return test_png::writePng([&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, kWidth, kHeight, kind.depth, kind.colourType,
            kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
            PNG_FILTER_TYPE_DEFAULT);
        // A palette has 2^depth entries, 4 at 2 bits and 256 at 8; other colour types have none.
        const int entries = kind.colourType == PNG_COLOR_TYPE_PALETTE ? 1 << kind.depth : 0;
        std::vector<png_color> palette;
        std::vector<png_byte> paletteAlpha;
        for (int i = 0; i < entries; ++i) {
            // png_byte wraps, so i * 71 at i = 4 is 284, stored as 28.
            palette.push_back({png_byte(i * 71), png_byte(255 - i * 13), png_byte(i * 29 + 5)});
            paletteAlpha.push_back(png_byte(i * 97));
        }
        if (entries)
            png_set_PLTE(png, info, palette.data(), entries);
        // The see-through colour repeats the samples of pixel (1, 0), so at least that pixel turns
        // transparent; grey uses channel 0 because a grey image has only that channel.
        png_color_16 seeThrough{};
        seeThrough.red = png_uint_16(sample(1, 0, 0, kind.depth));
        seeThrough.green = png_uint_16(sample(1, 0, 1, kind.depth));
        seeThrough.blue = png_uint_16(sample(1, 0, 2, kind.depth));
        seeThrough.gray = png_uint_16(sample(1, 0, 0, kind.depth));
        if (kind.transparencyChunk)
            png_set_tRNS(png, info, entries ? paletteAlpha.data() : nullptr, entries, entries ? nullptr : &seeThrough);
        png_write_info(png, info);
        if (kind.depth == 16)
            png_set_swap(png);  // rows below hold 16-bit samples in the machine's order

        // Channels come from the header: 3 for RGB, 4 for RGBA, 2 for grey and alpha, 1 for grey
        // or palette, where the masked sample is the palette index.
        const int channels = png_get_channels(png, info);
        const std::size_t rowBytes = png_get_rowbytes(png, info);
        // Rows start zeroed because packed samples are ORed into their bytes below.
        std::vector<Bytes> rows(kHeight, Bytes(rowBytes));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                for (int c = 0; c < channels; ++c) {
                    const unsigned value = sample(x, y, c, kind.depth);
                    if (kind.depth == 16) {
                        const std::uint16_t wide = std::uint16_t(value);
                        std::memcpy(&rows[y][(std::size_t(x) * channels + c) * 2], &wide, 2);
                    } else if (kind.depth == 8) {
                        rows[y][std::size_t(x) * channels + c] = png_byte(value);
                    } else {  // one channel packed into bytes, leftmost pixel in the high bits
                        // At depth 2, pixel 5 starts at bit 10, lands in byte 1 and is shifted
                        // left by 8 - 2 - 2 = 4.
                        const int bit = x * kind.depth;
                        rows[y][bit / 8] |= png_byte(value << (8 - kind.depth - bit % 8));
                    }
                }
            }
        }
        std::vector<png_bytep> pointers;
        for (auto& row : rows)
            pointers.push_back(row.data());
        // png_write_image writes every interlace pass itself, so the same whole rows serve the
        // interlaced kinds.
        png_write_image(png, pointers.data());
        png_write_end(png, nullptr);
    });
}

// The closure is a cursor of bytes and read offset; a read past the end returns READ_ERROR, and
// since the offset never passes the size the subtraction cannot wrap.
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length)
{
    auto* cursor = static_cast<std::pair<const Bytes*, std::size_t>*>(closure);
    if (cursor->first->size() - cursor->second < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->first->data() + cursor->second, length);
    cursor->second += length;
    return CAIRO_STATUS_SUCCESS;
}

// The decoded surface holds, pixel for pixel, what Cairo's reader gives (its opaque RGB24
// pixels with full alpha).
void expectCairosPixels(const Bytes& bytes)
{
    std::pair<const Bytes*, std::size_t> cursor{&bytes, 0};
    // Cairo's own stream reader gives the reference pixels for the decoder under test.
    cairo_surface_t* expected = cairo_image_surface_create_from_png_stream(readBytes, &cursor);
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS);
    cairo_surface_t* decoded = platform::gfx::decodePNG(bytes);
    ASSERT_NE(decoded, nullptr);
    const int width = cairo_image_surface_get_width(expected), height = cairo_image_surface_get_height(expected);
    ASSERT_EQ(cairo_image_surface_get_format(decoded), CAIRO_FORMAT_ARGB32);
    ASSERT_EQ(cairo_image_surface_get_width(decoded), width);
    ASSERT_EQ(cairo_image_surface_get_height(decoded), height);
    // Cairo's RGB24 words carry no alpha in the top byte, so it is forced to 0xff before
    // comparing; ARGB32 references are compared as they are.
    const std::uint32_t opaque = cairo_image_surface_get_format(expected) == CAIRO_FORMAT_RGB24 ? 0xff000000u : 0;
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        const auto* want = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(expected) + y * cairo_image_surface_get_stride(expected));
        const auto* got = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(decoded) + y * cairo_image_surface_get_stride(decoded));
        for (int x = 0; x < width; ++x)
            if (got[x] != (want[x] | opaque) && differing++ == 0)
                ADD_FAILURE() << "first difference at " << x << "," << y << ": " << std::hex << got[x] << " for "
                              << (want[x] | opaque);
    }
    EXPECT_EQ(differing, 0);
    cairo_surface_destroy(decoded);
    cairo_surface_destroy(expected);
}

TEST(PngDecodeTest, EveryKindReadsAsCairoReadsIt)
{
    const Kind kinds[] = {
        {"RGB", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"RGB, a see-through colour", PNG_COLOR_TYPE_RGB, 8, true, false},
        {"RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16, false, false},
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
        {"RGBA, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"RGBA, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, true},
        {"grey, 1 bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey, 4 bits", PNG_COLOR_TYPE_GRAY, 4, false, false},
        {"grey, 8 bits, a see-through grey", PNG_COLOR_TYPE_GRAY, 8, true, false},
        {"grey, 16 bits", PNG_COLOR_TYPE_GRAY, 16, false, false},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"palette, 2 bits", PNG_COLOR_TYPE_PALETTE, 2, false, false},
        {"palette, 8 bits, alpha per entry, interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, true},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const Bytes bytes = writePng(kind);
        ASSERT_FALSE(bytes.empty());
        expectCairosPixels(bytes);
    }
}

TEST(PngDecodeTest, EveryPngOfTheBundleReadsAsCairoReadsIt)
{
    NSBundle::setMainBundlePath({});  // the application's own resources
    int checked = 0;
    // directory_iterator reads only the top level of the resources, not subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(NSBundle::mainBundle().resourcePath())) {
        // The comparison is case-sensitive, so a ".PNG" file is skipped.
        if (entry.path().extension() != ".png")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto bytes = platform::dataWithContentsOfFile(entry.path().string());
        ASSERT_TRUE(bytes);
        expectCairosPixels(*bytes);
        ++checked;
    }
    // Requiring more than 100 files fails the test when the resource folder is wrong or nearly
    // empty, instead of passing with nothing checked.
    EXPECT_GT(checked, 100);
}

}  // namespace
