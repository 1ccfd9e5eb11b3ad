/*
 * Holds a view's characters, optional attributed text, font, colour and alignment. Every setter
 * passes through textDidChange, which always redraws the view and calls textSizeDidChange only for
 * changes to the characters or the font. styleOfText packs the three drawing values.
 */
#include "platform/uikit/StyledText.h"

#include "platform/uikit/UIView.h"

void StyledText::setText(const std::string& text)
{
    // The same string is still applied if attributed text is set, so the attributes are dropped.
    if (text == text_ && !attributedText_)
        return;
    text_ = text;
    attributedText_.reset();
    textDidChange(true);
}

void StyledText::setAttributedText(std::optional<NSAttributedString> text)
{
    // The plain text mirrors the attributed characters; null clears it.
    text_ = text ? text->string() : std::string();
    attributedText_ = std::move(text);
    textDidChange(true);
}

void StyledText::setFont(const UIFont& font)
{
    font_ = font;
    textDidChange(true);
}

void StyledText::setTextColor(const UIColor& color)
{
    textColor_ = color;
    textDidChange(false);
}

void StyledText::setTextAlignment(NSTextAlignment alignment)
{
    alignment_ = alignment;
    textDidChange(false);
}

platform::TextStyle StyledText::styleOfText() const
{
    platform::TextStyle style;
    style.font = font_;
    style.color = textColor_;
    style.alignment = alignment_;
    return style;
}

void StyledText::textDidChange(bool sizeMayChange)
{
    if (sizeMayChange)
        textSizeDidChange();
    view_.setNeedsDisplay();
}
