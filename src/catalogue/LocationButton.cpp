/*
 * Places a 14-point square image at the right end and the title before it.
 */
#include "src/catalogue/LocationButton.h"

namespace {
constexpr CGFloat kImageSide = 14;
constexpr CGFloat kGap = 5;
}  // namespace

CGRect LocationButton::imageRectForContentRect(CGRect r) const
{
    // Example: with width 100, x 0 and height 30, the image sits at (86, 8).
    return CGRectMake(r.size.width - r.origin.x - kImageSide, (r.size.height - kImageSide) / 2, kImageSide,
                      kImageSide);
}

CGRect LocationButton::titleRectForContentRect(CGRect r) const
{
    // In the same case the title is 81 wide and ends 5 points before the image.
    return CGRectMake(r.origin.x, r.origin.y, r.size.width - kImageSide - kGap - r.origin.x, r.size.height);
}
