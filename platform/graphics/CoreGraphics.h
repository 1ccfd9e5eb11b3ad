#pragma once
// Core Graphics-like drawing over Cairo: contexts with a graphics state (fill and stroke
// colours, line width, alpha, blend mode), paths, images, and bitmap contexts whose
// pixels live in caller-visible RGBA rows with the origin at the bottom left.
#include "platform/foundation/Geometry.h"
#include "platform/graphics/CGBlendMode.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/UIColor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

// An immutable bitmap (CGImageRef): shares the pixels of a Cairo image surface.
class CGImage {
public:
    explicit CGImage(cairo_surface_t* surface);  // takes one reference
    ~CGImage();
    CGImage(const CGImage&) = delete;
    CGImage& operator=(const CGImage&) = delete;
    cairo_surface_t* surface() const { return surface_; }
    std::size_t width() const;
    std::size_t height() const;

private:
    cairo_surface_t* surface_;
};
using CGImageRef = std::shared_ptr<CGImage>;
std::size_t CGImageGetWidth(const CGImageRef& image);
std::size_t CGImageGetHeight(const CGImageRef& image);
inline void CGImageRelease(const CGImageRef&) {}

struct CGColorSpace {};
using CGColorSpaceRef = std::shared_ptr<CGColorSpace>;
CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
inline void CGColorSpaceRelease(const CGColorSpaceRef&) {}

// Bitmap layout flags (CGBitmapInfo = alpha info | byte order).
using CGBitmapInfo = std::uint32_t;
inline constexpr CGBitmapInfo kCGImageAlphaNone = 0;
inline constexpr CGBitmapInfo kCGImageAlphaPremultipliedLast = 1;
inline constexpr CGBitmapInfo kCGImageAlphaPremultipliedFirst = 2;
inline constexpr CGBitmapInfo kCGImageAlphaLast = 3;
inline constexpr CGBitmapInfo kCGImageAlphaFirst = 4;
inline constexpr CGBitmapInfo kCGImageAlphaNoneSkipLast = 5;
inline constexpr CGBitmapInfo kCGImageAlphaNoneSkipFirst = 6;
inline constexpr CGBitmapInfo kCGBitmapAlphaInfoMask = 0x1F;
inline constexpr CGBitmapInfo kCGBitmapByteOrderMask = 0x7000;
inline constexpr CGBitmapInfo kCGBitmapByteOrderDefault = 0;
inline constexpr CGBitmapInfo kCGBitmapByteOrder32Little = 2 << 12;
inline constexpr CGBitmapInfo kCGBitmapByteOrder32Big = 4 << 12;

// A drawing destination with a Core Graphics state. Image contexts (UIGraphics.h) and
// views being drawn have the origin at the top left in points; bitmap contexts have it
// at the bottom left in pixels.
class CGContext {
public:
    explicit CGContext(DrawingContext drawing);
    virtual ~CGContext() = default;
    CGContext(const CGContext&) = delete;
    CGContext& operator=(const CGContext&) = delete;

    DrawingContext& drawing() { return drawing_; }

    struct State {
        UIColor fillColor = UIColor::blackColor();
        UIColor strokeColor = UIColor::blackColor();
        CGFloat lineWidth = 1;
        CGFloat alpha = 1;
        CGBlendMode blendMode = kCGBlendModeNormal;
    };
    State& state() { return states_.back(); }
    void saveState();
    void restoreState();  // an unbalanced restore is ignored

    // Called around every drawing operation: bitmap contexts over caller memory read the
    // rows in before and write them out after.
    virtual void willDraw() {}
    virtual void didDraw() {}

private:
    DrawingContext drawing_;
    std::vector<State> states_{State{}};
};
using CGContextRef = std::shared_ptr<CGContext>;

// The graphics state. A null context is ignored by every function below.
void CGContextSaveGState(const CGContextRef& c);
void CGContextRestoreGState(const CGContextRef& c);
void CGContextSetFillColorWithColor(const CGContextRef& c, const UIColor& color);
void CGContextSetStrokeColorWithColor(const CGContextRef& c, const UIColor& color);
void CGContextSetRGBFillColor(const CGContextRef& c, CGFloat r, CGFloat g, CGFloat b, CGFloat a);
void CGContextSetRGBStrokeColor(const CGContextRef& c, CGFloat r, CGFloat g, CGFloat b, CGFloat a);
void CGContextSetLineWidth(const CGContextRef& c, CGFloat width);
void CGContextSetAlpha(const CGContextRef& c, CGFloat alpha);
void CGContextSetBlendMode(const CGContextRef& c, CGBlendMode mode);
void CGContextTranslateCTM(const CGContextRef& c, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(const CGContextRef& c, CGFloat sx, CGFloat sy);
void CGContextRotateCTM(const CGContextRef& c, CGFloat angle);
void CGContextClipToRect(const CGContextRef& c, CGRect rect);

// Drawing with the state's colours, alpha and blend mode.
void CGContextFillRect(const CGContextRef& c, CGRect rect);
void CGContextStrokeRect(const CGContextRef& c, CGRect rect);
void CGContextClearRect(const CGContextRef& c, CGRect rect);
void CGContextFillEllipseInRect(const CGContextRef& c, CGRect rect);

// Paths (the current path is not part of the saved state).
void CGContextBeginPath(const CGContextRef& c);
void CGContextMoveToPoint(const CGContextRef& c, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(const CGContextRef& c, CGFloat x, CGFloat y);
void CGContextAddRect(const CGContextRef& c, CGRect rect);
void CGContextAddEllipseInRect(const CGContextRef& c, CGRect rect);
void CGContextClosePath(const CGContextRef& c);
void CGContextFillPath(const CGContextRef& c);
void CGContextStrokePath(const CGContextRef& c);
void CGContextClip(const CGContextRef& c);

// Draws the image with its first row at rect's maximum y in user space (upright in a
// bottom-left system, upside down in a flipped one, as on the platform).
void CGContextDrawImage(const CGContextRef& c, CGRect rect, const CGImageRef& image);

// A bitmap context: 8 bits per component, 4 bytes per pixel (RGBA, premultiplied alpha
// last, or the other 32-bit layouts the flags name), `bytesPerRow` >= 4 * width (0 picks
// 4 * width). `data` may be null (the context owns the rows) or caller memory that
// receives the pixels after every drawing operation. Starts with the rows' contents
// (transparent when the context owns them). Null for unsupported parameters.
CGContextRef CGBitmapContextCreate(void* data, std::size_t width, std::size_t height, std::size_t bitsPerComponent,
    std::size_t bytesPerRow, const CGColorSpaceRef& space, CGBitmapInfo bitmapInfo);
void* CGBitmapContextGetData(const CGContextRef& c);
std::size_t CGBitmapContextGetWidth(const CGContextRef& c);
std::size_t CGBitmapContextGetHeight(const CGContextRef& c);
std::size_t CGBitmapContextGetBytesPerRow(const CGContextRef& c);
// An image of the bitmap's current pixels (scale 1 when made into a UIImage); null for a
// context that is not a bitmap context.
CGImageRef CGBitmapContextCreateImage(const CGContextRef& c);
inline void CGContextRelease(const CGContextRef&) {}
