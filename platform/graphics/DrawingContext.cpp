#include "platform/graphics/DrawingContext.h"

#include "platform/graphics/BlendModes.h"
#include "platform/graphics/ImageCodecs.h"
#include "platform/graphics/Paths.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/UIImage.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <pango/pangocairo.h>
#include <utility>

namespace {

void setColor(cairo_t* cr, const UIColor& color, double alpha = 1)
{
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha * alpha);
}

// A pattern that maps the whole image onto `rect`; edges padded so that a stretched
// image does not fade out at its borders.
cairo_pattern_t* imagePattern(const UIImage& image, CGRect rect)
{
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image.surface());
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, image.pixelWidth() / rect.width(), image.pixelHeight() / rect.height());
    cairo_matrix_translate(&matrix, -rect.minX(), -rect.minY());
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    return pattern;
}

bool drawable(const UIImage& image, CGRect rect)
{
    return !rect.isEmpty() && image.pixelWidth() > 0 && image.pixelHeight() > 0;
}

}  // namespace

DrawingContext::DrawingContext(cairo_t* cr, double scale) : cr_(cairo_reference(cr)), scale_(scale > 0 ? scale : 1) {}

DrawingContext DrawingContext::forImage(CGSize size, double scale, bool opaque)
{
    scale = scale > 0 ? scale : 1;
    const int width = std::max(0, int(std::ceil(size.width * scale - 1e-9)));
    const int height = std::max(0, int(std::ceil(size.height * scale - 1e-9)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_surface_destroy(surface);  // the context keeps it
    if (opaque)
        cairo_paint(cr);  // the default source is opaque black
    cairo_scale(cr, scale, scale);
    DrawingContext context(cr, scale);
    cairo_destroy(cr);
    return context;
}

DrawingContext::~DrawingContext()
{
    if (cr_)
        cairo_destroy(cr_);
}

DrawingContext::DrawingContext(DrawingContext&& other) noexcept
    : cr_(std::exchange(other.cr_, nullptr)), scale_(other.scale_)
{
}

DrawingContext& DrawingContext::operator=(DrawingContext&& other) noexcept
{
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
    cairo_surface_flush(target);
    return UIImage::fromSurface(platform::gfx::copyAsARGB32(target), scale_);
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
    setColor(cr_, color);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void DrawingContext::fillRoundedRect(CGRect rect, CGFloat cornerRadius, const UIColor& color)
{
    if (rect.isEmpty())
        return;
    cairo_save(cr_);
    cairo_new_path(cr_);
    platform::gfx::addRoundedRect(cr_, rect, cornerRadius);
    setColor(cr_, color);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void DrawingContext::strokeRoundedRect(CGRect rect, CGFloat cornerRadius, const UIColor& color, CGFloat lineWidth)
{
    if (lineWidth <= 0 || rect.width() < 0 || rect.height() < 0)
        return;
    cairo_save(cr_);
    cairo_new_path(cr_);
    platform::gfx::addRoundedRect(cr_, rect, cornerRadius);
    setColor(cr_, color);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void DrawingContext::drawBorder(CGRect bounds, CGFloat cornerRadius, CGFloat width, const UIColor& color)
{
    if (width <= 0 || bounds.isEmpty())
        return;
    width = std::min(width, std::min(bounds.width(), bounds.height()) / 2);
    strokeRoundedRect(CGRectInset(bounds, width / 2, width / 2), std::max(0.0, cornerRadius - width / 2), color, width);
}

void DrawingContext::pushGroup()
{
    cairo_push_group(cr_);
}

void DrawingContext::popGroup(double alpha)
{
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, std::clamp(alpha, 0.0, 1.0));
    cairo_set_source_rgb(cr_, 0, 0, 0);  // let the group go
}

void DrawingContext::drawImageInRect(const UIImage& image, CGRect rect, CGBlendMode mode, double alpha)
{
    if (!drawable(image, rect))
        return;
    cairo_save(cr_);
    clipToRect(rect);
    cairo_pattern_t* pattern = imagePattern(image, rect);
    cairo_set_source(cr_, pattern);
    cairo_pattern_destroy(pattern);
    cairo_set_operator(cr_, platform::gfx::cairoOperator(mode));
    cairo_paint_with_alpha(cr_, std::clamp(alpha, 0.0, 1.0));
    cairo_restore(cr_);
}

void DrawingContext::drawImage(const UIImage& image, CGRect bounds, UIViewContentMode mode, double alpha)
{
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
    setColor(cr_, tint, std::clamp(alpha, 0.0, 1.0));
    cairo_pattern_t* mask = imagePattern(image, rect);
    cairo_mask(cr_, mask);
    cairo_pattern_destroy(mask);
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
    request.numberOfLines = std::max(0, style.numberOfLines);
    if (style.numberOfLines == 0)
        request.height = std::max(0.0, rect.height());
    const platform::gfx::TextLayout layout(text, style, request);
    const CGSize size = layout.size();
    const CGFloat top = topAligned ? rect.minY() : rect.minY() + (rect.height() - size.height) / 2;
    setColor(cr_, style.color);
    layout.show(cr_, {layout.originX(rect.minX()), top});
}

void DrawingContext::drawTextAtPoint(const std::string& text, CGPoint point, const UIFont& font, const UIColor& color)
{
    platform::TextStyle style;
    style.font = font;
    style.color = color;
    drawTextAtPoint(NSAttributedString(text), point, style);
}

void DrawingContext::drawTextAtPoint(const NSAttributedString& text, CGPoint point, const platform::TextStyle& style)
{
    if (text.length() == 0)
        return;
    platform::gfx::LayoutRequest request;
    request.numberOfLines = 1;
    const platform::gfx::TextLayout layout(text, style, request);
    setColor(cr_, style.color);
    layout.show(cr_, point);
}

namespace platform {

CGRect contentRectForMode(UIViewContentMode mode, CGSize content, CGRect bounds)
{
    if (content.width <= 0 || content.height <= 0)
        return {bounds.origin, {0, 0}};
    CGSize size = content;
    switch (mode) {
    case UIViewContentMode::ScaleToFill:
    case UIViewContentMode::Redraw: return bounds;
    case UIViewContentMode::ScaleAspectFit:
    case UIViewContentMode::ScaleAspectFill: {
        const double sx = bounds.width() / content.width, sy = bounds.height() / content.height;
        const double s = mode == UIViewContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        size = {content.width * s, content.height * s};
        break;
    }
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
    return {
        {bounds.minX() + (bounds.width() - size.width) * h, bounds.minY() + (bounds.height() - size.height) * v}, size};
}

}  // namespace platform
