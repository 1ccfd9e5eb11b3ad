/*
 * Implements a single-line editable text control. A tap ending inside an enabled field calls
 * becomeFirstResponder, which, after the delegate consents, sets editing_, shows the keyboard and
 * announces the start through a control event, the delegate and a notification;
 * resignFirstResponder undoes this. While editing, insertText and deleteBackward go through
 * changeText, which lets the delegate veto and then edits the text by UTF-16 range. The virtual
 * rect methods supply the geometry, with the placeholder and editing rects defaulting to the text
 * rect, and drawContents uses them to draw the border, the placeholder, the truncated text at
 * rest, or the text and caret while editing.
 */
#include "platform/uikit/UITextField.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/NSStringDrawing.h"
#include "platform/uikit/HeldSubview.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/TextCaret.h"
#include "platform/uikit/TextEditing.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The platform's placeholder grey.
const UIColor kPlaceholderColor{0, 0, 0.0980392, 0.22};
// Space between the border and the text for the drawn border styles.
constexpr CGFloat kBorderPadding = 7;

}  // namespace

UITextField::UITextField() : UITextField(CGRectZero) {}

UITextField::UITextField(CGRect frame) : UIControl(frame), StyledText(*this, UIFont::systemFontOfSize(17))
{
    setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
}

// Only a focused field touches the shared keyboard; no delegate call, control event or
// notification is sent.
UITextField::~UITextField()
{
    // A field that dies while focused takes the keyboard with it, quietly.
    if (isFirstResponder())
        platform::Keyboard::shared().reset();
}

void UITextField::setPlaceholder(std::optional<std::string> placeholder)
{
    placeholder_ = std::move(placeholder);
    // A plain placeholder drops any attributed one, so drawing falls back to the plain string.
    attributedPlaceholder_.reset();
    setNeedsDisplay();
}

void UITextField::setAttributedPlaceholder(std::optional<NSAttributedString> placeholder)
{
    // The plain copy keeps placeholder_ set whenever an attributed placeholder is set, which
    // drawContents, displayedText and sizeThatFits rely on.
    placeholder_ = placeholder ? std::optional<std::string>(placeholder->string()) : std::nullopt;
    attributedPlaceholder_ = std::move(placeholder);
    setNeedsDisplay();
}

void UITextField::setSecureTextEntry(bool on)
{
    secure_ = on;
    setNeedsDisplay();
}

void UITextField::setBorderStyle(UITextBorderStyle style)
{
    borderStyle_ = style;
    // Rounded-rect fields get a white fill only when no background colour exists; an explicit
    // colour is kept.
    if (style == UITextBorderStyle::RoundedRect && !backgroundColor())
        setBackgroundColor(UIColor::whiteColor());
    setNeedsLayout();
    setNeedsDisplay();
}

void UITextField::setLeftView(std::shared_ptr<UIView> view)
{
    platform::replaceHeldSubview(*this, leftView_, std::move(view));
    setNeedsLayout();
}

void UITextField::setLeftViewMode(UITextFieldViewMode mode)
{
    leftViewMode_ = mode;
    setNeedsLayout();
}

void UITextField::setRightView(std::shared_ptr<UIView> view)
{
    platform::replaceHeldSubview(*this, rightView_, std::move(view));
    setNeedsLayout();
}

void UITextField::setRightViewMode(UITextFieldViewMode mode)
{
    rightViewMode_ = mode;
    setNeedsLayout();
}

// ---- Focus ----

