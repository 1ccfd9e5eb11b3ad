#pragma once
// UITextView: scrollable, wrapping text (plain or attributed) drawn from the top inside
// its text container inset; editable by default. Typing posts
// UITextViewTextDidChangeNotification.
#include "platform/uikit/StyledText.h"
#include "platform/uikit/UIScrollView.h"

#include <memory>
#include <optional>
#include <string>

class UITextView;

inline constexpr const char* UITextViewTextDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
inline constexpr const char* UITextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";
inline constexpr const char* UITextViewTextDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";

class UITextViewDelegate : public UIScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(UITextView* textView) { return true; }
    virtual void textViewDidBeginEditing(UITextView* textView) {}
    virtual bool textViewShouldEndEditing(UITextView* textView) { return true; }
    virtual void textViewDidEndEditing(UITextView* textView) {}
    // textView:shouldChangeTextInRange:replacementText: (UTF-16 range).
    virtual bool shouldChangeTextInRange(UITextView* textView, NSRange range, const std::string& text) { return true; }
    virtual void textViewDidChange(UITextView* textView) {}
};

// text, font, textColor, textAlignment and their setters come from StyledText.
class UITextView : public UIScrollView, public StyledText {
    MORAVI_CREATE(UITextView)
    ~UITextView() override;

    using StyledText::attributedText;
    using StyledText::setAttributedText;
    bool isEditable() const { return editable_; }
    void setEditable(bool on);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool on) { selectable_ = on; }
    UIEdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(UIEdgeInsets inset);
    // Space at each side of a line inside the container (the platform's 5 points).
    static constexpr CGFloat lineFragmentPadding = 5;

    std::weak_ptr<UITextViewDelegate> textViewDelegate() const { return textDelegate_; }
    void setTextViewDelegate(std::weak_ptr<UITextViewDelegate> delegate);

    bool isEditing() const { return editing_; }
    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // Typing while editing; the delegate may refuse.
    void insertText(const std::string& text);
    void deleteBackward();

    // The rectangle the text is drawn in (content coordinates).
    CGRect textRect() const;
    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    std::string displayedText() const override { return text_; }
    void drawContents(DrawingContext& context) override;
    void touchesEnded(const std::vector<CGPoint>& points) override;

protected:
    UITextView();
    explicit UITextView(CGRect frame);

    void textSizeDidChange() override;

private:
    platform::TextStyle textStyle() const;
    NSAttributedString content() const;
    void contentChanged();
    void changeText(NSRange range, const std::string& replacement);

    bool editable_ = true;
    bool selectable_ = true;
    UIEdgeInsets inset_{8, 0, 8, 0};
    std::weak_ptr<UITextViewDelegate> textDelegate_;
    bool editing_ = false;
};
