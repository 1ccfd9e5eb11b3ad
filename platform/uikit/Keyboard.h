#pragma once
// The on-screen keyboard: it shows while a text field or text view is the first
// responder, as tall as the device profile says, at the bottom of the screen, and tells
// the application through the platform's notifications. Their user info carries the
// frames under UIKeyboardFrameBeginUserInfoKey / UIKeyboardFrameEndUserInfoKey (as
// {"x", "y", "width", "height"} objects; read them with CGRectFromJson) and the
// animation duration under UIKeyboardAnimationDurationUserInfoKey.
#include "platform/foundation/Geometry.h"
#include "platform/foundation/JsonFwd.h"

#include <string>

inline constexpr const char* UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* UIKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";

// A rectangle in notification user info, and back (a missing or malformed value gives
// the zero rectangle).
Json JsonFromCGRect(CGRect rect);
CGRect CGRectFromJson(const Json& value);

namespace platform {

class Keyboard {
public:
    static constexpr double animationDuration = 0.25;

    static Keyboard& shared();

    bool isShown() const { return shown_; }
    // Where the keyboard is (shown) or would be (hidden), in screen coordinates.
    CGRect shownFrame() const;
    CGRect hiddenFrame() const;

    // A text input took the focus: posts will-show and did-show (again when the focus
    // moves from one input to another, as the platform does).
    void show();
    // The focus left every text input: posts will-hide and did-hide when it was shown.
    void hide();

    // While the focus moves from one input to the next, the first one's resign must not
    // hide the keyboard; inputs bracket their becomeFirstResponder with this.
    class FocusMove {
    public:
        FocusMove() { ++shared().focusMoves_; }
        ~FocusMove() { --shared().focusMoves_; }
        FocusMove(const FocusMove&) = delete;
        FocusMove& operator=(const FocusMove&) = delete;
    };
    bool focusMoving() const { return focusMoves_ > 0; }

    // A person at the keyboard: types into the focused text field or text view, deletes
    // its last character, presses return. False when no text input has the focus.
    bool typeText(const std::string& text);
    bool deleteBackward();
    bool pressReturn();

    // Hidden, without notifications (between tests).
    void reset() { shown_ = false; }

private:
    void post(const char* name, CGRect begin, CGRect end);
    bool shown_ = false;
    int focusMoves_ = 0;
};

}  // namespace platform
