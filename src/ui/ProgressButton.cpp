/*
 * Places a fixed 10-point icon, and the title 15 points from the content's left edge.
 */
#include "src/ui/ProgressButton.h"

CGRect ProgressButton::imageRectForContentRect(CGRect r) const
{
    return CGRectMake(r.origin.x, (r.size.height - 10) / 2, 10, 10);
}

CGRect ProgressButton::titleRectForContentRect(CGRect r) const
{
    return CGRectMake(r.origin.x + 15, r.origin.y, r.size.width - r.origin.x - 15, r.size.height);
}
