/*
 * Decodes PNG, JPEG and WebP bytes into premultiplied ARGB32 Cairo image surfaces and encodes
 * surfaces back to PNG or JPEG bytes. decodeImageFitting identifies the format by its leading
 * bytes and hands the data to one decoder. Each decoder checks the declared size against
 * maxDecodedPixels and writes pixels straight into a surface. When reductionFactor asks for a
 * shrink, rows go through a RowReducer or the codec's own scaling. libjpeg and libpng report fatal
 * errors by a longjmp back to the decoder or encoder, so each one keeps only plain pointers across
 * setjmp and frees them on the jump.
 */
#include "platform/graphics/ImageCodecs.h"

#include "platform/graphics/ImageReduction.h"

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
    // Rounds to nearest: r=200 at a=128 gives (25600+127)/255 = 100. Alpha stays in the top byte,
    // so in memory the word reads as ARGB32 on any byte order.
    const auto premultiply = [a](unsigned c) { return (c * a + 127) / 255; };
    return (a << 24) | (premultiply(r) << 16) | (premultiply(g) << 8) | premultiply(b);
}

std::uint32_t* pixelRow(cairo_surface_t* surface, int y)
{
    // Rows are stride bytes apart, not width*4; the ptrdiff_t product keeps y*stride from
    // overflowing int on tall surfaces.
    return reinterpret_cast<std::uint32_t*>(
        cairo_image_surface_get_data(surface) + std::ptrdiff_t(y) * cairo_image_surface_get_stride(surface));
}

bool withinPixelBudget(std::uint64_t width, std::uint64_t height)
{
    // Both sides are widened to 64 bits before multiplying, so two sides near 65535 cannot wrap
    // the product below the budget.
    return width * height <= maxDecodedPixels;
}

cairo_surface_t* newSurface(unsigned width, unsigned height)
{
    // Zero sides and sides past Cairo's limit give null rather than an error surface, so callers
    // need only a null check.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Flushed before anyone writes into the data directly; every writer calls
    // cairo_surface_mark_dirty when it is done.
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
    // Reaches the jmp_buf because err points at the JpegErrorManager's first member, base.
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

void jpegQuiet(j_common_ptr) {}

void installJpegErrors(JpegErrorManager& errors, jpeg_common_struct& info)
{
    // Set before jpeg_create_compress or jpeg_create_decompress, which already report errors
    // through info.err.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegErrorExit;
    // Warnings and messages are dropped instead of printed.
    errors.base.output_message = jpegQuiet;
}

std::uint32_t cmykToPixel(const JSAMPLE* p, bool adobeInverted)
{
    unsigned c = p[0], m = p[1], y = p[2], k = p[3];
    // Without the Adobe marker the samples are read as plain ink amounts and inverted. Ink c=0 and
    // k=0 become 255 and 255, giving red 255*255/255 = 255.
    if (!adobeInverted)
        c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    return packPremultiplied(c * k / 255, m * k / 255, y * k / 255, 255);
}

cairo_status_t writeToVector(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    // Appends each chunk Cairo's PNG writer hands over, so the vector ends as the whole file.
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
    // Compares the bytes left with length instead of position+length with size, so a huge length
    // cannot wrap the sum; png_error then jumps out through pngErrorExit.
    if (cursor->data->size() - cursor->position < length)
        png_error(png, "truncated");
    std::memcpy(out, cursor->data->data() + cursor->position, length);
    cursor->position += length;
}

[[noreturn]] void pngErrorExit(png_structp png, png_const_charp)
{
    // libpng requires the error handler not to return; this jumps to the setjmp in fitPNG.
    png_longjmp(png, 1);
}

void pngQuiet(png_structp, png_const_charp) {}

// Cairo's rounding of a colour channel premultiplied by its alpha.
std::uint32_t premultiplied(std::uint32_t colour, std::uint32_t alpha)
{
    const std::uint32_t product = colour * alpha + 0x80;
    // Adds the high byte back before the shift, as Cairo does: 200 at alpha 128 gives 25728, then
    // (25728+100)>>8 = 100.
    return (product + (product >> 8)) >> 8;
}

// Premultiplies a row of ARGB32 pixels read straight (not premultiplied), as Cairo's PNG
// reader does.
void premultiplyRow(std::uint32_t* row, int width)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = row[x], alpha = pixel >> 24;
        // Opaque pixels are already premultiplied and are skipped. Fully transparent ones become
        // 0, whatever their colour bytes held.
        if (alpha == 0xff)
            continue;
        row[x] = alpha == 0 ? 0
                            : (alpha << 24) | (premultiplied((pixel >> 16) & 0xff, alpha) << 16) |
                (premultiplied((pixel >> 8) & 0xff, alpha) << 8) | premultiplied(pixel & 0xff, alpha);
    }
}

