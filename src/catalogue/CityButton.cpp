/*
 * Places the arrow image and the title inside the button's content rectangle.
 */
#include "src/catalogue/CityButton.h"

namespace {
constexpr CGFloat kImageWidth = 12;
constexpr CGFloat kImageHeight = 6.5;
constexpr CGFloat kGap = 5;
}  // namespace

CGRect CityButton::imageRectForContentRect(CGRect r) const
{
    // Example: a content height of 30 puts the 6.5-point-high arrow at y 11.75.
    return CGRectMake(r.origin.x, (r.size.height - kImageHeight) / 2, kImageWidth, kImageHeight);
}

CGRect CityButton::titleRectForContentRect(CGRect r) const
{
    // Example: with x 0 and width 100, the title spans from 17 to 100.
    return CGRectMake(r.origin.x + kImageWidth + kGap, r.origin.y, r.size.width - kImageWidth - kGap - r.origin.x,
                      r.size.height);
}
