#pragma once
// Image file formats to and from Cairo ARGB32 surfaces (premultiplied): PNG through libpng
// (read) and Cairo (written), JPEG through libjpeg, WebP through libwebp. Bad bytes give
// null, never a crash.
#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace platform::gfx {

enum class ImageFormat { Unknown, PNG, JPEG, WebP };
ImageFormat sniffImageFormat(const std::vector<std::uint8_t>& data);

// A new ARGB32 surface (the caller owns the reference), or null.
cairo_surface_t* decodeImage(const std::vector<std::uint8_t>& data);
cairo_surface_t* decodePNG(const std::vector<std::uint8_t>& data);
cairo_surface_t* decodeJPEG(const std::vector<std::uint8_t>& data);
cairo_surface_t* decodeWebP(const std::vector<std::uint8_t>& data);

// Empty on failure.
std::vector<std::uint8_t> encodePNG(cairo_surface_t* surface);
// Quality from 0 to 1; transparent pixels come out as if drawn over black.
std::vector<std::uint8_t> encodeJPEG(cairo_surface_t* surface, double quality);

// An ARGB32 copy of any image surface (RGB24 gets opaque alpha), or null.
cairo_surface_t* copyAsARGB32(cairo_surface_t* surface);

}  // namespace platform::gfx
