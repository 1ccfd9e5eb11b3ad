/*
 * Measures texts through TextLayout. boundingRectWithSize turns the drawing options into a layout
 * request and the size helpers are one-line measurements without a box, all reaching the same
 * layout with the 12-point default font and natural alignment. textSizeThatFits sizes a label from
 * its own TextStyle.
 */
#include "platform/graphics/NSStringDrawing.h"

#include "platform/graphics/TextLayout.h"

namespace {

// How NSString drawing lays out a text with no box of a label around it.
platform::TextStyle measuringStyle(const NSAttributedString& text, bool multiLine)
{
    platform::TextStyle style;
    style.font = NSStringDefaultFont();
    style.alignment = NSTextAlignment::Natural;
    style.numberOfLines = multiLine ? 0 : 1;
    // The paragraph style at the first character sets the line-break mode for the whole text.
    const auto paragraph = text.attributesAtIndex(0).paragraphStyle;
    style.lineBreakMode = paragraph ? paragraph->lineBreakMode : NSLineBreakMode::ByWordWrapping;
    return style;
}

}  // namespace

UIFont NSStringDefaultFont()
{
    return UIFont::systemFontOfSize(12);
}

CGRect boundingRectWithSize(const NSAttributedString& text, CGSize size, NSStringDrawingOptions options)
{
    const bool multiLine = (options & NSStringDrawingUsesLineFragmentOrigin) != 0;
    platform::gfx::LayoutRequest request;
    request.numberOfLines = multiLine ? 0 : 1;
    // Without the line-fragment-origin option `size` is ignored and the text is one line.
    if (multiLine) {
        request.width = size.width;
        request.height = size.height;
    }
    const platform::gfx::TextLayout layout(text, measuringStyle(text, multiLine), request);
    return {{0, 0}, layout.size()};
}

CGRect boundingRectWithSize(
    const std::string& text, CGSize size, NSStringDrawingOptions options, const NSTextAttributes& attributes)
{
    return boundingRectWithSize(NSAttributedString(text, attributes), size, options);
}

CGSize sizeOfAttributedString(const NSAttributedString& text)
{
    // Options of 0 mean one line, so the zero size limits nothing.
    return boundingRectWithSize(text, {0, 0}, NSStringDrawingOptions(0)).size;
}

CGSize sizeWithAttributes(const std::string& text, const NSTextAttributes& attributes)
{
    return sizeOfAttributedString(NSAttributedString(text, attributes));
}

CGSize sizeWithFont(const std::string& text, const UIFont& font)
{
    NSTextAttributes attributes;
    attributes.font = font;
    return sizeWithAttributes(text, attributes);
}

namespace platform {

CGSize textSizeThatFits(const NSAttributedString& text, const TextStyle& style, CGSize box)
{
    gfx::LayoutRequest request;
    request.numberOfLines = style.numberOfLines;
    // One line is measured at its natural width; box.height is never passed, so it cuts no lines.
    if (style.numberOfLines != 1)
        request.width = box.width;
    return gfx::TextLayout(text, style, request).size();
}

}  // namespace platform
