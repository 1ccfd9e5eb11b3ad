/*
 * Draws three layers in order, each inside its own saved graphics state so that colours do not
 * leak: the filled track, a half-point border over it, then the progress part on top.
 */
#include "src/ui/RoundRectProgressView.h"

#include "platform/graphics/CoreGraphics.h"
#include "platform/graphics/UIBezierPath.h"
#include "platform/graphics/UIGraphics.h"

#include <algorithm>

RoundRectProgressView::RoundRectProgressView(CGRect frame) : UIView(frame)
{
    setBackgroundColor(UIColor::clearColor());
}

void RoundRectProgressView::drawRect(CGRect rect)
{
    auto context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    const CGFloat progress = std::clamp<CGFloat>(progress_, 0, 1);
    // Half the height makes the ends fully round.
    const CGFloat radius = rect.size.height / 2;

    CGContextSaveGState(context);
    CGContextSetFillColorWithColor(context, trackTintColor_);
    UIBezierPath::bezierPathWithRoundedRect(rect, radius)->fill();
    CGContextRestoreGState(context);

    CGContextSaveGState(context);
    CGContextSetStrokeColorWithColor(context, borderColor_);
    auto border = UIBezierPath::bezierPathWithRoundedRect(rect, radius);
    border->setLineWidth(0.5);
    border->stroke();
    CGContextRestoreGState(context);

    // Nothing is drawn at zero; at 0.5 in a rect 200 wide the fill is 100 wide, with the same end
    // radius.
    if (progress > 0) {
        CGContextSaveGState(context);
        CGContextSetFillColorWithColor(context, progressTintColor_);
        CGRect filled = CGRectMake(rect.origin.x, rect.origin.y, rect.size.width * progress, rect.size.height);
        UIBezierPath::bezierPathWithRoundedRect(filled, radius)->fill();
        CGContextRestoreGState(context);
    }
}