bool UITextField::becomeFirstResponder()
{
    // An already focused field answers true without asking the delegate or repeating any events.
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    // The delegate is held weakly; a delegate that no longer exists counts as consenting.
    auto delegate = delegate_.lock();
    if (delegate && !delegate->textFieldShouldBeginEditing(this))
        return false;
    {
        // The FocusMove object lives only for the base call and ends before the keyboard is shown;
        // if the base refuses, editing never starts.
        platform::Keyboard::FocusMove moving;
        if (!UIControl::becomeFirstResponder())
            return false;
    }
    // editing_ is set before layout and display so that the WhileEditing and UnlessEditing view
    // modes and the editing draw path take effect.
    editing_ = true;
    // Clearing writes text_ directly, so it skips the delegate's change check and sends no
    // editing-changed event or change notification.
    if (clearsOnBeginEditing_)
        text_.clear();
    setNeedsLayout();
    setNeedsDisplay();
    platform::Keyboard::shared().show();
    // Announcements go in a fixed order: control event, delegate, then notification.
    sendActionsForControlEvents(UIControlEventEditingDidBegin);
    if (delegate)
        delegate->textFieldDidBeginEditing(this);
    NSNotificationCenter::defaultCenter().postNotificationName(
        UITextFieldTextDidBeginEditingNotification, nullptr, nullptr, this);
    return true;
}

bool UITextField::resignFirstResponder()
{
    // An unfocused field resigns at once; a delegate refusal returns false and leaves editing on.
    if (!isFirstResponder())
        return true;
    auto delegate = delegate_.lock();
    if (delegate && !delegate->textFieldShouldEndEditing(this))
        return false;
    UIControl::resignFirstResponder();
    editing_ = false;
    setNeedsLayout();
    setNeedsDisplay();
    platform::Keyboard::shared().hide();
    sendActionsForControlEvents(UIControlEventEditingDidEnd);
    if (delegate)
        delegate->textFieldDidEndEditing(this);
    NSNotificationCenter::defaultCenter().postNotificationName(
        UITextFieldTextDidEndEditingNotification, nullptr, nullptr, this);
    return true;
}

void UITextField::touchesEnded(const std::vector<CGPoint>& points)
{
    // Only the first touch point counts; it is converted from window coordinates and tested before
    // the base class handles the end of the touch. A disabled field never takes focus.
    bool inside = !points.empty() && pointInside(convertPointFromView(points.front(), nullptr));
    UIControl::touchesEnded(points);
    if (inside && isEnabled())
        becomeFirstResponder();
}

// ---- Typing ----

bool UITextField::changeText(NSRange range, const std::string& replacement)
{
    auto delegate = delegate_.lock();
    // On a refusal the text stays unchanged, nothing is sent, and the caller gets false.
    if (delegate && !delegate->shouldChangeCharactersInRange(this, range, replacement))
        return false;
    // The range counts UTF-16 units, the same units the delegate is given.
    text_ = platform::replaceUtf16Range(text_, range, replacement);
    setNeedsDisplay();
    sendActionsForControlEvents(UIControlEventEditingChanged);
    NSNotificationCenter::defaultCenter().postNotificationName(
        UITextFieldTextDidChangeNotification, nullptr, nullptr, this);
    return true;
}

void UITextField::insertText(const std::string& text)
{
    // Input that arrives outside editing, and empty input, are dropped before the delegate is
    // asked.
    if (!editing_ || text.empty())
        return;
    // There is no cursor position: text is always appended at a zero-length range at the end, e.g.
    // {2, 0} for "ab".
    changeText(NSMakeRange(platform::gfx::utf16Length(text_), 0), text);
}

void UITextField::deleteBackward()
{
    // Deleting from an empty field does nothing; otherwise the range from
    // platform::lastCharacterRange is replaced by nothing, still subject to the delegate.
    if (!editing_ || text_.empty())
        return;
    changeText(platform::lastCharacterRange(text_), "");
}

void UITextField::pressReturn()
{
    auto delegate = delegate_.lock();
    if (delegate)
        delegate->textFieldShouldReturn(this);
    // The event is sent whether or not a delegate exists; focus is not changed here.
    sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
}

// ---- Geometry ----

