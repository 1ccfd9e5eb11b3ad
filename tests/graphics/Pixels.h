/*
 * Reads pixels back from Cairo image surfaces and UIImages for graphics tests and compares them. A
 * UIImage is read through its surface, whose ARGB32 words are unpacked into premultiplied
 * channels; near allows a per-channel tolerance for lossy formats. The ink-box functions scan an
 * image, or a region of it clamped to its bounds, for the smallest box that holds every pixel a
 * predicate accepts, by default any pixel with some alpha.
 */
#pragma once
// Reading pixels back from images in graphics tests.
#include "platform/graphics/UIImage.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <optional>
#include <ostream>

namespace graphics_test {

// One pixel as stored: premultiplied, 0-255.
struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    // Equality is exact on all four channels; use near for lossy results.
    bool operator==(const Pixel&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Pixel& p)
    {
        return out << "rgba(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
    }
};

inline Pixel pixelAt(cairo_surface_t* surface, int x, int y)
{
    // Flushing first makes any pending drawing visible in the surface memory.
    cairo_surface_flush(surface);
    const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    // An ARGB32 pixel is one native-endian word with alpha in the top byte, then red, green and
    // blue; 0x80000080 gives rgba(0, 0, 128, 128).
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF), int(p >> 24)};
}

inline Pixel pixelAt(const UIImage& image, int x, int y)
{
    return pixelAt(image.surface(), x, y);
}

// Within `tolerance` per channel (for lossy formats and antialiasing).
inline bool near(const Pixel& a, const Pixel& b, int tolerance)
{
    // Both differences are bounded, so with tolerance 12 a channel of 140 is near 128 but 141 is
    // not.
    const auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// A pixel box: x0, y0 inclusive, x1, y1 exclusive.
struct Box {
    int x0, y0, x1, y1;
    double midX() const { return (x0 + x1) / 2.0; }
    double midY() const { return (y0 + y1) / 2.0; }
};

// The pixel box of pixels within `region` that satisfy `inked`, none if none.
template <class Predicate>
std::optional<Box> inkBoxWithin(const UIImage& image, Box region, Predicate inked)
{
    std::optional<Box> box;
    // The region is clamped to the image, so a box that reaches past its edges is allowed.
    for (int y = std::max(region.y0, 0); y < std::min(region.y1, image.pixelHeight()); ++y) {
        for (int x = std::max(region.x0, 0); x < std::min(region.x1, image.pixelWidth()); ++x) {
            if (!inked(pixelAt(image, x, y)))
                continue;
            // The first inked pixel starts a one-pixel box, and later ones only widen it.
            if (!box)
                box = Box{x, y, x + 1, y + 1};
            box->x0 = std::min(box->x0, x), box->y0 = std::min(box->y0, y);
            box->x1 = std::max(box->x1, x + 1), box->y1 = std::max(box->y1, y + 1);
        }
    }
    return box;
}

inline bool anyInk(const Pixel& p)
{
    // Any alpha above 0 counts as ink, however faint.
    return p.a > 0;
}

template <class Predicate>
std::optional<Box> inkBox(const UIImage& image, Predicate inked)
{
    return inkBoxWithin(image, {0, 0, image.pixelWidth(), image.pixelHeight()}, inked);
}

inline std::optional<Box> inkBox(const UIImage& image)
{
    return inkBox(image, anyInk);
}

}  // namespace graphics_test
