#pragma once
// The main screen's size, read at every call (a test or the host may switch the device),
// and the bars above a screen's content.
#include "platform/uikit/UIScreen.h"

// The status and navigation bars above a screen's content, in points.
inline constexpr CGFloat kTitleBarHeight = 64;
// The tab bar over the bottom of a tab's root screen, in points: a list that runs under it
// keeps this much content inset so that its end can be scrolled above it.
inline constexpr CGFloat kTabBarHeight = 49;

inline CGSize screenSize()
{
    return UIScreen::mainScreen().bounds().size;
}

inline CGFloat screenWidth()
{
    return screenSize().width;
}
