#pragma once
// UITextField: one line of editable text with a placeholder, an optional left view, a
// border style, secure entry (shown as dots) and a delegate. Tapping it makes it the
// first responder, which brings up the keyboard; insertText/deleteBackward type.
#include "platform/uikit/StyledText.h"
#include "platform/uikit/UIControl.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UITextField;

inline constexpr const char* UITextFieldTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
inline constexpr const char* UITextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
inline constexpr const char* UITextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

enum class UITextBorderStyle { None, Line, Bezel, RoundedRect };
enum class UITextFieldViewMode { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };
enum class UIKeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad
};
enum class UIReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };

class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(UITextField* field) { return true; }
    virtual void textFieldDidBeginEditing(UITextField* field) {}
    virtual bool textFieldShouldEndEditing(UITextField* field) { return true; }
    virtual void textFieldDidEndEditing(UITextField* field) {}
    // textField:shouldChangeCharactersInRange:replacementString: (UTF-16 range).
    virtual bool shouldChangeCharactersInRange(UITextField* field, NSRange range, const std::string& replacement)
    {
        return true;
    }
    virtual bool textFieldShouldClear(UITextField* field) { return true; }
    virtual bool textFieldShouldReturn(UITextField* field) { return true; }
};

// text, font, textColor, textAlignment and their setters come from StyledText; a field
// shows no attributed text.
class UITextField : public UIControl, public StyledText {
    MORAVI_CREATE(UITextField)
    ~UITextField() override;

    const std::optional<std::string>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::optional<std::string> placeholder);
    // The placeholder with its own attributes (its colour): setting it sets the plain
    // placeholder to its characters.
    const std::optional<NSAttributedString>& attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(std::optional<NSAttributedString> placeholder);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool on);
    UIKeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(UIKeyboardType type) { keyboardType_ = type; }
    UIReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType type) { returnKeyType_ = type; }
    UITextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(UITextBorderStyle style);
    UITextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(UITextFieldViewMode mode) { clearButtonMode_ = mode; }
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool on) { clearsOnBeginEditing_ = on; }

    // The left view (added as a subview, placed by leftViewRectForBounds) and when it shows.
    const std::shared_ptr<UIView>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<UIView> view);
    UITextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(UITextFieldViewMode mode);
    const std::shared_ptr<UIView>& rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<UIView> view);
    UITextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(UITextFieldViewMode mode);

    std::weak_ptr<UITextFieldDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UITextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isEditing() const { return editing_; }
    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // Typing (while editing): the delegate may refuse; an accepted change sends
    // editing-changed and posts UITextFieldTextDidChangeNotification.
    void insertText(const std::string& text);
    void deleteBackward();
    // The return key: asks textFieldShouldReturn and sends did-end-on-exit.
    void pressReturn();

    // Where things go, overridable as on the platform.
    virtual CGRect borderRectForBounds(CGRect bounds) const;
    virtual CGRect textRectForBounds(CGRect bounds) const;
    virtual CGRect placeholderRectForBounds(CGRect bounds) const;
    virtual CGRect editingRectForBounds(CGRect bounds) const;
    virtual CGRect leftViewRectForBounds(CGRect bounds) const;
    virtual CGRect rightViewRectForBounds(CGRect bounds) const;
    // Whether the left/right view shows now by its mode and the editing state.
    bool showsLeftView() const;
    bool showsRightView() const;

    void layoutSubviews() override;
    CGSize sizeThatFits(CGSize size) const override;
    // The text as shown (dots for secure entry), else the placeholder.
    std::string displayedText() const override;
    void drawContents(DrawingContext& context) override;
    void touchesEnded(const std::vector<CGPoint>& points) override;

protected:
    UITextField();
    explicit UITextField(CGRect frame);

private:
    bool changeText(NSRange range, const std::string& replacement);
    std::string shownText() const;
    bool viewShows(const std::shared_ptr<UIView>& view, UITextFieldViewMode mode) const;
    void drawClipped(DrawingContext& context, CGRect rect, const std::function<void()>& draw) const;

    std::optional<std::string> placeholder_;
    std::optional<NSAttributedString> attributedPlaceholder_;
    bool secure_ = false;
    UIKeyboardType keyboardType_ = UIKeyboardType::Default;
    UIReturnKeyType returnKeyType_ = UIReturnKeyType::Default;
    UITextBorderStyle borderStyle_ = UITextBorderStyle::None;
    UITextFieldViewMode clearButtonMode_ = UITextFieldViewMode::Never;
    bool clearsOnBeginEditing_ = false;
    std::shared_ptr<UIView> leftView_;
    UITextFieldViewMode leftViewMode_ = UITextFieldViewMode::Never;
    std::shared_ptr<UIView> rightView_;
    UITextFieldViewMode rightViewMode_ = UITextFieldViewMode::Never;
    std::weak_ptr<UITextFieldDelegate> delegate_;
    bool editing_ = false;
};
