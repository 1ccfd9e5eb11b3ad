/*
 * Moves a simulated on-screen keyboard between a shown and a hidden frame taken from the current
 * device profile, and posts will and did notifications whose user info carries both frames and the
 * animation duration. show and hide keep the shown flag, and hide does nothing while a FocusMove
 * is alive. The typing methods send keys to the first responder when it is a text field or text
 * view, and report false otherwise.
 */
#include "platform/uikit/Keyboard.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"

Json JsonFromCGRect(CGRect rect)
{
    Json value = Json::object();
    value["x"] = rect.origin.x;
    value["y"] = rect.origin.y;
    value["width"] = rect.size.width;
    value["height"] = rect.size.height;
    return value;
}

CGRect CGRectFromJson(const Json& value)
{
    // Anything but an object gives the zero rectangle, and each missing or non-numeric key reads
    // as 0.
    if (!value.is_object())
        return CGRectZero;
    auto number = [&](const char* key) {
        auto it = value.find(key);
        return it != value.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    return CGRectMake(number("x"), number("y"), number("width"), number("height"));
}

namespace platform {

Keyboard& Keyboard::shared()
{
    static Keyboard keyboard;
    return keyboard;
}

CGRect Keyboard::shownFrame() const
{
    const DeviceProfile& profile = DeviceProfile::current();
    // Bottom-aligned and full width: on a screen 800 high with a keyboard 300 high, the frame
    // starts at y 500.
    return CGRectMake(0, profile.heightPoints - profile.keyboardHeight, profile.widthPoints, profile.keyboardHeight);
}

CGRect Keyboard::hiddenFrame() const
{
    const DeviceProfile& profile = DeviceProfile::current();
    return CGRectMake(0, profile.heightPoints, profile.widthPoints, profile.keyboardHeight);
}

void Keyboard::post(const char* name, CGRect begin, CGRect end)
{
    Json info = Json::object();
    info[UIKeyboardFrameBeginUserInfoKey] = JsonFromCGRect(begin);
    info[UIKeyboardFrameEndUserInfoKey] = JsonFromCGRect(end);
    info[UIKeyboardAnimationDurationUserInfoKey] = animationDuration;
    NSNotificationCenter::defaultCenter().postNotificationName(name, nullptr, info);
}

void Keyboard::show()
{
    // When it is already shown, as when the focus moves between inputs, the notifications begin
    // and end at the shown frame.
    CGRect begin = shown_ ? shownFrame() : hiddenFrame();
    shown_ = true;
    post(UIKeyboardWillShowNotification, begin, shownFrame());
    post(UIKeyboardDidShowNotification, begin, shownFrame());
}

void Keyboard::hide()
{
    // Skipped while a FocusMove is alive, so resigning the old input during a move keeps the
    // keyboard up.
    if (!shown_ || focusMoving())
        return;
    shown_ = false;
    post(UIKeyboardWillHideNotification, shownFrame(), hiddenFrame());
    post(UIKeyboardDidHideNotification, shownFrame(), hiddenFrame());
}

}  // namespace platform

namespace platform {

bool Keyboard::typeText(const std::string& text)
{
    UIResponder* focused = UIResponder::currentFirstResponder();
    if (auto* field = dynamic_cast<UITextField*>(focused)) {
        field->insertText(text);
        return true;
    }
    if (auto* view = dynamic_cast<UITextView*>(focused)) {
        view->insertText(text);
        return true;
    }
    return false;
}

bool Keyboard::deleteBackward()
{
    UIResponder* focused = UIResponder::currentFirstResponder();
    if (auto* field = dynamic_cast<UITextField*>(focused)) {
        field->deleteBackward();
        return true;
    }
    if (auto* view = dynamic_cast<UITextView*>(focused)) {
        view->deleteBackward();
        return true;
    }
    return false;
}

bool Keyboard::pressReturn()
{
    UIResponder* focused = UIResponder::currentFirstResponder();
    if (auto* field = dynamic_cast<UITextField*>(focused)) {
        field->pressReturn();
        return true;
    }
    if (auto* view = dynamic_cast<UITextView*>(focused)) {
        // A text view takes return as a new line, while a text field handles return itself.
        view->insertText("\n");
        return true;
    }
    return false;
}

}  // namespace platform
