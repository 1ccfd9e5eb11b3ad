#pragma once
// Rectangles on screen as the layout check compares them: overlaps and overhangs smaller
// than a point are not seen (rounding, anti-aliased edges).
#include "platform/foundation/Geometry.h"

#include <string>

namespace platform {

inline constexpr CGFloat kLayoutSlack = 1;

// The common part of two rectangles; the zero rectangle when they do not meet.
CGRect meetingRect(CGRect a, CGRect b);
// Whether two rectangles share more than the slack both ways.
bool seenOverlap(CGRect a, CGRect b);
// Whether `inner` lies within `outer`, give or take the slack.
bool liesWithin(CGRect inner, CGRect outer);
// "X,Y WxH" in whole points.
std::string rectText(CGRect rect);

}  // namespace platform
