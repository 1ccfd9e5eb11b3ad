/*
 * Rectangle arithmetic for the layout check. meetingRect cuts two rectangles down to their shared
 * part. seenOverlap and liesWithin measure against that part or against the outer edges, allowing
 * kLayoutSlack, so a sliver under a point is not counted.
 */
#include "platform/host/LayoutGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

CGRect meetingRect(CGRect a, CGRect b)
{
    CGFloat x1 = std::max(a.minX(), b.minX()), y1 = std::max(a.minY(), b.minY());
    CGFloat x2 = std::min(a.maxX(), b.maxX()), y2 = std::min(a.maxY(), b.maxY());
    // Edges that only touch (x2 == x1) do not meet, so two rectangles sharing a border give the
    // zero rectangle.
    if (x2 <= x1 || y2 <= y1)
        return CGRectZero;
    return CGRectMake(x1, y1, x2 - x1, y2 - y1);
}

bool seenOverlap(CGRect a, CGRect b)
{
    const CGRect both = meetingRect(a, b);
    // Both sides must exceed the slack: a strip 200 points wide but 0.5 tall is not seen.
    return both.width() > kLayoutSlack && both.height() > kLayoutSlack;
}

bool liesWithin(CGRect inner, CGRect outer)
{
    return inner.minX() >= outer.minX() - kLayoutSlack && inner.minY() >= outer.minY() - kLayoutSlack &&
        inner.maxX() <= outer.maxX() + kLayoutSlack && inner.maxY() <= outer.maxY() + kLayoutSlack;
}

std::string rectText(CGRect rect)
{
    // lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    auto points = [](CGFloat v) { return std::to_string(long(std::lround(v))); };
    return points(rect.minX()) + "," + points(rect.minY()) + " " + points(rect.width()) + "x" + points(rect.height());
}

}  // namespace platform
