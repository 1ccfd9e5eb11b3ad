/*
 * Implements the C-style Core Graphics calls on CGContext, which pairs a DrawingContext with a
 * stack of graphics states. Setters change only the top State. The CTM, clip and current path live
 * in Cairo, and saveState/restoreState push and pop both stacks together. Every painting call goes
 * through drawWith, which brackets it with willDraw/didDraw and applies the state's blend mode
 * inside a Cairo save/restore. Shape calls such as fill-rect draw on a temporary path and then put
 * the caller's current path back.
 */
#include "platform/graphics/CoreGraphics.h"

#include "platform/graphics/BlendModes.h"
#include "platform/graphics/CairoColor.h"
#include "platform/graphics/Paths.h"

#include <algorithm>
#include <cairo.h>

// Takes over the caller's surface reference; the destructor releases it.
CGImage::CGImage(cairo_surface_t* surface) : surface_(surface) {}
CGImage::~CGImage()
{
    cairo_surface_destroy(surface_);
}
std::size_t CGImage::width() const
{
    return std::size_t(cairo_image_surface_get_width(surface_));
}
std::size_t CGImage::height() const
{
    return std::size_t(cairo_image_surface_get_height(surface_));
}
std::size_t CGImageGetWidth(const CGImageRef& image)
{
    return image ? image->width() : 0;
}
std::size_t CGImageGetHeight(const CGImageRef& image)
{
    return image ? image->height() : 0;
}

CGColorSpaceRef CGColorSpaceCreateDeviceRGB()
{
    // The colour space carries no data; callers only need it to be non-null, which
    // CGBitmapContextCreate checks.
    return std::make_shared<CGColorSpace>();
}

CGContext::CGContext(DrawingContext drawing) : drawing_(std::move(drawing)) {}

void CGContext::saveState()
{
    // Copies the top state so later setters change only the new level, while cairo_save records
    // the CTM and clip alongside it.
    states_.push_back(states_.back());
    cairo_save(drawing_.cairo());
}

void CGContext::restoreState()
{
    // The bottom state is never popped, so state() always has one. Cairo is left alone too,
    // keeping both stacks at the same depth.
    if (states_.size() < 2)
        return;
    states_.pop_back();
    cairo_restore(drawing_.cairo());
}

namespace {

// Runs one drawing operation with the state's blend mode, bracketed for bitmap contexts.
template <class Draw>
void drawWith(const CGContextRef& c, Draw draw)
{
    if (!c)
        return;
    // Bitmap contexts over caller memory reload their rows here and write them back in didDraw.
    c->willDraw();
    cairo_t* cr = c->drawing().cairo();
    // The save/restore undoes the operator and any clip the operation sets.
    cairo_save(cr);
    cairo_set_operator(cr, platform::gfx::cairoOperator(c->state().blendMode));
    draw(cr, c->state());
    cairo_restore(cr);
    c->didDraw();
}

// Fills the current path: clip to it and paint, so that operators such as
// destination-in act inside the shape only.
void fillCurrentPath(cairo_t* cr, const CGContext::State& state)
{
    // cairo_clip also clears the current path. Painting through the clip keeps operators such as
    // destination-in inside the shape.
    cairo_clip(cr);
    // The painted alpha is the colour's alpha times the state's alpha, e.g. 0.5 * 0.5 = 0.25.
    platform::gfx::setSourceColor(cr, state.fillColor, state.alpha);
    cairo_paint(cr);
}

void strokeCurrentPath(cairo_t* cr, const CGContext::State& state)
{
    platform::gfx::setSourceColor(cr, state.strokeColor, state.alpha);
    cairo_set_line_width(cr, state.lineWidth);
    cairo_stroke(cr);
}

// Runs a drawing operation on a shape of its own, leaving the current path as it was.
template <class Shape, class Paint>
void drawShape(const CGContextRef& c, Shape shape, Paint paint)
{
    drawWith(c, [&](cairo_t* cr, const CGContext::State& state) {
        // The current path is not part of Cairo's saved state, so it is copied and appended back
        // by hand. Its coordinates still fit because the matrix is unchanged in between.
        cairo_path_t* kept = cairo_copy_path(cr);
        cairo_new_path(cr);
        shape(cr);
        paint(cr, state);
        cairo_new_path(cr);
        cairo_append_path(cr, kept);
        cairo_path_destroy(kept);
    });
}

cairo_t* cairoOf(const CGContextRef& c)
{
    return c ? c->drawing().cairo() : nullptr;
}

}  // namespace

void CGContextSaveGState(const CGContextRef& c)
{
    if (c)
        c->saveState();
}

void CGContextRestoreGState(const CGContextRef& c)
{
    if (c)
        c->restoreState();
}

void CGContextSetFillColorWithColor(const CGContextRef& c, const UIColor& color)
{
    if (c)
        c->state().fillColor = color;
}

void CGContextSetStrokeColorWithColor(const CGContextRef& c, const UIColor& color)
{
    if (c)
        c->state().strokeColor = color;
}

void CGContextSetRGBFillColor(const CGContextRef& c, CGFloat r, CGFloat g, CGFloat b, CGFloat a)
{
    CGContextSetFillColorWithColor(c, {r, g, b, a});
}

void CGContextSetRGBStrokeColor(const CGContextRef& c, CGFloat r, CGFloat g, CGFloat b, CGFloat a)
{
    CGContextSetStrokeColorWithColor(c, {r, g, b, a});
}

