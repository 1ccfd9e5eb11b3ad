#pragma once
// How images are stretched when drawn at another size than their pixels': one filter and
// edge rule for drawing them directly and for the resampled copies kept per drawn size.
#include "platform/foundation/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace platform::gfx {

// A pattern mapping all of `surface` onto `rect` in user space: smooth, with edges padded
// so that a stretched image does not fade out at its borders. The caller owns it.
cairo_pattern_t* stretchedPattern(cairo_surface_t* surface, CGRect rect);

// A new ARGB32 surface of `width` x `height` holding `surface` stretched over it, pixel for
// pixel what drawing it into a whole-pixel rectangle of that size gives; null on failure.
cairo_surface_t* resample(cairo_surface_t* surface, int width, int height);

}  // namespace platform::gfx
