#pragma once
// What a person does on the screen, for the host's commands. Each returns the reason it
// could not be done, or nothing when done.
#include "platform/foundation/Geometry.h"

#include <memory>
#include <optional>
#include <string>

class UIView;
class UIWindow;

namespace platform {

class TouchSession;

using ActionError = std::optional<std::string>;

// Taps the front-most view showing `text` (line breaks aside) at the middle of where the
// text is drawn, when a finger there reaches it: not on the shown keyboard, and hit
// testing lands on it, inside it, on a view it lies in, or on a see-through view whose
// touches go to a control, cell or gesture-recognising view that holds it.
ActionError tapText(const std::string& text);
// The same for the front-most view showing the image loaded by `name` (an image-only
// button, a tappable image view).
ActionError tapImage(const std::string& name);
ActionError tapPoint(CGPoint point);
// The front-most shown window whose views take a touch at `point` of the screen; none
// when nothing there does or the shown keyboard lies there (it takes the touch, as on the
// phone, above every window).
UIWindow* frontWindowAt(CGPoint point);

// A finger on the screen, in screen points, held by the window that took it when it went
// down (a person's mouse in the host's window).
class Finger {
public:
    // Puts a finger down on the front-most window that takes a touch at `point`; none
    // when nothing there does.
    static std::unique_ptr<Finger> down(CGPoint point);
    ~Finger();
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    void moveTo(CGPoint point);
    void lift();

private:
    Finger(UIWindow& window, CGPoint point);
    std::shared_ptr<UIView> window_;
    std::unique_ptr<TouchSession> touch_;
};
ActionError drag(CGPoint from, CGPoint to);
// Types into the focused text input.
ActionError typeText(const std::string& text);
// The top screen's back button: a touchable view of the top screen that shows "返回",
// "Back" or "back", or an image whose name holds "back" (any case), front-most first;
// with none, the top navigation stack is popped. Fails when the button is covered.
ActionError goBack();
// Taps item `index` (from 0) of the tab bar on screen.
ActionError selectTab(long index);
// Fails unless `text` is on screen: a view showing it (line breaks aside), the alert's
// title or message, or the tip.
ActionError expectText(const std::string& text);
// Fails when `text` is on screen, as expectText reads it.
ActionError expectNoText(const std::string& text);
// Writes the screen as NAME.png into `folder` (made when missing).
ActionError takeShot(const std::string& folder, const std::string& name);

}  // namespace platform
