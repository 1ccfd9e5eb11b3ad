/*
 * Records path elements in order as a list of variants and replays them into a Cairo path only
 * when the path is filled, stroked or clipped against the current context. Rectangles, rounded
 * rectangles and ovals are kept as whole shapes and drawn by the shared Paths helpers. Fill and
 * stroke wrap the replay in a saved graphics state, so this path's line width goes no further than
 * the call. addClip keeps its clip in place.
 */
#include "platform/graphics/UIBezierPath.h"

#include "platform/graphics/Paths.h"
#include "platform/graphics/UIGraphics.h"

#include <cairo.h>

std::shared_ptr<UIBezierPath> UIBezierPath::bezierPath()
{
    return std::make_shared<UIBezierPath>();
}

std::shared_ptr<UIBezierPath> UIBezierPath::bezierPathWithRect(CGRect rect)
{
    // A plain rectangle is a rounded one with radius 0, which addRoundedRect draws with square
    // corners.
    return bezierPathWithRoundedRect(rect, 0);
}

std::shared_ptr<UIBezierPath> UIBezierPath::bezierPathWithRoundedRect(CGRect rect, CGFloat cornerRadius)
{
    auto path = bezierPath();
    // The shape is stored rather than a Cairo path, so it is built against whichever context is
    // current when it is drawn.
    path->elements_.push_back(RoundedRect{rect, cornerRadius});
    return path;
}

std::shared_ptr<UIBezierPath> UIBezierPath::bezierPathWithOvalInRect(CGRect rect)
{
    auto path = bezierPath();
    path->elements_.push_back(Oval{rect});
    return path;
}

void UIBezierPath::moveToPoint(CGPoint point)
{
    elements_.push_back(Move{point});
}
void UIBezierPath::addLineToPoint(CGPoint point)
{
    elements_.push_back(Line{point});
}
void UIBezierPath::closePath()
{
    elements_.push_back(Close{});
}

void UIBezierPath::appendTo(cairo_t* cr) const
{
    // Elements replay in the order they were added, so a Line or Close only connects to the Move
    // or shape before it.
    for (const Element& element : elements_) {
        if (auto* move = std::get_if<Move>(&element)) {
            cairo_move_to(cr, move->p.x, move->p.y);
        } else if (auto* line = std::get_if<Line>(&element)) {
            cairo_line_to(cr, line->p.x, line->p.y);
        } else if (std::holds_alternative<Close>(element)) {
            cairo_close_path(cr);
        } else if (auto* rounded = std::get_if<RoundedRect>(&element)) {
            // The helper caps the radius at half the shorter side, so a large cornerRadius gives a
            // stadium or circle, not crossed arcs.
            platform::gfx::addRoundedRect(cr, rounded->r, rounded->radius);
        } else if (auto* oval = std::get_if<Oval>(&element)) {
            platform::gfx::addEllipse(cr, oval->r);
        }
    }
}

void UIBezierPath::fill() const
{
    const CGContextRef context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGContextSaveGState(context);
    CGContextBeginPath(context);
    // The elements go straight onto the Cairo context beneath the CGContext, and the CG fill,
    // stroke or clip call that follows then uses them.
    appendTo(context->drawing().cairo());
    CGContextFillPath(context);
    CGContextRestoreGState(context);
}

void UIBezierPath::stroke() const
{
    const CGContextRef context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGContextSaveGState(context);
    // The width is set after the save, so the restore below brings back the context's own width.
    CGContextSetLineWidth(context, lineWidth_);
    CGContextBeginPath(context);
    appendTo(context->drawing().cairo());
    CGContextStrokePath(context);
    CGContextRestoreGState(context);
}

void UIBezierPath::addClip() const
{
    const CGContextRef context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    // Unlike fill and stroke, this has no save and restore: the clip must outlast the call and
    // limit later drawing until the caller restores an earlier state.
    CGContextBeginPath(context);
    appendTo(context->drawing().cairo());
    CGContextClip(context);
}
