#pragma once
// The application delegate as the first-launch guide sees it: the one that can put the
// tab bar shell on the window (showTabBar). The guide reaches it as the shared
// application's delegate, without knowing the application's own classes.
class ShowsTabBar {
public:
    virtual ~ShowsTabBar() = default;
    virtual void showTabBar() = 0;
};
