#pragma once
// The status bar's content over the top 20 points of the screen, as iOS 7 draws it: the
// signal and carrier at the left, the time in the middle, the battery at the right. Drawn
// over every window in the style the top screen prefers (white ink for light content,
// black for the default style); nothing while the application hides it.
#include "platform/foundation/Geometry.h"
#include "platform/graphics/UIColor.h"
#include "platform/uikit/UIViewController.h"

#include <optional>
#include <string>
#include <vector>

class DrawingContext;

namespace platform {

inline constexpr CGFloat statusBarHeight = 20;

// The ink of each style. A pale screen (the guides' pictures) prefers the default style,
// so its status bar shows the dark ink.
inline const UIColor kStatusBarLightInk = UIColor::whiteColor();
inline const UIColor kStatusBarDarkInk = UIColor::blackColor();
UIColor statusBarInk(UIStatusBarStyle style);

// The style shown: the front window's top screen's preference; the application's style
// while no window shows a screen.
UIStatusBarStyle shownStatusBarStyle();

// A part of the bar's content and where its ink goes, on a screen `screenWidth` points wide.
struct StatusBarPart {
    std::string name;  // "carrier", "time", "battery"
    CGRect area;
};
std::vector<StatusBarPart> statusBarParts(CGFloat screenWidth);

// Draws the content onto `screen` (in points), a screen `screenWidth` points wide.
void drawStatusBar(DrawingContext& screen, CGFloat screenWidth);

}  // namespace platform
