#pragma once
// UIAlertView: a titled message with buttons (and, by its style, a text field) shown over
// everything in the key window, on a dimmed layer that takes every other touch.
//
// Button indexes: the cancel button is 0 when there is one, the other buttons follow in
// the order given (1..n; 0..n-1 without a cancel button). Tapping a button tells the
// delegate clickedButtonAtIndex, then the alert goes (willDismiss / didDismiss). A shown
// alert keeps itself alive until it is dismissed; the alerts on screen are listed, the
// newest last, so the host can press a button by its title and type into the field.
//
// While the keyboard shows (the field has the focus), the panel sits in the middle of the
// screen above it, and goes back to the middle of the screen when the keyboard hides.
//
// The alert is its own panel (the dimmed layer is a separate view holding it); a
// background colour given to it colours the panel, whose texts then turn white when it
// is dark.
#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIAlertView;
class UIButton;
class UILabel;
class UITextField;

enum class UIAlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

// All optional.
class UIAlertViewDelegate {
public:
    virtual ~UIAlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(UIAlertView* alertView, long buttonIndex) {}
    virtual void willPresentAlertView(UIAlertView* alertView) {}
    virtual void didPresentAlertView(UIAlertView* alertView) {}
    virtual void willDismissWithButtonIndex(UIAlertView* alertView, long buttonIndex) {}
    virtual void didDismissWithButtonIndex(UIAlertView* alertView, long buttonIndex) {}
};

class UIAlertView : public UIView {
    MORAVI_CREATE(UIAlertView)
    ~UIAlertView() override;

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message);
    std::weak_ptr<UIAlertViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UIAlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Appends a button; returns its index.
    long addButtonWithTitle(const std::string& title);
    long numberOfButtons() const { return long(buttonTitles_.size()); }
    // None for an index out of range.
    std::optional<std::string> buttonTitleAtIndex(long index) const;
    // -1 when there is no cancel button.
    long cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(long index);
    long firstOtherButtonIndex() const;

    UIAlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(UIAlertViewStyle style);
    // The style's fields: 0 (the text, or the login), 1 (the password of the login style);
    // none otherwise.
    UITextField* textFieldAtIndex(long index) const;

    // Puts the alert over the key window (with its first field focused).
    void show();
    // Goes away as if that button had been pressed, without clickedButtonAtIndex.
    void dismissWithClickedButtonIndex(long buttonIndex, bool animated);
    bool isVisible() const { return visible_; }

    // ---- The person's side (the host and tests; a tap on the drawn button does the same) ----
    // Presses the button: clickedButtonAtIndex, then dismissal.
    void pressButtonAtIndex(long buttonIndex);
    // False when no button has that title.
    bool pressButtonWithTitle(const std::string& title);
    // The return key in one of the alert's fields: the next field takes the focus; in the
    // last one the first other button is pressed (the cancel button when there is none).
    void returnPressedIn(UITextField* field);
    // The alerts shown now, oldest first.
    static std::vector<std::shared_ptr<UIAlertView>> shownAlerts();
    // The newest shown alert, or none.
    static std::shared_ptr<UIAlertView> topAlert();

    void setBackgroundColor(std::optional<UIColor> color) override;
    void layoutSubviews() override;

protected:
    UIAlertView();
    UIAlertView(std::optional<std::string> title, std::optional<std::string> message,
        std::weak_ptr<UIAlertViewDelegate> delegate, std::optional<std::string> cancelButtonTitle,
        std::vector<std::string> otherButtonTitles = {});
    void initialize() override;

private:
    void rebuildButtons();
    void rebuildFields();
    void updateTextColors();
    void layoutPanel();
    // While shown, the panel moves with the keyboard (see layoutPanel).
    void followKeyboard();
    void dismiss(long buttonIndex);

    std::optional<std::string> title_;
    std::optional<std::string> message_;
    std::weak_ptr<UIAlertViewDelegate> delegate_;
    std::vector<std::string> buttonTitles_;
    long cancelIndex_ = -1;
    UIAlertViewStyle style_ = UIAlertViewStyle::Default;
    bool visible_ = false;

    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> messageLabel_;
    std::vector<std::shared_ptr<UITextField>> fields_;
    std::vector<std::shared_ptr<UIButton>> buttons_;
    std::vector<std::shared_ptr<UIView>> lines_;
    std::shared_ptr<UIView> overlay_;  // the dimmed layer over the window while shown
    std::vector<std::shared_ptr<void>> keyboardObservers_;
};
