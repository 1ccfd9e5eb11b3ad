/*
 * Places the phone's screen in a desktop window: chooses a zoom that fits the display, sizes the
 * window from it, and maps window spots back to screen points.
 */
#include "platform/host/WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

double zoomToFit(CGSize points, double scale, CGSize usable)
{
    if (points.width <= 0 || points.height <= 0)
        return scale;
    // A 320×568-point screen at scale 2 on 1920×1000 usable pixels gives fits = min(6, 1.76), so
    // the zoom is 1.76.
    double fits = std::min(usable.width / points.width, usable.height / points.height);
    return fits > 0 ? std::min(scale, fits) : scale;
}

int WindowGeometry::width() const
{
    return std::max(1, int(std::lround(points.width * zoom)));
}

int WindowGeometry::height() const
{
    return std::max(1, int(std::lround(points.height * zoom)));
}

CGPoint WindowGeometry::pointAt(double x, double y, int windowWidth, int windowHeight) const
{
    // Uses the window's current size rather than the zoom, so spot 320 in a 640-wide window of a
    // 320-point screen maps to point 160.
    return CGPoint{x * points.width / std::max(1, windowWidth), y * points.height / std::max(1, windowHeight)};
}

}  // namespace platform
