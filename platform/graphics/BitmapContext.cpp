// Bitmap contexts: Cairo draws into its own ARGB32 surface (native-endian, premultiplied)
// and the pixels are copied to and from the caller-visible rows in the layout the flags
// name (RGBA premultiplied-last by default).
#include "platform/graphics/CoreGraphics.h"

#include <cairo.h>
#include <cstring>
#include <optional>

namespace {

// Where each channel sits in a pixel's four bytes; alpha absent for the skip layouts.
struct PixelLayout {
    // Byte offsets 0 to 3 within each pixel's four bytes in the caller-visible rows.
    int red, green, blue;
    // Empty for the skip layouts: their unused byte is written as 0xFF and is treated as opaque on
    // reading.
    std::optional<int> alpha;
};

// Reads the alpha info and byte-order bits of the flags and returns the byte offsets, or nothing
// for unsupported flags. The default order is laid out the same as 32Big.
std::optional<PixelLayout> layoutFor(CGBitmapInfo info)
{
    const CGBitmapInfo alphaInfo = info & kCGBitmapAlphaInfoMask;
    const CGBitmapInfo order = info & kCGBitmapByteOrderMask;
    if (order != kCGBitmapByteOrderDefault && order != kCGBitmapByteOrder32Big && order != kCGBitmapByteOrder32Little)
        return std::nullopt;
    // Positions in big-endian (memory) order, then mirrored for little-endian words.
    PixelLayout layout;
    switch (alphaInfo) {
    case kCGImageAlphaPremultipliedLast: layout = {0, 1, 2, 3}; break;
    case kCGImageAlphaNoneSkipLast: layout = {0, 1, 2, std::nullopt}; break;
    case kCGImageAlphaPremultipliedFirst: layout = {1, 2, 3, 0}; break;
    case kCGImageAlphaNoneSkipFirst: layout = {1, 2, 3, std::nullopt}; break;
    default: return std::nullopt;  // unpremultiplied and alpha-less 32-bit layouts are not drawable
    }
    if (order == kCGBitmapByteOrder32Little) {
        // e.g. PremultipliedFirst with 32Little turns {1,2,3,0} into red 2, green 1, blue 0, alpha
        // 3, which is B,G,R,A in memory.
        layout.red = 3 - layout.red, layout.green = 3 - layout.green, layout.blue = 3 - layout.blue;
        if (layout.alpha)
            layout.alpha = 3 - *layout.alpha;
    }
    return layout;
}

// Keeps the pixels in Cairo's surface and mirrors them into rows_. Over caller memory (shared_),
// the rows are read in before each drawing operation and written out after it. Over its own rows,
// they are converted only when data() is asked for after a drawing.
class CGBitmapContext final : public CGContext {
public:
    // ownRows_ is declared before rows_, so it is already sized when rows_ takes its data(). When
    // the context owns its rows, they are bytesPerRow * height zero bytes, matching the
    // transparent new surface. When the caller supplies memory, ownRows_ stays empty.
    CGBitmapContext(cairo_t* cr, std::size_t width, std::size_t height, std::size_t bytesPerRow, PixelLayout layout,
        std::uint8_t* callerRows)
        : CGContext(DrawingContext(cr, 1)),
          width_(width),
          height_(height),
          bytesPerRow_(bytesPerRow),
          layout_(layout),
          ownRows_(callerRows ? 0 : bytesPerRow * height, 0),
          rows_(callerRows ? callerRows : ownRows_.data()),
          shared_(callerRows != nullptr)
    {
        // Starts the surface from the caller's current pixels.
        if (shared_)
            rowsToSurface();
    }

    void willDraw() override
    {
        if (shared_)
            rowsToSurface();
    }
    // With its own rows, conversion is put off: rowsStale_ makes the next data() call do it.
    void didDraw() override
    {
        if (shared_)
            surfaceToRows();
        else
            rowsStale_ = true;
    }

    void* data()
    {
        if (rowsStale_)
            surfaceToRows();
        return rows_;
    }
    std::size_t width() const { return width_; }
    std::size_t height() const { return height_; }
    std::size_t bytesPerRow() const { return bytesPerRow_; }

    // Copies into a fresh surface so that later drawing does not change the image. The fresh
    // cairo_t has an identity matrix, so pixels copy row for row without the context's flip.
    // SOURCE makes them replace the blank surface rather than blend with it.
    CGImageRef createImage()
    {
        // Caller memory may have been written since the last drawing: it is the truth.
        if (shared_)
            rowsToSurface();
        cairo_surface_t* surface = cairo_get_target(drawing().cairo());
        cairo_surface_flush(surface);
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width_), int(height_));
        cairo_t* cr = cairo_create(copy);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        return std::make_shared<CGImage>(copy);
    }

