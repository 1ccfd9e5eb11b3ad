/*
 * Measures text with word-wrapping attributes, fixing one side of the box and leaving the other
 * bounded by `kFreeExtent`.
 */
#include "src/ui/GetStringWidthAndHeight.h"

#include "platform/graphics/NSStringDrawing.h"

#include <cmath>

namespace {

// The limit given to the direction the caller leaves open.
constexpr CGFloat kFreeExtent = 999;

NSTextAttributes attributes(const std::optional<UIFont>& font)
{
    NSTextAttributes result;
    // With no font given, the 15-point system font is used.
    result.font = font.value_or(UIFont::systemFontOfSize(15));
    NSParagraphStyle paragraph;
    paragraph.lineBreakMode = NSLineBreakMode::ByWordWrapping;
    result.paragraphStyle = paragraph;
    return result;
}

CGSize measureInBox(const std::string& text, CGSize box, const std::optional<UIFont>& font)
{
    const CGRect rect = boundingRectWithSize(text, box, NSStringDrawingUsesLineFragmentOrigin, attributes(font));
    // Rounded up so a view sized to the result does not clip a fractional measure: 17.3 becomes
    // 18.
    return CGSizeMake(std::ceil(rect.size.width), std::ceil(rect.size.height));
}

}  // namespace

CGSize GetStringWidthAndHeight::getStringHeight(const std::string& text, int width, const std::optional<UIFont>& font)
{
    return measureInBox(text, CGSizeMake(width, kFreeExtent), font);
}

CGSize GetStringWidthAndHeight::getStringWidth(const std::string& text, int height, const std::optional<UIFont>& font)
{
    return measureInBox(text, CGSizeMake(kFreeExtent, height), font);
}

CGSize GetStringWidthAndHeight::getStringSize(const std::string& text, const std::optional<UIFont>& font)
{
    // Neither a box nor rounding: the size of the text on one line, which can be fractional.
    return sizeWithAttributes(text, attributes(font));
}
