#pragma once
// UIScreen: the main screen as the current device profile describes it.
#include "platform/foundation/Geometry.h"

struct UIScreenMode {
    CGSize size;  // in pixels
    double pixelAspectRatio = 1;
};

class UIScreen {
public:
    static UIScreen& mainScreen();

    // In points, origin zero; read from the profile on every call (tests switch it).
    CGRect bounds() const;
    CGRect applicationFrame() const;  // below the 20-point status bar
    double scale() const;
    UIScreenMode currentMode() const;
    // Instances answer currentMode (some screens test for it before asking).
    static bool respondsToCurrentMode() { return true; }

private:
    UIScreen() = default;
};
