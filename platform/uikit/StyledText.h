#pragma once
// The text state UILabel, UITextView and UITextField share, under UIKit's names: the
// characters (plain, or attributed where the view shows attributes) and the font, colour
// and alignment they are drawn in. Every change redraws the view; one that may change the
// text's size (characters, font) also calls textSizeDidChange, since a label then
// measures itself again and a text view lays out its content where a field only redraws.
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/NSStringDrawing.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"

#include <optional>
#include <string>

class UIView;

class StyledText {
public:
    virtual ~StyledText() = default;

    const std::string& text() const { return text_; }
    // Drops the attributed text. From code: posts nothing and asks no delegate.
    virtual void setText(const std::string& text);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment);

protected:
    // `view` is the view that derives from this part (the one to redraw).
    StyledText(UIView& view, const UIFont& font) : font_(font), view_(view) {}
    virtual void textSizeDidChange() {}

    // A view that shows attributes makes these public (`using`). Characters without their
    // own font or colour take the view's; setting it sets the text to its characters.
    const std::optional<NSAttributedString>& attributedText() const { return attributedText_; }
    virtual void setAttributedText(std::optional<NSAttributedString> text);

    // The font, colour and alignment as a drawing style; each view adds its lines and wrapping.
    platform::TextStyle styleOfText() const;

    std::string text_;
    std::optional<NSAttributedString> attributedText_;
    UIFont font_;
    UIColor textColor_ = UIColor::blackColor();
    NSTextAlignment alignment_ = NSTextAlignment::Natural;

private:
    void textDidChange(bool sizeMayChange);

    UIView& view_;
};
