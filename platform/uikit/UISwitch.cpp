/*
 * Clamps the switch to fixedSize whatever frame it is given, and redraws it whenever the state or
 * a tint changes. A touch that ends inside while the switch is enabled flips the state and then
 * sends value-changed. Drawing fills the track in the on tint (or a default) when on, outlines it
 * when off, then places a round thumb 2 points inside the left or right end.
 */
#include "platform/uikit/UISwitch.h"

#include "platform/graphics/DrawingContext.h"

UISwitch::UISwitch() : UISwitch(CGRectZero) {}

UISwitch::UISwitch(CGRect frame) : UIControl(CGRect{frame.origin, fixedSize}) {}

void UISwitch::setFrame(CGRect frame)
{
    UIControl::setFrame(CGRect{frame.origin, fixedSize});
}

void UISwitch::setOn(bool on, bool)
{
    on_ = on;
    setNeedsDisplay();
}

void UISwitch::setOnTintColor(std::optional<UIColor> color)
{
    onTintColor_ = color;
    setNeedsDisplay();
}

void UISwitch::setThumbTintColor(std::optional<UIColor> color)
{
    thumbTintColor_ = color;
    setNeedsDisplay();
}

void UISwitch::touchesEnded(const std::vector<CGPoint>& points)
{
    // Only the first point counts, and an empty list counts as outside; the point is converted
    // from a null source view into this view's coordinates.
    bool inside = !points.empty() && pointInside(convertPointFromView(points.front(), nullptr));
    bool enabled = isEnabled();
    if (inside && enabled) {
        // The state flips before the event is sent, so targets read the new value.
        setOn(!on_);
        sendActionsForControlEvents(UIControlEventValueChanged);
    }
    UIControl::touchesEnded(points);
}

void UISwitch::drawContents(DrawingContext& context)
{
    CGRect track = bounds();
    CGFloat radius = track.height() / 2;
    if (on_)
        context.fillRoundedRect(track, radius, onTintColor_.value_or(UIColor::rgb255(76, 217, 100)));
    else
        context.drawBorder(track, radius, 1.5, UIColor::white(0.9));
    // Example: at the fixed 31-point height the knob is 27 points, with a 2-point margin above and
    // below; when on, its x is maxX - 29.
    CGFloat knob = track.height() - 4;
    CGRect thumb = CGRectMake(on_ ? track.maxX() - knob - 2 : track.minX() + 2, track.minY() + 2, knob, knob);
    context.fillRoundedRect(thumb, knob / 2, thumbTintColor_.value_or(UIColor::whiteColor()));
    context.strokeRoundedRect(thumb, knob / 2, UIColor::white(0.85), 0.5);
}
