#pragma once
// Image file formats to and from Cairo ARGB32 surfaces (premultiplied): PNG through libpng
// (read) and Cairo (written), JPEG through libjpeg, WebP through libwebp. Bad bytes give
// null, never a crash.
//
// A decoder reads the size the image declares first and refuses one of more than
// maxDecodedPixels before it allocates anything for the pixels: a few kB can declare
// 30000 x 30000 pixels, 3.6 GB once decoded.
//
// Decoding to fit shrinks an image within that budget while it decodes, rows never all
// held at full size: an image the phone shows needs no more pixels than its screen has.
#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace platform::gfx {

// 4096 x 4096 pixels (64 MB decoded): more than any screen draws, 1242 x 2208 on the
// largest, with room for a picture shown zoomed.
inline constexpr std::uint64_t maxDecodedPixels = 4096ull * 4096ull;

enum class ImageFormat { Unknown, PNG, JPEG, WebP };
ImageFormat sniffImageFormat(const std::vector<std::uint8_t>& data);

// A new ARGB32 surface (the caller owns the reference), or null.
cairo_surface_t* decodeImage(const std::vector<std::uint8_t>& data);

// The pixels decoded (null for none) and the size the image declared.
struct DecodedImage {
    cairo_surface_t* surface = nullptr;
    unsigned declaredWidth = 0, declaredHeight = 0;
};
// As decodeImage, but an image of more than `fitPixels` pixels comes out shrunk to at most
// that many: PNG and WebP by a whole factor, JPEG by libjpeg's 1/2, 1/4 or 1/8 while it
// decodes (then by a whole factor if that is not enough). Smaller images are decoded as
// decodeImage decodes them, pixel for pixel.
DecodedImage decodeImageFitting(const std::vector<std::uint8_t>& data, std::uint64_t fitPixels);
cairo_surface_t* decodePNG(const std::vector<std::uint8_t>& data);

// Empty on failure.
std::vector<std::uint8_t> encodePNG(cairo_surface_t* surface);
// Quality from 0 to 1; transparent pixels come out as if drawn over black.
std::vector<std::uint8_t> encodeJPEG(cairo_surface_t* surface, double quality);

// An ARGB32 copy of any image surface (RGB24 gets opaque alpha), or null.
cairo_surface_t* copyAsARGB32(cairo_surface_t* surface);

}  // namespace platform::gfx
