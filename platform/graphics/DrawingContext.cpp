/*
 * Wraps one Cairo context, holding its own reference to it, together with the scale from points to
 * pixels. The factories make or reuse a surface, clear or blacken it, and scale the context so
 * callers draw in points. Each drawing method saves the Cairo state, clips or builds a path, sets
 * operator and source, paints and restores, so nothing carries over between calls. Images go
 * through paintImage, which uses a resampled copy when the target lands on whole pixels and a
 * stretched pattern otherwise; text goes through TextLayout. takeImage copies the pixels, while
 * handOverImage ends the context and gives away its surface.
 */
#include "platform/graphics/DrawingContext.h"

#include "platform/graphics/BlendModes.h"
#include "platform/graphics/CairoColor.h"
#include "platform/graphics/ImageCodecs.h"
#include "platform/graphics/ImageResampling.h"
#include "platform/graphics/Paths.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/UIImage.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <optional>
#include <pango/pangocairo.h>
#include <utility>

namespace {

// An empty target rectangle or an image with no pixels draws nothing.
bool drawable(const UIImage& image, CGRect rect)
{
    return !rect.isEmpty() && image.pixelWidth() > 0 && image.pixelHeight() > 0;
}

struct PixelRect {
    int x, y, width, height;
};

// Where `rect` lands on the target when its edges fall on whole pixels, with no turn or
// flip on the way.
std::optional<PixelRect> wholePixelRect(cairo_t* cr, CGRect rect)
{
    // Only translation plus positive scale passes; rotation, skew or a flip would leave the device
    // rectangle turned or mirrored.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0)
        return std::nullopt;
    const double edges[] = {
        m.xx * rect.minX() + m.x0, m.yy * rect.minY() + m.y0, m.xx * rect.width(), m.yy * rect.height()};
    int whole[4];
    // e.g. scale 2 and rect (10.5, 3, 20, 7.25) give 21, 6, 40 and 14.5; the height is not whole,
    // so there is no PixelRect.
    for (int i = 0; i < 4; ++i) {
        const double rounded = std::round(edges[i]);
        // Allows 1e-6 of floating-point noise, and the 1e6 cap keeps the int conversion in range.
        if (std::abs(edges[i] - rounded) > 1e-6 || std::abs(rounded) > 1e6)
            return std::nullopt;
        whole[i] = int(rounded);
    }
    return PixelRect{whole[0], whole[1], whole[2], whole[3]};
}

// Paints the image stretched onto `rect` (or, when `asMask`, the current source through
// it). Onto a whole-pixel rectangle it paints the image's resampled copy for that size:
// the image is stretched once for all its draws at that size. Leaves the matrix changed:
// call it between save and restore.
void paintImage(cairo_t* cr, const UIImage& image, CGRect rect, double alpha, bool asMask)
{
    // Copies above this size cost more memory than the drawing they save is worth.
    constexpr long kMostResampledPixels = 1024 * 1024;
    const auto target = wholePixelRect(cr, rect);
    // Only a size change needs a resampled copy; a same-size whole-pixel draw uses the pattern at
    // 1:1.
    const bool stretched = target && (target->width != image.pixelWidth() || target->height != image.pixelHeight());
    // e.g. 1024 x 1024 may be resampled but 1025 x 1024 may not. A null copy falls back to the
    // stretched pattern.
    cairo_surface_t* copy = stretched && long(target->width) * target->height <= kMostResampledPixels
        ? image.resampledSurface(target->width, target->height)
        : nullptr;
    cairo_pattern_t* pattern;
    if (copy) {
        cairo_identity_matrix(cr);  // the copy's pixels are the target's
        pattern = cairo_pattern_create_for_surface(copy);
        cairo_matrix_t offset;
        // The pattern matrix maps device space to pattern space, so translating by minus the
        // target origin puts copy pixel (0,0) at (x, y).
        cairo_matrix_init_translate(&offset, -target->x, -target->y);
        cairo_pattern_set_matrix(pattern, &offset);
        // The pattern holds its own reference to the copy, so the one received here is released.
        cairo_surface_destroy(copy);
    } else {
        pattern = platform::gfx::stretchedPattern(image.surface(), rect);
    }
    if (asMask) {
        // Mask mode ignores `alpha`: the current source, with its own alpha, is painted where the
        // image is opaque.
        cairo_mask(cr, pattern);
    } else {
        cairo_set_source(cr, pattern);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_pattern_destroy(pattern);
}

// A context on `surface` in points at `scale`, the surface painted black when `opaque`,
// else made transparent when `clear`.
cairo_t* contextFor(cairo_surface_t* surface, double scale, bool clear, bool opaque)
{
    cairo_t* cr = cairo_create(surface);
    if (opaque) {
        // SOURCE replaces whatever the surface held. OVER is set back afterwards so later drawing
        // blends normally.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);  // the default source is opaque black
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else if (clear) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_scale(cr, scale, scale);
    return cr;
}

}  // namespace

// The context keeps its own reference to cr, so callers release theirs after construction. A scale
// that is not positive becomes 1.
DrawingContext::DrawingContext(cairo_t* cr, double scale) : cr_(cairo_reference(cr)), scale_(scale > 0 ? scale : 1) {}

CGSize DrawingContext::pixelSizeForImage(CGSize size, double scale)
{
    scale = scale > 0 ? scale : 1;
    // The 1e-9 keeps rounding noise from adding a pixel: 33.3333333333 * 3 lands a hair above 100
    // and still gives 100, while 10.2 at scale 1 gives 11. Negative sizes give 0.
    return {std::max(0.0, std::ceil(size.width * scale - 1e-9)), std::max(0.0, std::ceil(size.height * scale - 1e-9))};
}

DrawingContext DrawingContext::forImage(CGSize size, double scale, bool opaque)
{
    scale = scale > 0 ? scale : 1;
    const CGSize pixels = pixelSizeForImage(size, scale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(pixels.width), int(pixels.height));
    cairo_t* cr = contextFor(surface, scale, false, opaque);  // a new surface is transparent
    cairo_surface_destroy(surface);                           // the context keeps it
    DrawingContext context(cr, scale);
    cairo_destroy(cr);
    return context;
}

DrawingContext DrawingContext::forSurface(cairo_surface_t* surface, double scale, bool opaque)
{
    scale = scale > 0 ? scale : 1;
    // An existing surface may hold old pixels, so it is cleared. The caller keeps its own
    // reference to the surface.
    cairo_t* cr = contextFor(surface, scale, true, opaque);
    DrawingContext context(cr, scale);
    cairo_destroy(cr);
    return context;
}

DrawingContext::~DrawingContext()
{
    // cr_ is null after a move or after handOverImage.
    if (cr_)
        cairo_destroy(cr_);
}

// The moved-from context is left null, so its destructor releases nothing.
DrawingContext::DrawingContext(DrawingContext&& other) noexcept
    : cr_(std::exchange(other.cr_, nullptr)), scale_(other.scale_)
{
}

DrawingContext& DrawingContext::operator=(DrawingContext&& other) noexcept
{
    // Without this check, self-assignment would destroy the context it is about to keep.
    if (this != &other) {
        if (cr_)
            cairo_destroy(cr_);
        cr_ = std::exchange(other.cr_, nullptr);
        scale_ = other.scale_;
    }
    return *this;
}

std::shared_ptr<UIImage> DrawingContext::takeImage() const
{
    cairo_surface_t* target = cairo_get_target(cr_);
    // The flush makes pending drawing visible in the memory that is copied; copying lets this
    // context keep drawing.
    cairo_surface_flush(target);
    return UIImage::fromSurface(platform::gfx::copyAsARGB32(target), scale_);
}

std::shared_ptr<UIImage> DrawingContext::handOverImage() &&
{
    if (!cr_)
        return nullptr;
    // The extra reference keeps the surface alive once the context is destroyed. The context is
    // empty afterwards whatever the result.
    cairo_surface_t* target = cairo_surface_reference(cairo_get_target(cr_));
    cairo_destroy(std::exchange(cr_, nullptr));
    // Only ARGB32 image surfaces become images; any other surface is released and null is
    // returned.
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32) {
        cairo_surface_destroy(target);
        return nullptr;
    }
    cairo_surface_flush(target);
    return UIImage::fromSurface(target, scale_);
}

void DrawingContext::save()
{
    cairo_save(cr_);
}
void DrawingContext::restore()
{
    cairo_restore(cr_);
}
void DrawingContext::translate(CGFloat dx, CGFloat dy)
{
    cairo_translate(cr_, dx, dy);
}
void DrawingContext::scaleBy(CGFloat sx, CGFloat sy)
{
    cairo_scale(cr_, sx, sy);
}

void DrawingContext::clipToRect(CGRect rect)
{
    // Starting a new path keeps leftover path segments out of the clip. A negative width or height
    // clips to nothing.
    cairo_new_path(cr_);
    cairo_rectangle(cr_, rect.minX(), rect.minY(), std::max(0.0, rect.width()), std::max(0.0, rect.height()));
    cairo_clip(cr_);
}

void DrawingContext::clipToRoundedRect(CGRect rect, CGFloat cornerRadius)
{
    cairo_new_path(cr_);
    platform::gfx::addRoundedRect(cr_, rect, cornerRadius);
    cairo_clip(cr_);
}

void DrawingContext::fillRect(CGRect rect, const UIColor& color, CGBlendMode mode)
{
    if (rect.isEmpty())
        return;
    // Clip-then-paint keeps operators such as destination-in inside the rectangle.
    cairo_save(cr_);
    clipToRect(rect);
    cairo_set_operator(cr_, platform::gfx::cairoOperator(mode));
    platform::gfx::setSourceColor(cr_, color);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void DrawingContext::fillRoundedRect(CGRect rect, CGFloat cornerRadius, const UIColor& color)
{
    if (rect.isEmpty())
        return;
    cairo_save(cr_);
    // No blend mode is set here, so the context's current operator applies.
    cairo_new_path(cr_);
    platform::gfx::addRoundedRect(cr_, rect, cornerRadius);
    platform::gfx::setSourceColor(cr_, color);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void DrawingContext::strokeRoundedRect(CGRect rect, CGFloat cornerRadius, const UIColor& color, CGFloat lineWidth)
{
    // Only negative sizes are rejected, so a zero-size rectangle is still stroked.
    if (lineWidth <= 0 || rect.width() < 0 || rect.height() < 0)
        return;
    cairo_save(cr_);
    cairo_new_path(cr_);
    platform::gfx::addRoundedRect(cr_, rect, cornerRadius);
    platform::gfx::setSourceColor(cr_, color);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void DrawingContext::drawBorder(CGRect bounds, CGFloat cornerRadius, CGFloat width, const UIColor& color)
{
    if (width <= 0 || bounds.isEmpty())
        return;
    // The width is capped at half the shorter side, and the stroke is centred on a rectangle inset
    // by half the width so it lies inside bounds, with the radius shrunk to match. e.g. bounds 100
    // x 40, width 30 and radius 8 give width 20, an 80 x 20 rectangle inset by 10, and radius 0.
    width = std::min(width, std::min(bounds.width(), bounds.height()) / 2);
    strokeRoundedRect(CGRectInset(bounds, width / 2, width / 2), std::max(0.0, cornerRadius - width / 2), color, width);
}

void DrawingContext::pushGroup()
{
    // Must be paired with popGroup, which paints everything drawn since onto the surface
    // underneath.
    cairo_push_group(cr_);
}

void DrawingContext::popGroup(double alpha)
{
    cairo_pop_group_to_source(cr_);
    // e.g. alpha 2 paints at 1.
    cairo_paint_with_alpha(cr_, std::clamp(alpha, 0.0, 1.0));
    cairo_set_source_rgb(cr_, 0, 0, 0);  // let the group go
}

void DrawingContext::drawImageInRect(const UIImage& image, CGRect rect, CGBlendMode mode, double alpha)
{
    if (!drawable(image, rect))
        return;
    cairo_save(cr_);
    // The clip keeps a stretched or padded pattern inside rect.
    clipToRect(rect);
    cairo_set_operator(cr_, platform::gfx::cairoOperator(mode));
    paintImage(cr_, image, rect, std::clamp(alpha, 0.0, 1.0), false);
    cairo_restore(cr_);
}

void DrawingContext::drawImage(const UIImage& image, CGRect bounds, UIViewContentMode mode, double alpha)
{
    // The content mode decides the rectangle, and drawing always uses the normal blend mode.
    drawImageInRect(image, platform::contentRectForMode(mode, image.size(), bounds), kCGBlendModeNormal, alpha);
}

void DrawingContext::drawImageTinted(
    const UIImage& image, CGRect bounds, UIViewContentMode mode, const UIColor& tint, double alpha)
{
    const CGRect rect = platform::contentRectForMode(mode, image.size(), bounds);
    if (!drawable(image, rect))
        return;
    cairo_save(cr_);
    clipToRect(rect);
    // The tint, scaled by alpha, becomes the source and the image only its mask, so the result is
    // the tint colour in the image's alpha shape.
    platform::gfx::setSourceColor(cr_, tint, std::clamp(alpha, 0.0, 1.0));
    paintImage(cr_, image, rect, 1, true);
    cairo_restore(cr_);
}

void DrawingContext::drawText(const std::string& text, CGRect rect, const platform::TextStyle& style, bool topAligned)
{
    drawText(NSAttributedString(text), rect, style, topAligned);
}

void DrawingContext::drawText(
    const NSAttributedString& text, CGRect rect, const platform::TextStyle& style, bool topAligned)
{
    if (text.length() == 0)
        return;
    platform::gfx::LayoutRequest request;
    request.width = std::max(0.0, rect.width());
    // A negative line count becomes 0.
    request.numberOfLines = std::max(0, style.numberOfLines);
    // The height is passed only when style.numberOfLines is exactly 0.
    if (style.numberOfLines == 0)
        request.height = std::max(0.0, rect.height());
    const platform::gfx::TextLayout layout(text, style, request);
    const CGSize size = layout.size();
    // Centres the layout vertically: rect minY 10, height 40 and text height 20 give top 20. Text
    // taller than the rectangle overflows both edges equally.
    const CGFloat top = topAligned ? rect.minY() : rect.minY() + (rect.height() - size.height) / 2;
    platform::gfx::setSourceColor(cr_, style.color);
    // The horizontal origin comes from the layout, given rect's left edge.
    layout.show(cr_, {layout.originX(rect.minX()), top});
}

void DrawingContext::drawTextAtPoint(const std::string& text, CGPoint point, const UIFont& font, const UIColor& color)
{
    platform::TextStyle style;
    style.font = font;
    style.color = color;
    // Plain text becomes an attributed string drawn with a style built from just the font and
    // colour.
    drawTextAtPoint(NSAttributedString(text), point, style);
}

void DrawingContext::drawTextAtPoint(const NSAttributedString& text, CGPoint point, const platform::TextStyle& style)
{
    if (text.length() == 0)
        return;
    platform::gfx::LayoutRequest request;
    // Only the line count is set, so the layout is a single line starting at point.
    request.numberOfLines = 1;
    const platform::gfx::TextLayout layout(text, style, request);
    platform::gfx::setSourceColor(cr_, style.color);
    layout.show(cr_, point);
}

namespace platform {

CGRect contentRectForMode(UIViewContentMode mode, CGSize content, CGRect bounds)
{
    // Content with no area yields an empty rectangle at the bounds' origin.
    if (content.width <= 0 || content.height <= 0)
        return {bounds.origin, {0, 0}};
    CGSize size = content;
    switch (mode) {
    case UIViewContentMode::ScaleToFill:
    case UIViewContentMode::Redraw: return bounds;
    case UIViewContentMode::ScaleAspectFit:
    case UIViewContentMode::ScaleAspectFill: {
        const double sx = bounds.width() / content.width, sy = bounds.height() / content.height;
        // e.g. content 200 x 100 in 100 x 100 bounds gives sx 0.5 and sy 1; fit takes 0.5 for 100
        // x 50, and fill takes 1 for 200 x 100.
        const double s = mode == UIViewContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        size = {content.width * s, content.height * s};
        break;
    }
    // Other modes keep the content's own size.
    default: break;
    }
    // Horizontal and vertical placement: 0 = leading edge, 0.5 = centre, 1 = trailing.
    double h = 0.5, v = 0.5;
    switch (mode) {
    case UIViewContentMode::Top: v = 0; break;
    case UIViewContentMode::Bottom: v = 1; break;
    case UIViewContentMode::Left: h = 0; break;
    case UIViewContentMode::Right: h = 1; break;
    case UIViewContentMode::TopLeft: h = 0, v = 0; break;
    case UIViewContentMode::TopRight: h = 1, v = 0; break;
    case UIViewContentMode::BottomLeft: h = 0, v = 1; break;
    case UIViewContentMode::BottomRight: h = 1, v = 1; break;
    default: break;
    }
    // The aspect modes are not named in the placement switch, so they are centred: the fit example
    // lands at y 25, the fill one at x -50.
    return {
        {bounds.minX() + (bounds.width() - size.width) * h, bounds.minY() + (bounds.height() - size.height) * v}, size};
}

}  // namespace platform
