/*
 * Googletest finds these PrintTo overloads by argument-dependent lookup when a comparison of these
 * types fails, so including the header is enough.
 */
#pragma once
// Readable failure messages for the geometry and colour values of the ui tests.
#include "platform/foundation/Geometry.h"
#include "platform/graphics/UIColor.h"

#include <ostream>

inline void PrintTo(const CGRect& r, std::ostream* out)
{
    *out << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << ")";
}
inline void PrintTo(const CGSize& s, std::ostream* out)
{
    *out << "(" << s.width << ", " << s.height << ")";
}
inline void PrintTo(const CGPoint& p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}
// Channels are scaled to 0–255 while alpha stays a fraction, so an opaque mid grey prints as
// rgba(127.5, 127.5, 127.5, 1).
inline void PrintTo(const UIColor& c, std::ostream* out)
{
    *out << "rgba(" << c.red * 255 << ", " << c.green * 255 << ", " << c.blue * 255 << ", " << c.alpha << ")";
}
