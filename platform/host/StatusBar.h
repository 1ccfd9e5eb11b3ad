#pragma once
// The status bar's content over the top 20 points of the screen, as iOS 7 draws it: the
// signal and carrier at the left, the time in the middle, the battery at the right. Drawn
// over every window, in white for the light style and in black for the default one, as
// the application's status bar style asks; nothing while the application hides it.
#include "platform/foundation/Geometry.h"

class DrawingContext;

namespace platform {

inline constexpr CGFloat statusBarHeight = 20;

// Draws the content onto `screen` (in points), a screen `screenWidth` points wide.
void drawStatusBar(DrawingContext& screen, CGFloat screenWidth);

}  // namespace platform