bool UITextField::viewShows(const std::shared_ptr<UIView>& view, UITextFieldViewMode mode) const
{
    // A missing view never shows, whatever its mode; the final return covers values outside the
    // enumeration.
    if (!view)
        return false;
    switch (mode) {
    case UITextFieldViewMode::Never: return false;
    case UITextFieldViewMode::WhileEditing: return editing_;
    case UITextFieldViewMode::UnlessEditing: return !editing_;
    case UITextFieldViewMode::Always: return true;
    }
    return false;
}

bool UITextField::showsLeftView() const
{
    return viewShows(leftView_, leftViewMode_);
}

bool UITextField::showsRightView() const
{
    return viewShows(rightView_, rightViewMode_);
}

CGRect UITextField::borderRectForBounds(CGRect bounds) const
{
    return bounds;
}

CGRect UITextField::leftViewRectForBounds(CGRect bounds) const
{
    if (!leftView_)
        return CGRectZero;
    CGSize size = leftView_->frame().size;
    // Flush with the left edge and centred vertically at the view's own frame size: a 20-high view
    // in a 30-high field sits at y 5.
    return CGRectMake(bounds.minX(), bounds.minY() + (bounds.height() - size.height) / 2, size.width, size.height);
}

CGRect UITextField::rightViewRectForBounds(CGRect bounds) const
{
    if (!rightView_)
        return CGRectZero;
    CGSize size = rightView_->frame().size;
    // Flush with the right edge and centred vertically in the same way.
    return CGRectMake(
        bounds.maxX() - size.width, bounds.minY() + (bounds.height() - size.height) / 2, size.width, size.height);
}

CGRect UITextField::textRectForBounds(CGRect bounds) const
{
    CGRect rect = bounds;
    if (borderStyle_ != UITextBorderStyle::None)
        rect = CGRectInset(rect, kBorderPadding, 0);
    // A shown left view moves the text start to its right edge only when it reaches past the
    // padding. Example: 200-wide bounds with a border give x 7, width 186; a 20-wide left view at
    // x 0 moves this to x 20, width 173; a 24-wide right view starting at 176 trims the right end
    // from 193 to 176, leaving 156.
    if (showsLeftView()) {
        CGFloat edge = leftViewRectForBounds(bounds).maxX();
        if (edge > rect.minX()) {
            rect.size.width -= edge - rect.minX();
            rect.origin.x = edge;
        }
    }
    if (showsRightView()) {
        CGFloat edge = rightViewRectForBounds(bounds).minX();
        if (edge < rect.maxX())
            rect.size.width -= rect.maxX() - edge;
    }
    // Side views wider than the room would give a negative width, so the width is clamped to 0.
    rect.size.width = std::max<CGFloat>(0, rect.size.width);
    return rect;
}

CGRect UITextField::placeholderRectForBounds(CGRect bounds) const
{
    return textRectForBounds(bounds);
}

CGRect UITextField::editingRectForBounds(CGRect bounds) const
{
    return textRectForBounds(bounds);
}

void UITextField::layoutSubviews()
{
    UIControl::layoutSubviews();
    // The views are framed even while hidden, so they are already in place when their mode shows
    // them.
    if (leftView_) {
        leftView_->setHidden(!showsLeftView());
        leftView_->setFrame(leftViewRectForBounds(bounds()));
    }
    if (rightView_) {
        rightView_->setHidden(!showsRightView());
        rightView_->setFrame(rightViewRectForBounds(bounds()));
    }
}

CGSize UITextField::sizeThatFits(CGSize size) const
{
    // The size argument is ignored, and an empty field is measured by its placeholder. The height
    // is at least 1.2 times the point size, e.g. 20.4 rounded up to 21 for a 17-point font.
    CGSize text = sizeWithFont(text_.empty() ? placeholder_.value_or("") : text_, font_);
    return CGSizeMake(std::ceil(text.width), std::ceil(std::max(text.height, font_.pointSize * 1.2)));
}

// ---- What shows ----

