#pragma once
// Compact mode: the main screen's current mode is 640 x 960 pixels (a 480-point-high
// screen at scale 2); some layouts then take fixed sizes instead of scaled ones, and the
// launch image is the 960-pixel one.
#include "platform/uikit/UIScreen.h"

namespace platform {

inline bool isCompactScreen()
{
    if (!UIScreen::respondsToCurrentMode())
        return false;
    const CGSize mode = UIScreen::mainScreen().currentMode().size;
    return mode.width == 640 && mode.height == 960;
}

}  // namespace platform
