/*
 * Works out where a label's or text field's text lands in its view and whether the view cuts it,
 * using the same size functions that drawing uses. fitText dispatches on the view's type. Labels
 * are measured per line setting and reported cut for width, line count or height. Fields are
 * reported cut only for an overlong placeholder. Any other view showing text simply gets its
 * bounds. Amounts in messages are rounded to whole points.
 */
#include "platform/host/TextFit.h"

#include "platform/graphics/NSStringDrawing.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

// Stands for an unbounded width or height when measuring.
constexpr CGFloat kNoLimit = std::numeric_limits<CGFloat>::max();
// Less than this is not seen: rounding to pixels.
constexpr CGFloat kAcrossSlack = 0.5;
// A text a little taller than its view is drawn whole over its edges (a view does not clip
// unless told to, which the holder check sees): the leading and the room a font keeps above
// and below its glyphs are not ink. Past this share of the font's size, glyphs are.
constexpr CGFloat kUpDownShareOfFont = 0.3;

std::string points(CGFloat value)
{
    // Rounds to the nearest point: 120.4 gives "120" and 120.5 gives "121".
    return std::to_string(long(std::lround(value)));
}

// Where a text `width` wide starts within `room`: with room 100 and width 60 that is 20 when
// centred, 40 when right-aligned and 0 for any other alignment.
CGFloat alignedX(NSTextAlignment alignment, CGFloat room, CGFloat width)
{
    if (alignment == NSTextAlignment::Center)
        return (room - width) / 2;
    if (alignment == NSTextAlignment::Right)
        return room - width;
    return 0;
}

CGSize labelTextSize(const UILabel& label, int lines, CGFloat width)
{
    TextStyle style;
    style.font = label.font();
    style.alignment = label.textAlignment();
    style.numberOfLines = lines;
    style.lineBreakMode = label.lineBreakMode();
    const CGSize box{width, kNoLimit};
    // Plain text is wrapped in an attributed string so both kinds are measured by one function.
    return label.attributedText() ? textSizeThatFits(*label.attributedText(), style, box)
                                  : textSizeThatFits(NSAttributedString(label.text()), style, box);
}

FittedText fitLabel(const UILabel& label)
{
    const CGRect bounds = label.bounds();
    const int lines = label.numberOfLines();
    FittedText fitted;
    CGSize shown;
    if (lines == 1) {
        // One line is measured with no width limit, so its whole width is known even when it
        // overflows; the drawn width is then clamped to the bounds.
        shown = labelTextSize(label, 1, kNoLimit);
        if (shown.width > bounds.width() + kAcrossSlack)
            fitted.cut =
                "its text needs " + points(shown.width) + " points across, its view has " + points(bounds.width());
        shown.width = std::min(shown.width, bounds.width());
    } else {
        // Compares the height at unlimited lines (0) with the height at the label's own count,
        // both at the view's width. If the unlimited text is taller, lines were dropped; a label
        // already at 0 lines gets equal heights and is never cut here.
        const CGSize whole = labelTextSize(label, 0, bounds.width());
        shown = labelTextSize(label, lines, bounds.width());
        if (whole.height > shown.height + kAcrossSlack)
            fitted.cut = "its text needs more than its " + std::to_string(lines) + " lines";
    }
    // Height is checked only when nothing else was cut. The allowance is the greater of 1 point
    // and 30% of the font size, so a 17-point font may run 5.1 points past the bounds.
    if (!fitted.cut &&
        shown.height > bounds.height() + std::max<CGFloat>(1, label.font().pointSize * kUpDownShareOfFont))
        fitted.cut =
            "its text needs " + points(shown.height) + " points up and down, its view has " + points(bounds.height());
    // Centred vertically and placed horizontally by alignment; a text taller than the view gets a
    // negative offset and reaches past the bounds.
    fitted.drawn = {{bounds.minX() + alignedX(label.textAlignment(), bounds.width(), shown.width),
                        bounds.minY() + (bounds.height() - shown.height) / 2},
        shown};
    return fitted;
}

FittedText fitField(const UITextField& field)
{
    // Empty typed text means the field shows its placeholder, which is measured within the
    // placeholder's rect instead of the text rect.
    const bool placeholder = field.text().empty();
    const std::string text = field.displayedText();
    const CGRect room =
        placeholder ? field.placeholderRectForBounds(field.bounds()) : field.textRectForBounds(field.bounds());
    const CGSize size = placeholder && field.attributedPlaceholder()
        ? sizeOfAttributedString(*field.attributedPlaceholder())
        : sizeWithFont(text, field.font());
    FittedText fitted;
    // Only a placeholder can be reported cut; typed text scrolls within the field, so its width is
    // only clamped.
    if (placeholder && size.width > room.width() + kAcrossSlack)
        fitted.cut =
            "its placeholder needs " + points(size.width) + " points across, its field has " + points(room.width());
    const CGFloat width = std::min(size.width, room.width());
    fitted.drawn = {{room.minX() + alignedX(field.textAlignment(), room.width(), width),
                        room.minY() + (room.height() - size.height) / 2},
        {width, size.height}};
    return fitted;
}

}  // namespace

std::optional<FittedText> fitText(const UIView& view)
{
    // Labels are checked first; a label with empty text gives none whatever else it displays.
    if (auto* label = dynamic_cast<const UILabel*>(&view))
        return label->text().empty() ? std::nullopt : std::optional(fitLabel(*label));
    // Buttons give none, since their title is measured through their title label.
    if (dynamic_cast<const UIButton*>(&view) || view.displayedText().empty())
        return std::nullopt;
    if (auto* field = dynamic_cast<const UITextField*>(&view))
        return fitField(*field);
    // Any other view showing text gets its whole bounds and is never cut.
    return FittedText{view.bounds(), std::nullopt};
}

}  // namespace platform
