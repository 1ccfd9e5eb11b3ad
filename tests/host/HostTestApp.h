#pragma once
// A small application for the host's tests: a tab bar with two tabs; the first shows
// labels (Chinese text), images, buttons, a field and a table; a button pushes a detail
// screen without the tab bar, whose back button pops it; another shows an alert, another
// an alert with a field, another a tip. The second dials, shares to WeChat, opens a web
// page, shows a two-line label and image-only controls (one of them covered). What
// happened is kept in HostTestApp::events.
#include <string>
#include <vector>

struct HostTestApp {
    static std::vector<std::string>& events();
    static constexpr const char* delegateClassName = "HostTestAppDelegate";
};
