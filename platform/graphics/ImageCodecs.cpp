#include "platform/graphics/ImageCodecs.h"

#include <bit>
#include <cairo.h>
#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>

namespace platform::gfx {
namespace {

// Cairo image surfaces stop at 32767 pixels a side.
constexpr unsigned kMaxSide = 32767;

std::uint32_t packPremultiplied(unsigned r, unsigned g, unsigned b, unsigned a)
{
    const auto premultiply = [a](unsigned c) { return (c * a + 127) / 255; };
    return (a << 24) | (premultiply(r) << 16) | (premultiply(g) << 8) | premultiply(b);
}

std::uint32_t* pixelRow(cairo_surface_t* surface, int y)
{
    return reinterpret_cast<std::uint32_t*>(
        cairo_image_surface_get_data(surface) + std::ptrdiff_t(y) * cairo_image_surface_get_stride(surface));
}

bool withinPixelBudget(std::uint64_t width, std::uint64_t height)
{
    return width * height <= maxDecodedPixels;
}

cairo_surface_t* newSurface(unsigned width, unsigned height)
{
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    return surface;
}

// libjpeg reports fatal errors by calling error_exit, which must not return: jump back
// to the decoder or encoder that set `jump`.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void jpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

void jpegQuiet(j_common_ptr) {}

void installJpegErrors(JpegErrorManager& errors, jpeg_common_struct& info)
{
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegErrorExit;
    errors.base.output_message = jpegQuiet;
}

std::uint32_t cmykToPixel(const JSAMPLE* p, bool adobeInverted)
{
    unsigned c = p[0], m = p[1], y = p[2], k = p[3];
    if (!adobeInverted)
        c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    return packPremultiplied(c * k / 255, m * k / 255, y * k / 255, 255);
}

cairo_status_t writeToVector(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

struct ReadCursor {
    const std::vector<std::uint8_t>* data;
    std::size_t position = 0;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    if (cursor->data->size() - cursor->position < length)
        png_error(png, "truncated");
    std::memcpy(out, cursor->data->data() + cursor->position, length);
    cursor->position += length;
}

[[noreturn]] void pngErrorExit(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void pngQuiet(png_structp, png_const_charp) {}

// Cairo's rounding of a colour channel premultiplied by its alpha.
std::uint32_t premultiplied(std::uint32_t colour, std::uint32_t alpha)
{
    const std::uint32_t product = colour * alpha + 0x80;
    return (product + (product >> 8)) >> 8;
}

// Premultiplies rows of ARGB32 pixels read straight (not premultiplied), as Cairo's PNG
// reader does.
void premultiplyRows(cairo_surface_t* surface, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixelRow(surface, y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x], alpha = pixel >> 24;
            if (alpha == 0xff)
                continue;
            row[x] = alpha == 0 ? 0
                                : (alpha << 24) | (premultiplied((pixel >> 16) & 0xff, alpha) << 16) |
                    (premultiplied((pixel >> 8) & 0xff, alpha) << 8) | premultiplied(pixel & 0xff, alpha);
        }
    }
}

// What the compressor allocates; kept by the caller so it survives a jump out of it.
struct JpegOutput {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    JSAMPLE* row = nullptr;
};

bool compressJPEG(cairo_surface_t* surface, int quality, JpegOutput& output)
{
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    jpeg_compress_struct info;
    JpegErrorManager errors;
    installJpegErrors(errors, *reinterpret_cast<jpeg_common_struct*>(&info));
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output.buffer, &output.size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    output.row = static_cast<JSAMPLE*>(std::malloc(std::size_t(width) * 3));
    if (!output.row)
        jpegErrorExit(reinterpret_cast<j_common_ptr>(&info));
    while (info.next_scanline < info.image_height) {
        const std::uint32_t* in = pixelRow(surface, int(info.next_scanline));
        for (int x = 0; x < width; ++x) {
            output.row[x * 3] = JSAMPLE(in[x] >> 16);
            output.row[x * 3 + 1] = JSAMPLE(in[x] >> 8);
            output.row[x * 3 + 2] = JSAMPLE(in[x]);
        }
        JSAMPROW rows[] = {output.row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

ImageFormat sniffImageFormat(const std::vector<std::uint8_t>& data)
{
    const auto startsWith = [&](std::size_t offset, const char* magic, std::size_t n) {
        return data.size() >= offset + n && std::memcmp(data.data() + offset, magic, n) == 0;
    };
    if (startsWith(0, "\x89PNG\r\n\x1a\n", 8))
        return ImageFormat::PNG;
    if (startsWith(0, "\xFF\xD8\xFF", 3))
        return ImageFormat::JPEG;
    if (startsWith(0, "RIFF", 4) && startsWith(8, "WEBP", 4))
        return ImageFormat::WebP;
    return ImageFormat::Unknown;
}

cairo_surface_t* decodeImage(const std::vector<std::uint8_t>& data)
{
    switch (sniffImageFormat(data)) {
    case ImageFormat::PNG: return decodePNG(data);
    case ImageFormat::JPEG: return decodeJPEG(data);
    case ImageFormat::WebP: return decodeWebP(data);
    case ImageFormat::Unknown: break;
    }
    return nullptr;
}

cairo_surface_t* copyAsARGB32(cairo_surface_t* source)
{
    if (!source || cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    cairo_surface_t* copy =
        newSurface(unsigned(cairo_image_surface_get_width(source)), unsigned(cairo_image_surface_get_height(source)));
    if (!copy)
        return nullptr;
    cairo_t* cr = cairo_create(copy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    return copy;
}

// The pixels Cairo's own reader gives (palette and grey expanded, transparency made alpha,
// 16 bits cut to 8, premultiplied as Cairo rounds), but written by libpng straight into
// an ARGB32 surface: Cairo's reader makes opaque images RGB24, which would need a second
// surface to copy into. The pixels' Adler-32 is not checked: the chunks' CRC covers the
// same compressed bytes, and the second sum costs a sixth of the decoding.
cairo_surface_t* decodePNG(const std::vector<std::uint8_t>& data)
{
    static_assert(std::endian::native == std::endian::little, "libpng writes blue, green, red, alpha bytes");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngErrorExit, pngQuiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    ReadCursor cursor{&data};
    // Only plain values live across setjmp, so a jump back skips no destructor.
    cairo_surface_t* volatile surface = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (surface)
            cairo_surface_destroy(surface);
        std::free(rows);
        return nullptr;
    }
    png_set_read_fn(png, &cursor, readPngBytes);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    if (!withinPixelBudget(png_get_image_width(png, info), png_get_image_height(png, info)))
        png_error(png, "too many pixels");
    const int depth = png_get_bit_depth(png, info), colour = png_get_color_type(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    if (depth < 8)
        png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        png_set_interlace_handling(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    surface = newSurface(width, height);
    rows = static_cast<png_bytep*>(surface ? std::malloc(sizeof(png_bytep) * height) : nullptr);
    if (!rows)
        png_error(png, "no memory");
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(pixelRow(surface, int(y)));
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    if (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA)
        premultiplyRows(surface, int(width), int(height));
    cairo_surface_mark_dirty(surface);
    cairo_surface_t* decoded = surface;
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(rows);
    return decoded;
}

cairo_surface_t* decodeJPEG(const std::vector<std::uint8_t>& data)
{
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    installJpegErrors(errors, *reinterpret_cast<jpeg_common_struct*>(&info));
    // Only plain values live across setjmp, so a jump back skips no destructor.
    cairo_surface_t* volatile surface = nullptr;
    JSAMPLE* volatile row = nullptr;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        if (surface)
            cairo_surface_destroy(surface);
        std::free(row);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // Before jpeg_start_decompress: a progressive image's coefficients fill a buffer of
    // the whole image there.
    if (!withinPixelBudget(info.image_width, info.image_height))
        jpegErrorExit(reinterpret_cast<j_common_ptr>(&info));
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    surface = newSurface(info.output_width, info.output_height);
    row = static_cast<JSAMPLE*>(std::malloc(std::size_t(info.output_width) * info.output_components));
    if (!surface || !row)
        jpegErrorExit(reinterpret_cast<j_common_ptr>(&info));
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW rows[] = {row};
        jpeg_read_scanlines(&info, rows, 1);
        std::uint32_t* out = pixelRow(surface, y);
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            const JSAMPLE* p = row + std::size_t(x) * info.output_components;
            out[x] = cmyk ? cmykToPixel(p, info.saw_Adobe_marker) : packPremultiplied(p[0], p[1], p[2], 255);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(row);
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_surface_t* decodeWebP(const std::vector<std::uint8_t>& data)
{
    int width = 0, height = 0;
    if (!WebPGetInfo(data.data(), data.size(), &width, &height) ||
        !withinPixelBudget(unsigned(width), unsigned(height)))
        return nullptr;
    cairo_surface_t* surface = newSurface(unsigned(width), unsigned(height));
    if (!surface)
        return nullptr;
    std::uint8_t* rgba = WebPDecodeRGBA(data.data(), data.size(), &width, &height);
    if (!rgba) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        std::uint32_t* out = pixelRow(surface, y);
        const std::uint8_t* in = rgba + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x, in += 4)
            out[x] = packPremultiplied(in[0], in[1], in[2], in[3]);
    }
    WebPFree(rgba);
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::vector<std::uint8_t> encodePNG(cairo_surface_t* surface)
{
    std::vector<std::uint8_t> bytes;
    if (!surface || cairo_surface_write_to_png_stream(surface, writeToVector, &bytes) != CAIRO_STATUS_SUCCESS)
        bytes.clear();
    return bytes;
}

std::vector<std::uint8_t> encodeJPEG(cairo_surface_t* source, double quality)
{
    cairo_surface_t* surface = copyAsARGB32(source);
    if (!surface)
        return {};
    const double clamped = quality < 0 ? 0 : quality > 1 ? 1 : quality;
    JpegOutput output;
    const bool written = compressJPEG(surface, int(clamped * 100 + 0.5), output);
    std::vector<std::uint8_t> bytes;
    if (written)
        bytes.assign(output.buffer, output.buffer + output.size);
    std::free(output.buffer);
    std::free(output.row);
    cairo_surface_destroy(surface);
    return bytes;
}

}  // namespace platform::gfx
