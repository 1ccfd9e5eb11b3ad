/*
 * Places the arrow image at the content's left and the title after it.
 */
#include "src/ui/BackButton.h"

namespace {
constexpr CGFloat kImageWidth = 6.5;
constexpr CGFloat kImageHeight = 12;
constexpr CGFloat kGap = 5;
} // namespace

CGRect BackButton::imageRectForContentRect(CGRect r) const
{
    return CGRectMake(r.origin.x, (r.size.height - kImageHeight) / 2, kImageWidth, kImageHeight);
}

CGRect BackButton::titleRectForContentRect(CGRect r) const
{
    const CGFloat x = r.origin.x + kImageWidth + kGap;
    // The title ends at x = r.size.width; origin 0 and width 100 give 11.5 to 100.
    return CGRectMake(x, r.origin.y, r.size.width - kImageWidth - kGap - r.origin.x, r.size.height);
}
