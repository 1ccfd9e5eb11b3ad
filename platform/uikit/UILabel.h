#pragma once
// UILabel: a text (plain or attributed) drawn with a font, colour, alignment and a
// number of lines, vertically centred in its bounds.
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/NSStringDrawing.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>
#include <string>

class UILabel : public UIView {
    MORAVI_CREATE(UILabel)
    // Setting the text drops the attributed text; setting the attributed text sets the
    // text to its characters.
    const std::string& text() const { return text_; }
    virtual void setText(const std::string& text);
    // None: the plain text is shown.
    const std::optional<NSAttributedString>& attributedText() const { return attributedText_; }
    virtual void setAttributedText(std::optional<NSAttributedString> text);

    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    std::optional<UIColor> highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<UIColor> color) { highlightedTextColor_ = color; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on);
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment);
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

private:
    platform::TextStyle textStyle() const;
    void contentChanged();

    std::string text_;
    std::optional<NSAttributedString> attributedText_;
    UIFont font_ = UIFont::systemFontOfSize(17);
    UIColor textColor_ = UIColor::blackColor();
    std::optional<UIColor> highlightedTextColor_;
    bool highlighted_ = false;
    NSTextAlignment alignment_ = NSTextAlignment::Natural;
    int numberOfLines_ = 1;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::ByTruncatingTail;
    bool adjustsFontSize_ = false;
    CGFloat preferredMaxLayoutWidth_ = 0;
    bool enabled_ = true;
    DrawingContext* drawingInto_ = nullptr;  // set while drawContents runs drawTextInRect
};
