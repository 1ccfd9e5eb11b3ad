#pragma once
// The main screen's size, read at every call (a test or the host may switch the device),
// and the bars above a screen's content.
#include "platform/uikit/UIScreen.h"

// The status and navigation bars above a screen's content, in points.
inline constexpr CGFloat kTitleBarHeight = 64;

inline CGSize screenSize()
{
    return UIScreen::mainScreen().bounds().size;
}

inline CGFloat screenWidth()
{
    return screenSize().width;
}
