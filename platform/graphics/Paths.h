#pragma once
// Shapes added to a Cairo path, shared by the drawing wrappers.
#include "platform/foundation/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform::gfx {

// A rounded rectangle; the radius is capped at half the shorter side, as the platform's
// rounded rectangles are. A radius of 0 gives a plain rectangle.
void addRoundedRect(cairo_t* cr, CGRect rect, CGFloat radius);
// The ellipse inscribed in `rect`; nothing for an empty rectangle.
void addEllipse(cairo_t* cr, CGRect rect);

}  // namespace platform::gfx
