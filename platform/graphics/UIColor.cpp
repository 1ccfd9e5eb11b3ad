/*
 * Makes a colour the current context's fill colour, its stroke colour, or both (set calls setFill
 * and then setStroke).
 */
#include "platform/graphics/UIColor.h"

#include "platform/graphics/UIGraphics.h"

void UIColor::setFill() const
{
    CGContextSetFillColorWithColor(UIGraphicsGetCurrentContext(), *this);
}
void UIColor::setStroke() const
{
    CGContextSetStrokeColorWithColor(UIGraphicsGetCurrentContext(), *this);
}

void UIColor::set() const
{
    setFill();
    setStroke();
}