std::string UITextField::shownText() const
{
    // Secure entry shows one bullet per UTF-16 unit, so "ab" gives two bullets, and a character
    // stored as a surrogate pair also gives two.
    if (!secure_)
        return text_;
    std::string dots;
    for (std::size_t i = 0, n = platform::gfx::utf16Length(text_); i < n; ++i)
        dots += "\u2022";
    return dots;
}

std::string UITextField::displayedText() const
{
    // An empty field with no placeholder yields an empty string.
    if (!text_.empty())
        return shownText();
    return placeholder_.value_or("");
}

// Nothing of a text shows past the sides of its rectangle.
void UITextField::drawClipped(DrawingContext& context, CGRect rect, const std::function<void()>& draw) const
{
    context.save();
    // The clip limits only the sides: vertically it spans the whole bounds, so glyphs taller than
    // the rect are not cut off.
    context.clipToRect(CGRectMake(rect.minX(), bounds().minY(), rect.width(), bounds().height()));
    draw();
    context.restore();
}

void UITextField::drawContents(DrawingContext& context)
{
    CGRect b = borderRectForBounds(bounds());
    switch (borderStyle_) {
    case UITextBorderStyle::None: break;
    case UITextBorderStyle::Line:
    // Line and Bezel draw the same square 1-point black frame; RoundedRect draws a half-point
    // frame with corner radius 5.
    case UITextBorderStyle::Bezel: context.drawBorder(b, 0, 1, UIColor::blackColor()); break;
    case UITextBorderStyle::RoundedRect: context.drawBorder(b, 5, 0.5, UIColor::white(0.8)); break;
    }
    platform::TextStyle style;
    style.font = font_;
    style.alignment = alignment_;
    style.numberOfLines = 1;
    style.lineBreakMode = NSLineBreakMode::ByClipping;
    // The placeholder is drawn whenever the text is empty, while editing as well; an attributed
    // placeholder takes precedence over the plain one.
    if (text_.empty() && placeholder_) {
        style.color = kPlaceholderColor;
        const CGRect rect = placeholderRectForBounds(bounds());
        drawClipped(context, rect, [&] {
            if (attributedPlaceholder_)
                context.drawText(*attributedPlaceholder_, rect, style);
            else
                context.drawText(*placeholder_, rect, style);
        });
    }
    style.color = textColor_;
    // At rest the text rect is used and drawing ends here, so no caret is drawn.
    if (!editing_) {
        // At rest a text too long for its place ends in an ellipsis.
        const CGRect rect = textRectForBounds(bounds());
        style.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
        drawClipped(context, rect, [&] { context.drawText(shownText(), rect, style); });
        return;
    }
    // While editing, the text is measured and placed by platform::placeEditedLine, which returns
    // both the text's x and the caret's x for the given alignment.
    const CGRect rect = editingRectForBounds(bounds());
    const std::string shown = shownText();
    const CGFloat width = shown.empty() ? 0 : sizeWithFont(shown, font_).width;
    const platform::EditedLine line = platform::placeEditedLine(rect, width, alignment_);
    // The placed x already accounts for alignment, so the text is drawn left-aligned in a rect
    // exactly its own width.
    style.alignment = NSTextAlignment::Left;
    drawClipped(context, rect,
        [&] { context.drawText(shown, CGRectMake(line.textX, rect.minY(), width, rect.height()), style); });
    // The caret shows only when platform::caretsShown() allows it, centred vertically on the
    // font's line height inside the editing rect.
    if (platform::caretsShown()) {
        const CGFloat height = font_.lineHeight();
        // On whole pixels, so that it stays sharp.
        const CGFloat x = std::round(line.caretX * context.scale()) / context.scale();
        const CGRect caret = CGRectMake(x, rect.minY() + (rect.height() - height) / 2, platform::caretWidth, height);
        // The tint colour, when set, colours the caret; otherwise a fixed colour is used.
        context.fillRoundedRect(caret, platform::caretWidth / 2, tintColor().value_or(UIColor::rgb255(0, 122, 255)));
    }
}
