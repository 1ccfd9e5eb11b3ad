/*
 * Shows a plain or attributed string in a view, measuring and drawing it with a style built from
 * the inherited text style plus the label's colour, line count and line-break mode. Setters that
 * can change the text's size call contentChanged, which drops the cached intrinsic size and
 * redraws. Setters that only change colour just redraw. Each size query goes through measure,
 * which rounds up to device pixels. Drawing happens only inside drawContents, which parks the
 * context in drawingInto_ while drawTextInRect runs.
 */
#include "platform/uikit/UILabel.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/graphics/DrawingContext.h"

#include <cmath>
#include <limits>

namespace {

// Text sizes are rounded up to whole pixels, as the platform's labels report them.
CGFloat ceilToPixel(CGFloat v)
{
    // Scale multiplies into device pixels before rounding up. For example, with scale 2, 10.3
    // becomes ceil(20.6) = 21, which is 10.5 points. The 1e-6 keeps a value sitting a hair above a
    // pixel boundary from growing a whole pixel.
    double scale = DeviceProfile::current().scale;
    return std::ceil(v * scale - 1e-6) / scale;
}

// Stands for "no limit" on a measuring axis.
constexpr CGFloat kUnbounded = std::numeric_limits<CGFloat>::max();

}  // namespace

UILabel::UILabel() : UILabel(CGRectZero) {}

// The label starts with the 17-point system font.
UILabel::UILabel(CGRect frame) : UIView(frame), StyledText(*this, UIFont::systemFontOfSize(17))
{
    setUserInteractionEnabled(false);
    setBackgroundColor(std::nullopt);
}

void UILabel::textSizeDidChange()
{
    invalidateIntrinsicContentSize();
}

void UILabel::setHighlighted(bool on)
{
    highlighted_ = on;
    setNeedsDisplay();
}

void UILabel::setNumberOfLines(int lines)
{
    // A negative count is stored as 0, which means as many lines as needed.
    numberOfLines_ = lines < 0 ? 0 : lines;
    contentChanged();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode)
{
    lineBreakMode_ = mode;
    contentChanged();
}

void UILabel::setPreferredMaxLayoutWidth(CGFloat width)
{
    preferredMaxLayoutWidth_ = width;
    contentChanged();
}

void UILabel::setEnabled(bool on)
{
    enabled_ = on;
    setNeedsDisplay();
}

void UILabel::contentChanged()
{
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

platform::TextStyle UILabel::textStyle() const
{
    platform::TextStyle style = styleOfText();
    // A highlighted label uses the highlighted colour only when one is set; otherwise it falls
    // through to the enabled check. A disabled label halves the text colour's alpha, so 1 becomes
    // 0.5.
    style.color = highlighted_ && highlightedTextColor_ ? *highlightedTextColor_
        : enabled_                                      ? textColor_
                                                        : textColor_.withAlpha(textColor_.alpha * 0.5);
    style.numberOfLines = numberOfLines_;
    style.lineBreakMode = lineBreakMode_;
    return style;
}

namespace {

CGSize measure(const UILabel& label, const platform::TextStyle& style, CGSize box)
{
    // Empty plain text measures as zero size without calling the text layout.
    if (label.text().empty())
        return CGSizeZero;
    CGSize size = label.attributedText() ? platform::textSizeThatFits(*label.attributedText(), style, box)
                                         : platform::textSizeThatFits(NSAttributedString(label.text()), style, box);
    return CGSizeMake(ceilToPixel(size.width), ceilToPixel(size.height));
}

}  // namespace

CGSize UILabel::sizeThatFits(CGSize size) const
{
    // A zero or negative side means no limit, so (0, 0) measures the text unconstrained.
    CGSize box{size.width > 0 ? size.width : kUnbounded, size.height > 0 ? size.height : kUnbounded};
    return measure(*this, textStyle(), box);
}

CGSize UILabel::intrinsicContentSize() const
{
    // The label wraps at preferredMaxLayoutWidth only when it may use more than one line and the
    // width is positive. For example, 0 lines and 200 gives a box 200 wide; 1 line always measures
    // unbounded.
    CGFloat width = numberOfLines_ != 1 && preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : kUnbounded;
    return measure(*this, textStyle(), CGSizeMake(width, kUnbounded));
}

CGRect UILabel::textRectForBounds(CGRect bounds, int lines) const
{
    platform::TextStyle style = textStyle();
    // The `lines` argument replaces the label's own count for this measurement only. The result
    // starts at the bounds' origin and is cut down to the bounds' size.
    style.numberOfLines = lines;
    CGSize size = measure(*this, style, bounds.size);
    size.width = std::min(size.width, bounds.width());
    size.height = std::min(size.height, bounds.height());
    return CGRect{bounds.origin, size};
}

void UILabel::drawTextInRect(CGRect rect)
{
    // Outside drawContents there is no context, so a direct call draws nothing.
    if (!drawingInto_ || text_.empty())
        return;
    platform::TextStyle style = textStyle();
    if (attributedText_)
        drawingInto_->drawText(*attributedText_, rect, style);
    else
        drawingInto_->drawText(text_, rect, style);
}

void UILabel::drawContents(DrawingContext& context)
{
    drawingInto_ = &context;
    drawTextInRect(bounds());
    // Clearing the pointer keeps later calls from reaching a context that is no longer being drawn
    // into.
    drawingInto_ = nullptr;
}
