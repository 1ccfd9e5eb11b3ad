/*
 * Draws a still activity wheel of twelve round-capped spokes whose opacity falls spoke by spoke
 * around the wheel. The style sets the size and the default colour. The animating flag and
 * hidesWhenStopped together decide whether the view is hidden, and startAnimating, stopAnimating
 * and setHidesWhenStopped each update that.
 */
#include "platform/uikit/UIActivityIndicatorView.h"

#include "platform/graphics/DrawingContext.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style) : style_(style)
{
    // style_ is already set by the initialiser, so the frame starts at 37×37 for WhiteLarge and
    // 20×20 otherwise.
    CGSize size = sizeThatFits({});
    setFrame(CGRectMake(0, 0, size.width, size.height));
    setUserInteractionEnabled(false);
    // Hidden until startAnimating, matching the default hidesWhenStopped of true.
    setHidden(true);
}

void UIActivityIndicatorView::setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style)
{
    style_ = style;
    setNeedsDisplay();
}

void UIActivityIndicatorView::setColor(std::optional<UIColor> color)
{
    color_ = color;
    setNeedsDisplay();
}

void UIActivityIndicatorView::startAnimating()
{
    animating_ = true;
    setHidden(false);
}

void UIActivityIndicatorView::stopAnimating()
{
    animating_ = false;
    if (hidesWhenStopped_)
        setHidden(true);
}

void UIActivityIndicatorView::setHidesWhenStopped(bool on)
{
    hidesWhenStopped_ = on;
    // Turning the option on while stopped hides the view; turning it off shows it even when
    // stopped.
    setHidden(on && !animating_);
}

CGSize UIActivityIndicatorView::sizeThatFits(CGSize) const
{
    return style_ == UIActivityIndicatorViewStyle::WhiteLarge ? CGSizeMake(37, 37) : CGSizeMake(20, 20);
}

void UIActivityIndicatorView::drawContents(DrawingContext& context)
{
    UIColor base =
        color_.value_or(style_ == UIActivityIndicatorViewStyle::Gray ? UIColor::grayColor() : UIColor::whiteColor());
    CGRect b = bounds();
    // For 20×20, radius is 10, spokes run from 4.5 out to 9.2, and they are 1.6 wide (the 1.5
    // floor applies below radius 9.4).
    double radius = std::min(b.size.width, b.size.height) / 2;
    double inner = radius * 0.45;
    double width = std::max(1.5, radius * 0.16);
    cairo_t* cr = context.cairo();
    cairo_save(cr);
    cairo_translate(cr, b.midX(), b.midY());
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    constexpr int spokes = 12;
    for (int i = 0; i < spokes; ++i) {
        // Spoke 0 sits at -π/2, and each next spoke is 30 degrees further on.
        double angle = -M_PI / 2 + 2 * M_PI * i / spokes;
        // The spokes fade behind the leading one, as in a still frame of the spin.
        double alpha = base.alpha * (0.25 + 0.75 * (spokes - i) / spokes);
        // Alpha is the full base alpha at i = 0 and falls to 0.3125 of it at i = 11.
        cairo_set_source_rgba(cr, base.red, base.green, base.blue, alpha);
        cairo_move_to(cr, std::cos(angle) * inner, std::sin(angle) * inner);
        // Stopping half a line width short of the radius keeps the round cap inside the bounds.
        cairo_line_to(cr, std::cos(angle) * (radius - width / 2), std::sin(angle) * (radius - width / 2));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}