void premultiplyRows(cairo_surface_t* surface, int width, int height)
{
    for (int y = 0; y < height; ++y)
        premultiplyRow(pixelRow(surface, y), width);
}

// The least of libjpeg's reductions (1, 2, 4, 8) that brings the image to `fitPixels`, else 8.
unsigned jpegDenominator(std::uint64_t width, std::uint64_t height, std::uint64_t fitPixels)
{
    unsigned denominator = 1;
    // For 4000x3000 pixels and a fit of 1,000,000: 12M at 1 and 3M at 2 are too many, and at 4
    // about 1000x750 fits, so 4 is returned.
    while (denominator < 8 &&
        std::uint64_t(reducedSide(width, denominator)) * reducedSide(height, denominator) > fitPixels)
        denominator *= 2;
    return denominator;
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
        // Reached through jpegErrorExit, from libjpeg or from a failed row allocation; the caller
        // still frees output.buffer and output.row.
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates and grows output.buffer itself and sets output.size when compression
    // finishes.
    jpeg_mem_dest(&info, &output.buffer, &output.size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE forces baseline-compatible quantisation tables.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    output.row = static_cast<JSAMPLE*>(std::malloc(std::size_t(width) * 3));
    if (!output.row)
        jpegErrorExit(reinterpret_cast<j_common_ptr>(&info));
    while (info.next_scanline < info.image_height) {
        const std::uint32_t* in = pixelRow(surface, int(info.next_scanline));
        for (int x = 0; x < width; ++x) {
            // Takes the red, green and blue bytes of each ARGB32 pixel and drops alpha.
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
        // Checks the length first, so data shorter than a signature gives Unknown instead of a
        // read past its end.
        return data.size() >= offset + n && std::memcmp(data.data() + offset, magic, n) == 0;
    };
    if (startsWith(0, "\x89PNG\r\n\x1a\n", 8))
        return ImageFormat::PNG;
    if (startsWith(0, "\xFF\xD8\xFF", 3))
        return ImageFormat::JPEG;
    // A WebP file is a RIFF container whose form type sits at byte 8, after the four-byte RIFF
    // size.
    if (startsWith(0, "RIFF", 4) && startsWith(8, "WEBP", 4))
        return ImageFormat::WebP;
    return ImageFormat::Unknown;
}

cairo_surface_t* copyAsARGB32(cairo_surface_t* source)
{
    if (!source || cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    // Any image surface format is redrawn with the SOURCE operator into ARGB32, so encoders read
    // one pixel layout.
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

namespace {

// The pixels Cairo's own reader gives (palette and grey expanded, transparency made alpha,
// 16 bits cut to 8, premultiplied as Cairo rounds), but written by libpng straight into
// an ARGB32 surface: Cairo's reader makes opaque images RGB24, which would need a second
// surface to copy into. The pixels' Adler-32 is not checked: the chunks' CRC covers the
// same compressed bytes, and the second sum costs a sixth of the decoding.
//
// Shrunk, each row goes through one row's buffer into the reducer; an interlaced image
// (its rows complete only after the last pass) is decoded whole and shrunk after.
DecodedImage fitPNG(const std::vector<std::uint8_t>& data, std::uint64_t fitPixels)
{
    // With filler after and BGR order, each pixel's bytes B, G, R, A read as one 0xAARRGGBB word
    // on a little-endian machine.
    static_assert(std::endian::native == std::endian::little, "libpng writes blue, green, red, alpha bytes");
    DecodedImage decoded;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngErrorExit, pngQuiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return decoded;
    }
    ReadCursor cursor{&data};
    // Only plain values live across setjmp, so a jump back skips no destructor.
    cairo_surface_t* volatile surface = nullptr;
    // volatile keeps the values assigned after setjmp readable once a longjmp returns there.
    png_bytep* volatile rows = nullptr;
    std::uint32_t* volatile row = nullptr;
    RowReducer* volatile reducer = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (surface)
            cairo_surface_destroy(surface);
        std::free(rows);
        std::free(row);
        delete reducer;
        return {};
    }
    png_set_read_fn(png, &cursor, readPngBytes);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    decoded.declaredWidth = png_get_image_width(png, info);
    decoded.declaredHeight = png_get_image_height(png, info);
    // png_error jumps to the cleanup before any pixel buffer is allocated for an oversized image.
    if (!withinPixelBudget(decoded.declaredWidth, decoded.declaredHeight))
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
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // Makes png_read_image run every pass, so the rows hold the finished image.
    if (interlaced)
        png_set_interlace_handling(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // Read after png_read_update_info: the alpha bit is set for alpha channels and for tRNS turned
    // into alpha. Filler bytes are 0xff and need no premultiplying.
    const bool alpha = png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA;
    const unsigned factor = reductionFactor(width, height, fitPixels);
    // A non-interlaced image decodes one row at a time, so only one full-width row is held besides
    // the shrunk surface.
    if (factor > 1 && !interlaced) {
        surface = newSurface(reducedSide(width, factor), reducedSide(height, factor));
        row = static_cast<std::uint32_t*>(surface ? std::malloc(std::size_t(width) * 4) : nullptr);
        if (!row)
            png_error(png, "no memory");
        reducer = new RowReducer(surface, width, factor);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
            // Premultiplied before the reducer sees the row, so it combines premultiplied values.
            if (alpha)
                premultiplyRow(row, int(width));
            reducer->addRow(row);
        }
        reducer->finish();
    } else {
        surface = newSurface(width, height);
        rows = static_cast<png_bytep*>(surface ? std::malloc(sizeof(png_bytep) * height) : nullptr);
        if (!rows)
            png_error(png, "no memory");
        for (png_uint_32 y = 0; y < height; ++y)
            rows[y] = reinterpret_cast<png_bytep>(pixelRow(surface, int(y)));
        // libpng writes each row straight into the surface through the row pointers; no second
        // buffer is made.
        png_read_image(png, rows);
        if (alpha)
            premultiplyRows(surface, int(width), int(height));
    }
    // Reads the chunks after the image data; their CRCs are checked and a bad one jumps to the
    // cleanup.
    png_read_end(png, nullptr);
    cairo_surface_mark_dirty(surface);
    decoded.surface = surface;
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(rows);
    std::free(row);
    delete reducer;
    if (factor > 1 && interlaced) {
        // An interlaced image to be shrunk is decoded at full size, then reduced into a new
        // surface; the full one is released.
        decoded.surface = reduceSurface(surface, factor);
        cairo_surface_destroy(surface);
    }
    return decoded;
}

DecodedImage fitJPEG(const std::vector<std::uint8_t>& data, std::uint64_t fitPixels)
{
    DecodedImage decoded;
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    installJpegErrors(errors, *reinterpret_cast<jpeg_common_struct*>(&info));
    // Only plain values live across setjmp, so a jump back skips no destructor.
    cairo_surface_t* volatile surface = nullptr;
    JSAMPLE* volatile row = nullptr;
    std::uint32_t* volatile packed = nullptr;
    RowReducer* volatile reducer = nullptr;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        if (surface)
            cairo_surface_destroy(surface);
        std::free(row);
        std::free(packed);
        delete reducer;
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    decoded.declaredWidth = info.image_width;
    decoded.declaredHeight = info.image_height;
    // Before jpeg_start_decompress: a progressive image's coefficients fill a buffer of
    // the whole image there.
    if (!withinPixelBudget(info.image_width, info.image_height))
        jpegErrorExit(reinterpret_cast<j_common_ptr>(&info));
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // YCCK is converted by libjpeg to CMYK; every other colour space is asked for as RGB.
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    info.scale_num = 1;
    // libjpeg's scaling cuts the image by 1/2, 1/4 or 1/8 while decoding; reductionFactor then
    // covers whatever shrink is still needed, from the scaled output size.
    info.scale_denom = jpegDenominator(info.image_width, info.image_height, fitPixels);
    jpeg_start_decompress(&info);
    const unsigned factor = reductionFactor(info.output_width, info.output_height, fitPixels);
    surface = newSurface(reducedSide(info.output_width, factor), reducedSide(info.output_height, factor));
    // output_components is 4 for CMYK and 3 for RGB, so the row holds one scanline of either.
    row = static_cast<JSAMPLE*>(std::malloc(std::size_t(info.output_width) * info.output_components));
    if (factor > 1) {
        packed = static_cast<std::uint32_t*>(std::malloc(std::size_t(info.output_width) * 4));
        if (surface && packed)
            reducer = new RowReducer(surface, info.output_width, factor);
    }
    if (!surface || !row || (factor > 1 && !reducer))
        jpegErrorExit(reinterpret_cast<j_common_ptr>(&info));
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW rows[] = {row};
        jpeg_read_scanlines(&info, rows, 1);
        // Unshrunk rows go straight into the surface; shrunk ones are packed into a scratch row
        // and handed to the reducer.
        std::uint32_t* out = reducer ? packed : pixelRow(surface, y);
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            const JSAMPLE* p = row + std::size_t(x) * info.output_components;
            out[x] = cmyk ? cmykToPixel(p, info.saw_Adobe_marker) : packPremultiplied(p[0], p[1], p[2], 255);
        }
        if (reducer)
            reducer->addRow(packed);
    }
    if (reducer)
        reducer->finish();
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(row);
    std::free(packed);
    delete reducer;
    cairo_surface_mark_dirty(surface);
    decoded.surface = surface;
    return decoded;
}

// Shrunk, libwebp scales while it decodes, into a buffer of the smaller size.
DecodedImage fitWebP(const std::vector<std::uint8_t>& data, std::uint64_t fitPixels)
{
    DecodedImage decoded;
    int width = 0, height = 0;
    // WebPGetInfo reads only the header, so the budget is checked before anything is decoded.
    if (!WebPGetInfo(data.data(), data.size(), &width, &height) ||
        !withinPixelBudget(unsigned(width), unsigned(height)))
        return decoded;
    decoded.declaredWidth = unsigned(width);
    decoded.declaredHeight = unsigned(height);
    const unsigned factor = reductionFactor(unsigned(width), unsigned(height), fitPixels);
    const int outWidth = int(reducedSide(unsigned(width), factor)),
              outHeight = int(reducedSide(unsigned(height), factor));
    cairo_surface_t* surface = newSurface(unsigned(outWidth), unsigned(outHeight));
    if (!surface)
        return decoded;
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        cairo_surface_destroy(surface);
        return decoded;
    }
    if (factor > 1) {
        // libwebp scales while decoding, to the same reduced size the surface was made with.
        config.options.use_scaling = 1;
        config.options.scaled_width = outWidth;
        config.options.scaled_height = outHeight;
    }
    // MODE_RGBA gives straight R, G, B, A bytes, premultiplied below while packing.
    config.output.colorspace = MODE_RGBA;
    if (WebPDecode(data.data(), data.size(), &config) != VP8_STATUS_OK) {
        // The output buffer is allocated by libwebp and is freed by this call on success and on
        // failure.
        WebPFreeDecBuffer(&config.output);
        cairo_surface_destroy(surface);
        return decoded;
    }
    const WebPRGBABuffer& rgba = config.output.u.RGBA;
    for (int y = 0; y < outHeight; ++y) {
        std::uint32_t* out = pixelRow(surface, y);
        const std::uint8_t* in = rgba.rgba + std::size_t(y) * std::size_t(rgba.stride);
        for (int x = 0; x < outWidth; ++x, in += 4)
            out[x] = packPremultiplied(in[0], in[1], in[2], in[3]);
    }
    WebPFreeDecBuffer(&config.output);
    cairo_surface_mark_dirty(surface);
    decoded.surface = surface;
    return decoded;
}

}  // namespace

