#pragma once
// PlaceholderTextView: a multi-line text view that shows a grey placeholder while its
// text is empty. The placeholder label (tag 999) is made in the drawing pass and follows
// the text on every text-change notification and every drawing.
#include "platform/graphics/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextView.h"

#include <memory>
#include <string>

struct NSNotification;

class PlaceholderTextView : public UITextView {
    MORAVI_CREATE(PlaceholderTextView)
    static constexpr long placeholderTag = 999;

    ~PlaceholderTextView() override;
    // As creation: empty placeholder, light grey, observing text changes.
    void awakeFromNib();

    const std::string& placeholder() const { return placeholder_; }
    // A different text drops the label (the next drawing makes a new one) and asks for a
    // redraw; the same text again changes nothing.
    void setPlaceholder(const std::string& placeholder);
    const UIColor& placeholderColor() const { return placeholderColor_; }
    // Does not touch a label already made.
    void setPlaceholderColor(const UIColor& color) { placeholderColor_ = color; }
    const std::shared_ptr<UILabel>& placeHolderLabel() const { return placeHolderLabel_; }
    void setPlaceHolderLabel(std::shared_ptr<UILabel> label)
    {
        placeHolderLabel_ = std::move(label);
        labelRight_ = 0;
    }

    // Shows the placeholder when the text is empty, hides it otherwise.
    void textChanged(const NSNotification& notification);
    void drawRect(CGRect rect) override;

protected:
    explicit PlaceholderTextView(CGRect frame = CGRectZero);
    void initialize() override;

private:
    void setUp();
    void setPlaceholderAlpha(double alpha);

    std::string placeholder_;
    bool placeholderSet_ = false;
    UIColor placeholderColor_ = UIColor::lightGrayColor();
    std::shared_ptr<UILabel> placeHolderLabel_;
    CGFloat labelRight_ = 0;  // where the label's right edge is pinned
    std::shared_ptr<void> observation_;
};