private:
    // Uses the surface's stride, which may be larger than 4 * width.
    std::uint32_t* surfaceRow(cairo_surface_t* surface, std::size_t y)
    {
        return reinterpret_cast<std::uint32_t*>(
            cairo_image_surface_get_data(surface) + y * std::size_t(cairo_image_surface_get_stride(surface)));
    }

    void surfaceToRows()
    {
        cairo_surface_t* surface = cairo_get_target(drawing().cairo());
        // Cairo requires a flush before its memory is read directly.
        cairo_surface_flush(surface);
        for (std::size_t y = 0; y < height_; ++y) {
            const std::uint32_t* in = surfaceRow(surface, y);
            std::uint8_t* out = rows_ + y * bytesPerRow_;
            for (std::size_t x = 0; x < width_; ++x, out += 4) {
                const std::uint32_t p = in[x];
                // Cairo's ARGB32 word holds alpha, red, green and blue from high byte to low in
                // native order. Both sides are premultiplied, so the channels copy unchanged.
                out[layout_.red] = std::uint8_t(p >> 16);
                out[layout_.green] = std::uint8_t(p >> 8);
                out[layout_.blue] = std::uint8_t(p);
                // The four offsets sum to 0+1+2+3 = 6, so the free byte is 6 minus the other
                // three; NoneSkipLast gives 6-0-1-2 = 3.
                if (layout_.alpha)
                    out[*layout_.alpha] = std::uint8_t(p >> 24);
                else
                    out[6 - layout_.red - layout_.green - layout_.blue] = 0xFF;
            }
        }
        rowsStale_ = false;
    }

    void rowsToSurface()
    {
        cairo_surface_t* surface = cairo_get_target(drawing().cairo());
        cairo_surface_flush(surface);
        for (std::size_t y = 0; y < height_; ++y) {
            std::uint32_t* out = surfaceRow(surface, y);
            const std::uint8_t* in = rows_ + y * bytesPerRow_;
            for (std::size_t x = 0; x < width_; ++x, in += 4) {
                // Skip layouts are read as fully opaque.
                const std::uint32_t a = layout_.alpha ? in[*layout_.alpha] : 0xFF;
                out[x] = (a << 24) | (std::uint32_t(in[layout_.red]) << 16) | (std::uint32_t(in[layout_.green]) << 8) |
                    in[layout_.blue];
            }
        }
        // Tells Cairo its memory was written directly, so any cached state about it is dropped.
        cairo_surface_mark_dirty(surface);
    }

    std::size_t width_, height_, bytesPerRow_;
    PixelLayout layout_;
    std::vector<std::uint8_t> ownRows_;
    std::uint8_t* rows_;
    bool shared_;
    bool rowsStale_ = false;
};

// Null for a context that is not a bitmap context; the getters below turn that into null or 0.
CGBitmapContext* bitmapOf(const CGContextRef& c)
{
    return dynamic_cast<CGBitmapContext*>(c.get());
}

}  // namespace

CGContextRef CGBitmapContextCreate(void* data, std::size_t width, std::size_t height, std::size_t bitsPerComponent,
    std::size_t bytesPerRow, const CGColorSpaceRef& space, CGBitmapInfo bitmapInfo)
{
    const auto layout = layoutFor(bitmapInfo);
    // Only 8-bit components are accepted, and sides of at most 32767 keep the int casts below in
    // range.
    if (!layout || !space || bitsPerComponent != 8 || width == 0 || height == 0 || width > 32767 || height > 32767)
        return nullptr;
    // e.g. width 10 with bytesPerRow 0 gives 40.
    if (bytesPerRow == 0)
        bytesPerRow = width * 4;
    if (bytesPerRow < width * 4)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
    // The cairo_t takes its own reference to the surface, so the creator's reference is dropped at
    // once. An allocation failure shows up in the context's status.
    cairo_t* cr = cairo_create(surface);
    cairo_surface_destroy(surface);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr);
        return nullptr;
    }
    // Core Graphics puts the origin at the bottom left, y growing upwards.
    cairo_translate(cr, 0, double(height));
    // With height 100, user y 0 lands on device row 100 (the bottom edge) and user y 100 on row 0.
    cairo_scale(cr, 1, -1);
    auto context =
        std::make_shared<CGBitmapContext>(cr, width, height, bytesPerRow, *layout, static_cast<std::uint8_t*>(data));
    // DrawingContext took its own reference to cr, so this one is released.
    cairo_destroy(cr);
    return context;
}

void* CGBitmapContextGetData(const CGContextRef& c)
{
    auto* bitmap = bitmapOf(c);
    return bitmap ? bitmap->data() : nullptr;
}

std::size_t CGBitmapContextGetWidth(const CGContextRef& c)
{
    auto* bitmap = bitmapOf(c);
    return bitmap ? bitmap->width() : 0;
}

std::size_t CGBitmapContextGetHeight(const CGContextRef& c)
{
    auto* bitmap = bitmapOf(c);
    return bitmap ? bitmap->height() : 0;
}

std::size_t CGBitmapContextGetBytesPerRow(const CGContextRef& c)
{
    auto* bitmap = bitmapOf(c);
    return bitmap ? bitmap->bytesPerRow() : 0;
}

CGImageRef CGBitmapContextCreateImage(const CGContextRef& c)
{
    auto* bitmap = bitmapOf(c);
    return bitmap ? bitmap->createImage() : nullptr;
}