DecodedImage decodeImageFitting(const std::vector<std::uint8_t>& data, std::uint64_t fitPixels)
{
    switch (sniffImageFormat(data)) {
    // Each decoder returns an empty result, with a null surface, when decoding fails.
    case ImageFormat::PNG: return fitPNG(data, fitPixels);
    case ImageFormat::JPEG: return fitJPEG(data, fitPixels);
    case ImageFormat::WebP: return fitWebP(data, fitPixels);
    case ImageFormat::Unknown: break;
    }
    return {};
}

cairo_surface_t* decodeImage(const std::vector<std::uint8_t>& data)
{
    // maxDecodedPixels is both the budget and the fit, so nothing within the budget is shrunk.
    return decodeImageFitting(data, maxDecodedPixels).surface;
}

cairo_surface_t* decodePNG(const std::vector<std::uint8_t>& data)
{
    return fitPNG(data, maxDecodedPixels).surface;
}

std::vector<std::uint8_t> encodePNG(cairo_surface_t* surface)
{
    std::vector<std::uint8_t> bytes;
    // A failed write clears whatever partial bytes were already appended, so failure always yields
    // an empty vector.
    if (!surface || cairo_surface_write_to_png_stream(surface, writeToVector, &bytes) != CAIRO_STATUS_SUCCESS)
        bytes.clear();
    return bytes;
}

std::vector<std::uint8_t> encodeJPEG(cairo_surface_t* source, double quality)
{
    cairo_surface_t* surface = copyAsARGB32(source);
    if (!surface)
        return {};
    // Quality runs from 0 to 1 and maps to libjpeg's 0 to 100, rounded: 0.856 becomes 86.
    const double clamped = quality < 0 ? 0 : quality > 1 ? 1 : quality;
    JpegOutput output;
    const bool written = compressJPEG(surface, int(clamped * 100 + 0.5), output);
    std::vector<std::uint8_t> bytes;
    if (written)
        bytes.assign(output.buffer, output.buffer + output.size);
    // Freed here on success and failure alike, since compressJPEG leaves both buffers with the
    // caller.
    std::free(output.buffer);
    std::free(output.row);
    cairo_surface_destroy(surface);
    return bytes;
}

}  // namespace platform::gfx
