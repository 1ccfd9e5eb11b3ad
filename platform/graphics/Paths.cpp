/*
 * Adds rounded-rectangle and ellipse subpaths to a Cairo path, leaving filling or stroking to the
 * caller.
 */
#include "platform/graphics/Paths.h"

#include <algorithm>
#include <cairo.h>
#include <numbers>

namespace platform::gfx {

void addRoundedRect(cairo_t* cr, CGRect r, CGFloat radius)
{
    // The radius is at most half the shorter side: 100 x 40 with radius 30 gives 20. The outer max
    // keeps clamp's upper bound from falling below 0 for a negative size.
    radius = std::clamp(radius, 0.0, std::max(0.0, std::min(r.width(), r.height()) / 2));
    if (radius <= 0) {
        cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
        return;
    }
    constexpr double quarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    // Corners go clockwise from the top right in y-down space; each arc joins the last with a
    // straight edge.
    cairo_arc(cr, r.maxX() - radius, r.minY() + radius, radius, -quarter, 0);
    cairo_arc(cr, r.maxX() - radius, r.maxY() - radius, radius, 0, quarter);
    cairo_arc(cr, r.minX() + radius, r.maxY() - radius, radius, quarter, 2 * quarter);
    cairo_arc(cr, r.minX() + radius, r.minY() + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

void addEllipse(cairo_t* cr, CGRect r)
{
    if (r.isEmpty())
        return;
    cairo_save(cr);
    // A unit circle scaled by the half-sides becomes the ellipse.
    cairo_translate(cr, r.midX(), r.midY());
    cairo_scale(cr, r.width() / 2, r.height() / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_restore(cr);  // the path stays, in device space
}

}  // namespace platform::gfx
