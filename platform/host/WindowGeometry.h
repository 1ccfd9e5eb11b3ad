#pragma once
// Where the phone's screen lies in a desktop window: its size in points shown at a zoom
// (window pixels a point), and the way back from a spot of the window to a point of the
// screen.
#include "platform/foundation/Geometry.h"

namespace platform {

// The zoom for a screen of `points`: its own `scale` (each drawn pixel one pixel of the
// display) when the window fits in `usable` (the display's room, in pixels), else the
// largest zoom that fits.
double zoomToFit(CGSize points, double scale, CGSize usable);

struct WindowGeometry {
    CGSize points;  // the screen, in points
    double zoom = 1;

    // The window's size in pixels, at least one each way.
    int width() const;
    int height() const;
    // The screen's point under the spot (x, y) of a window now `windowWidth` x
    // `windowHeight` big (the desktop may have resized it).
    CGPoint pointAt(double x, double y, int windowWidth, int windowHeight) const;
};

}  // namespace platform
