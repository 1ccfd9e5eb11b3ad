/*
 * Places the text, the placeholder and the editing area past a scaled left indent, and the left
 * icon in a scaled box.
 */
#include "src/ui/LoginTextField.h"

#include "src/ui/ScreenFactors.h"

namespace {
// Text, placeholder and editing share one rectangle.
CGRect textArea(CGRect b)
{
    const CGFloat left = b.origin.x + 50 * platform::screenWidthFactor();
    // The width takes away `left`, which already includes the origin, and leaves a fixed 15-point
    // right margin.
    return CGRectMake(left, b.origin.y, b.size.width - left - 15, b.size.height);
}
}  // namespace

CGRect LoginTextField::textRectForBounds(CGRect bounds) const
{
    return textArea(bounds);
}

CGRect LoginTextField::placeholderRectForBounds(CGRect bounds) const
{
    return textArea(bounds);
}

CGRect LoginTextField::editingRectForBounds(CGRect bounds) const
{
    return textArea(bounds);
}

CGRect LoginTextField::leftViewRectForBounds(CGRect bounds) const
{
    const CGFloat sw = platform::screenWidthFactor();
    const CGFloat sh = platform::screenHeightFactor();
    // With a height of 44 and a factor of 1, the icon's top is (44 - 15) / 2 = 14.5.
    return CGRectMake(20 * sw, (bounds.size.height - 15 * sh) / 2, 13 * sw, 15 * sh);
}
