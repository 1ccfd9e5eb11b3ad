#pragma once
// A colour as Cairo's source, its alpha scaled by `alpha` (a context's or a tint's).
#include "platform/graphics/UIColor.h"

#include <cairo.h>

namespace platform::gfx {

inline void setSourceColor(cairo_t* cr, const UIColor& color, double alpha = 1)
{
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha * alpha);
}

}  // namespace platform::gfx
