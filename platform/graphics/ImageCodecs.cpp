#include "platform/graphics/ImageCodecs.h"

#include <cairo.h>
#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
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

cairo_status_t readFromVector(void* closure, unsigned char* data, unsigned int length)
{
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->data->size() - cursor->position < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->data->data() + cursor->position, length);
    cursor->position += length;
    return CAIRO_STATUS_SUCCESS;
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

cairo_surface_t* decodePNG(const std::vector<std::uint8_t>& data)
{
    ReadCursor cursor{&data};
    cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(readFromVector, &cursor);
    cairo_surface_t* result = nullptr;
    if (cairo_surface_status(decoded) == CAIRO_STATUS_SUCCESS)
        result = copyAsARGB32(decoded);  // opaque PNGs come as RGB24
    cairo_surface_destroy(decoded);
    return result;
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
    if (!WebPGetInfo(data.data(), data.size(), &width, &height))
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
