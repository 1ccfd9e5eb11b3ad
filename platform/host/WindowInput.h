#pragma once
// A person at a desktop window, as a finger and a keyboard on the phone: the mouse button
// is the finger (a click taps, a press-move-release drags), the wheel scrolls (or zooms a
// map), keys type into the focused field, Return is the keyboard's return and Escape
// cancels an alert, puts the keyboard away or goes back. Points are the screen's; each
// event carries the moment it happened, which the window's clock reads while the event is
// handled, so a drag's speed is the finger's own.
#include "platform/foundation/Geometry.h"

#include <memory>
#include <string>

namespace platform {

class Finger;
class InputClock;

enum class WindowKey { Other, Return, Escape, Backspace };

class WindowInput {
public:
    // `clock`: the run loop's clock when it is the window's (may be null: times ignored).
    explicit WindowInput(InputClock* clock);
    ~WindowInput();

    void press(CGPoint point, double time);
    // Moves the finger while the button is held; nothing otherwise.
    void move(CGPoint point, double time);
    void release(CGPoint point, double time);
    bool fingerDown() const { return finger_ != nullptr; }

    // Scrolls the innermost scroll view under `point` that can move that way by `delta`
    // points (positive: towards the content's end), as far as its content goes. Over a
    // map with no such scroll view, the wheel zooms the map about `point` (down: out).
    void wheel(CGPoint point, CGPoint delta, double time);
    void key(WindowKey key, double time);
    // Text typed (one character or a whole phrase from an input method).
    void text(const std::string& text, double time);
    // Whether a text input has the focus (so the desktop's text input should be on).
    static bool wantsText();

    // The content moved by one notch of a mouse wheel, in points.
    static constexpr CGFloat wheelStep = 40;

private:
    InputClock* clock_;
    std::unique_ptr<Finger> finger_;
    CGPoint last_{};  // where the finger is
};

}  // namespace platform