void CGContextSetLineWidth(const CGContextRef& c, CGFloat width)
{
    // Negative widths become 0.
    if (c)
        c->state().lineWidth = std::max(0.0, width);
}

void CGContextSetAlpha(const CGContextRef& c, CGFloat alpha)
{
    // e.g. 1.5 becomes 1 and -0.2 becomes 0.
    if (c)
        c->state().alpha = std::clamp(alpha, 0.0, 1.0);
}

void CGContextSetBlendMode(const CGContextRef& c, CGBlendMode mode)
{
    if (c)
        c->state().blendMode = mode;
}

void CGContextTranslateCTM(const CGContextRef& c, CGFloat tx, CGFloat ty)
{
    // The CTM lives in Cairo, so CGContextSaveGState and CGContextRestoreGState cover it.
    if (c)
        cairo_translate(cairoOf(c), tx, ty);
}

void CGContextScaleCTM(const CGContextRef& c, CGFloat sx, CGFloat sy)
{
    // A zero scale would make Cairo's matrix singular and the context unusable.
    if (c && sx != 0 && sy != 0)
        cairo_scale(cairoOf(c), sx, sy);
}

void CGContextRotateCTM(const CGContextRef& c, CGFloat angle)
{
    if (c)
        cairo_rotate(cairoOf(c), angle);
}

void CGContextClipToRect(const CGContextRef& c, CGRect rect)
{
    // DrawingContext::clipToRect starts a new path, so this discards the current path.
    if (c)
        c->drawing().clipToRect(rect);
}

void CGContextFillRect(const CGContextRef& c, CGRect rect)
{
    drawShape(
        c, [&](cairo_t* cr) { cairo_rectangle(cr, rect.minX(), rect.minY(), rect.width(), rect.height()); },
        fillCurrentPath);
}

void CGContextStrokeRect(const CGContextRef& c, CGRect rect)
{
    drawShape(
        c, [&](cairo_t* cr) { cairo_rectangle(cr, rect.minX(), rect.minY(), rect.width(), rect.height()); },
        strokeCurrentPath);
}

void CGContextClearRect(const CGContextRef& c, CGRect rect)
{
    drawShape(
        c, [&](cairo_t* cr) { cairo_rectangle(cr, rect.minX(), rect.minY(), rect.width(), rect.height()); },
        [](cairo_t* cr, const CGContext::State&) {
            // CLEAR overrides the state's blend mode, and the state's alpha is not applied.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
        });
}

void CGContextFillEllipseInRect(const CGContextRef& c, CGRect rect)
{
    drawShape(
        c, [&](cairo_t* cr) { platform::gfx::addEllipse(cr, rect); }, fillCurrentPath);
}

void CGContextBeginPath(const CGContextRef& c)
{
    if (c)
        cairo_new_path(cairoOf(c));
}

void CGContextMoveToPoint(const CGContextRef& c, CGFloat x, CGFloat y)
{
    if (c)
        cairo_move_to(cairoOf(c), x, y);
}

void CGContextAddLineToPoint(const CGContextRef& c, CGFloat x, CGFloat y)
{
    if (c)
        cairo_line_to(cairoOf(c), x, y);
}

void CGContextAddRect(const CGContextRef& c, CGRect rect)
{
    if (c)
        cairo_rectangle(cairoOf(c), rect.minX(), rect.minY(), rect.width(), rect.height());
}

void CGContextAddEllipseInRect(const CGContextRef& c, CGRect rect)
{
    if (c)
        platform::gfx::addEllipse(cairoOf(c), rect);
}

void CGContextClosePath(const CGContextRef& c)
{
    if (c)
        cairo_close_path(cairoOf(c));
}

// Painting consumes the current path, as on the platform.
void CGContextFillPath(const CGContextRef& c)
{
    drawWith(c, fillCurrentPath);
    if (c)
        cairo_new_path(cairoOf(c));
}

void CGContextStrokePath(const CGContextRef& c)
{
    drawWith(c, [](cairo_t* cr, const CGContext::State& state) { strokeCurrentPath(cr, state); });
    if (c)
        cairo_new_path(cairoOf(c));
}

void CGContextClip(const CGContextRef& c)
{
    // Narrows the clip to the path and clears the path; restoring a saved state widens the clip
    // again.
    if (c)
        cairo_clip(cairoOf(c));
}

void CGContextDrawImage(const CGContextRef& c, CGRect rect, const CGImageRef& image)
{
    // A zero-size image returns here, before the scale below would divide by zero.
    if (!image || rect.isEmpty() || image->width() == 0 || image->height() == 0)
        return;
    drawWith(c, [&](cairo_t* cr, const CGContext::State& state) {
        cairo_rectangle(cr, rect.minX(), rect.minY(), rect.width(), rect.height());
        cairo_clip(cr);
        // The image's first row goes to maximum y: flip within the rectangle.
        cairo_translate(cr, rect.minX(), rect.maxY());
        // e.g. rect (0,0,100,50) with a 200 x 100 image gives scale (0.5, -0.5): image row 0 lands
        // at y 50 and row 100 at y 0.
        cairo_scale(cr, rect.width() / double(image->width()), -rect.height() / double(image->height()));
        cairo_set_source_surface(cr, image->surface(), 0, 0);
        // PAD repeats the edge pixels, so filtering at the rectangle's border does not fade into
        // transparency.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint_with_alpha(cr, state.alpha);
    });
}
