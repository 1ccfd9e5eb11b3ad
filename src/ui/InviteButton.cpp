/*
 * Sizes the image square and the title band by the screen height factor, with the image centred
 * across the content rect.
 */
#include "src/ui/InviteButton.h"
#include "src/ui/ScreenFactors.h"

CGRect InviteButton::imageRectForContentRect(CGRect r) const
{
    const CGFloat sh = platform::screenHeightFactor();
    return CGRectMake((r.size.width - 52 * sh) / 2, r.origin.y, 52 * sh, 52 * sh);
}

CGRect InviteButton::titleRectForContentRect(CGRect r) const
{
    const CGFloat sh = platform::screenHeightFactor();
    return CGRectMake(r.origin.x, r.origin.y + r.size.height - 15 * sh, r.size.width, 15 * sh);
}
