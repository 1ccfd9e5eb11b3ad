#pragma once
// The layout and display passes over views in windows, run by an idle observer of the
// main run loop. Views report themselves here; nothing else should need this header.
class UIView;

namespace platform {

class ViewPasses {
public:
    static void viewCreated(UIView* view);
    static void viewDestroyed(UIView* view);
    // Whether `view` is a view that has not been destroyed (constraints keep raw
    // pointers to the views they name).
    static bool isAlive(const UIView* view);
    static void needsLayout(UIView* view);
    static void needsDisplay(UIView* view);
    // Lays out, then displays, every view in a window that asked for it.
    static void run();

private:
    static void ensureObserver();
    static bool layoutPass();
    static bool displayPass();
};

}  // namespace platform
