/*
 * Lays out the image at the chosen end and the title in the remaining width.
 */
#include "src/ui/SideImageButton.h"

CGRect SideImageButton::imageRectForContentRect(CGRect r) const
{
    const CGFloat x = side_ == Side::Left ? r.origin.x : r.size.width - r.origin.x - imageSize_.width;
    return CGRectMake(x, (r.size.height - imageSize_.height) / 2, imageSize_.width, imageSize_.height);
}

CGRect SideImageButton::titleRectForContentRect(CGRect r) const
{
    // The width leaves room for the image and the gap: with 100 wide, a 20-point image and a gap
    // of 5, it is 75.
    const CGFloat width = r.size.width - imageSize_.width - gap_ - r.origin.x;
    const CGFloat x = side_ == Side::Left ? r.origin.x + imageSize_.width + gap_ : r.origin.x;
    return CGRectMake(x, r.origin.y, width, r.size.height);
}
