#pragma once
// Measuring texts the way the platform's NSString / NSAttributedString drawing additions
// do: sizes in points, fractional (callers round up when they need whole points).
#include "platform/foundation/Geometry.h"
#include "platform/graphics/NSAttributedString.h"

#include <string>

enum NSStringDrawingOptions : unsigned {
    NSStringDrawingTruncatesLastVisibleLine = 1 << 5,
    NSStringDrawingUsesLineFragmentOrigin = 1 << 0,
    NSStringDrawingUsesFontLeading = 1 << 1,
    NSStringDrawingUsesDeviceMetrics = 1 << 3,
};
inline NSStringDrawingOptions operator|(NSStringDrawingOptions a, NSStringDrawingOptions b)
{
    return NSStringDrawingOptions(unsigned(a) | unsigned(b));
}

// The font texts take when no font attribute says otherwise (the platform's 12 points
// for NSString drawing).
UIFont NSStringDefaultFont();

// boundingRectWithSize:options:attributes:context: — with the line-fragment-origin option
// the text wraps within size.width (word wrap, words longer than a line broken) and the
// height counts the lines that fit in size.height (at least one); without it the text is
// measured as one line. The origin is (0, 0). Empty text gives a zero rectangle.
CGRect boundingRectWithSize(
    const std::string& text, CGSize size, NSStringDrawingOptions options, const NSTextAttributes& attributes);
CGRect boundingRectWithSize(const NSAttributedString& text, CGSize size, NSStringDrawingOptions options);

// sizeWithAttributes: / sizeWithFont: / NSAttributedString size: one line, no box.
CGSize sizeWithAttributes(const std::string& text, const NSTextAttributes& attributes);
CGSize sizeWithFont(const std::string& text, const UIFont& font);
CGSize sizeOfAttributedString(const NSAttributedString& text);

namespace platform {

// How a label-like view lays out its text: the defaults for characters without their own
// attributes, alignment, line limit (0 = unlimited) and line-break mode.
struct TextStyle {
    UIFont font = UIFont::systemFontOfSize(17);
    UIColor color = UIColor::blackColor();
    NSTextAlignment alignment = NSTextAlignment::Natural;
    int numberOfLines = 1;
    NSLineBreakMode lineBreakMode = NSLineBreakMode::ByTruncatingTail;
};

// The size a label needs for `text` (sizeThatFits): one line at its natural width when
// numberOfLines is 1, else wrapped at box.width with at most numberOfLines lines (0 = any;
// box.height does not cut lines); fractional.
CGSize textSizeThatFits(const NSAttributedString& text, const TextStyle& style, CGSize box);

}  // namespace platform
