/*
 * Places the image and the title band by scaling fixed design lengths with the screen width
 * factor; on a 375-point-wide screen the image is 57 points square.
 */
#include "src/ui/ProductTypeButton.h"
#include "src/ui/ScreenFactors.h"

CGRect ProductTypeButton::imageRectForContentRect(CGRect r) const
{
    const CGFloat sw = platform::screenWidthFactor();
    return CGRectMake((r.size.width - 57 * sw) / 2, r.origin.y + 10 * sw, 57 * sw, 57 * sw);
}

CGRect ProductTypeButton::titleRectForContentRect(CGRect r) const
{
    const CGFloat sw = platform::screenWidthFactor();
    return CGRectMake(r.origin.x, r.origin.y + 67 * sw, r.size.width, 26 * sw);
}
