#pragma once
// A small application for the host's tests: a tab bar with two tabs; the first shows
// labels (Chinese text), images, buttons, a field and a table (odd rows keep their text
// on a zero-frame view of the cell); a button pushes a detail
// screen without the tab bar, whose back button pops it; another shows an alert, another
// an alert with a field, another a tip. The second dials, shares to WeChat, opens a web
// page, shows a two-line label, image-only controls (one of them covered), a left-aligned
// label half under a button, and a card that takes taps with labels under a clear cover
// (one of them also under a painted patch). What happened is kept in HostTestApp::events.
#include <string>
#include <vector>

struct HostTestApp {
    static std::vector<std::string>& events();
    static constexpr const char* delegateClassName = "HostTestAppDelegate";
};
