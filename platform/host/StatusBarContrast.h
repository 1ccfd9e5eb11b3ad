#pragma once
// How well the status bar's ink reads on what the screen draws under it: the contrast
// ratio of relative luminances ((lighter + 0.05) / (darker + 0.05), from 1 to 21) between
// the ink and the mean luminance of the pixels under each part of the bar.
#include "platform/graphics/UIColor.h"

#include <optional>
#include <string>

namespace platform {

// Below this a glance cannot read the bar (the large-text threshold of legibility).
inline constexpr double kLeastStatusBarContrast = 3;

struct StatusBarReading {
    UIColor ink;
    std::string part;  // the part that reads worst: "carrier", "time", "battery"
    double contrast = 21;
};

// Relative luminance of a colour (0 black, 1 white), its alpha ignored.
double relativeLuminance(const UIColor& colour);
double contrastRatio(double luminanceA, double luminanceB);

// The worst-reading part of the bar on the screen as it stands; none while the bar is
// hidden or no window shows.
std::optional<StatusBarReading> readStatusBar();

}  // namespace platform
