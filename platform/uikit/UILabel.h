#pragma once
// UILabel: a text (plain or attributed) drawn with a font, colour, alignment and a
// number of lines, vertically centred in its bounds.
#include "platform/uikit/StyledText.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>
#include <string>

// text, font, textColor, textAlignment and their setters come from StyledText.
class UILabel : public UIView, public StyledText {
    MORAVI_CREATE(UILabel)
    // None: the plain text is shown.
    using StyledText::attributedText;
    using StyledText::setAttributedText;

    std::optional<UIColor> highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<UIColor> color) { highlightedTextColor_ = color; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on);
    // 0: as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(NSLineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool on) { adjustsFontSize_ = on; }
    CGFloat preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(CGFloat width);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);

    // The text's size within `size` (its width limits wrapping when lines may wrap).
    CGSize sizeThatFits(CGSize size) const override;
    // The text's size on one line, or wrapped at preferredMaxLayoutWidth when lines may
    // wrap and a width is set.
    CGSize intrinsicContentSize() const override;
    // Where the text goes in `bounds` for `lines` lines: the text's size, vertically
    // centred, full width.
    virtual CGRect textRectForBounds(CGRect bounds, int lines) const;
    virtual void drawTextInRect(CGRect rect);

    std::string displayedText() const override { return text_; }
    void drawContents(DrawingContext& context) override;

protected:
    UILabel();
    explicit UILabel(CGRect frame);

    void textSizeDidChange() override;

private:
    platform::TextStyle textStyle() const;
    void contentChanged();

    std::optional<UIColor> highlightedTextColor_;
    bool highlighted_ = false;
    int numberOfLines_ = 1;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::ByTruncatingTail;
    bool adjustsFontSize_ = false;
    CGFloat preferredMaxLayoutWidth_ = 0;
    bool enabled_ = true;
    DrawingContext* drawingInto_ = nullptr;  // set while drawContents runs drawTextInRect
};
