#pragma once
// The main screen's size, read at every call (a test or the host may switch the device),
// the bars above a screen's content, and the frame that content fills.
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UIScreen.h"

// The title bar above a screen's content, in points: it stands where the hidden
// navigation bar would, status bar included, at that bar's height.
inline constexpr CGFloat kTitleBarHeight = UINavigationBar::height;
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

// Below the title bar down to the screen's bottom: the frame of a screen's main view
// (its table, web view or scroll view).
inline CGRect contentFrame()
{
    const CGSize screen = screenSize();
    return CGRectMake(0, kTitleBarHeight, screen.width, screen.height - kTitleBarHeight);
}
