/*
 * Lays out the image and the title from the content rect alone, with no state kept.
 */
#include "src/ui/ForgetButton.h"

CGRect ForgetButton::imageRectForContentRect(CGRect r) const
{
    return CGRectMake(r.origin.x, (r.size.height - 15) / 2, 15, 15);
}

CGRect ForgetButton::titleRectForContentRect(CGRect r) const
{
    return CGRectMake(r.origin.x + 20, r.origin.y + 5, r.size.width - r.origin.x - 20, r.size.height - 5);
}
