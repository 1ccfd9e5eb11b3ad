/*
 * Implements a scroll view that wraps plain or attributed text to the width left after the
 * container inset and the line padding, and turns touches and keyboard input into edits. Layout
 * measures the text through textRect and sets the content size from it, and drawing uses the same
 * rectangle. Editing starts in becomeFirstResponder, which shows the shared keyboard and sets
 * editing_. While editing_ is set, insertText appends and deleteBackward drops the last character,
 * both through changeText. changeText asks the delegate first, then replaces the text, requests
 * layout and display, and tells the delegate and the notification center.
 */
#include "platform/uikit/UITextView.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/NSStringDrawing.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/TextEditing.h"

#include <cmath>
#include <limits>

UITextView::UITextView() : UITextView(CGRectZero) {}

// StyledText gets this view and a 12-point system font as its starting font.
UITextView::UITextView(CGRect frame) : UIScrollView(frame), StyledText(*this, UIFont::systemFontOfSize(12))
{
    setBackgroundColor(UIColor::whiteColor());
}

UITextView::~UITextView()
{
    // Only a focused text view resets the shared keyboard, so destroying an unfocused one leaves
    // the keyboard as it is.
    if (isFirstResponder())
        platform::Keyboard::shared().reset();
}

void UITextView::textSizeDidChange()
{
    // A new font or text changes the measured height, so layout runs again and textRect measures
    // afresh.
    setNeedsLayout();
}

void UITextView::setEditable(bool on)
{
    editable_ = on;
    // Turning editing off while focused goes through resignFirstResponder, so the keyboard is
    // hidden and the end-editing callbacks run.
    if (!on && isFirstResponder())
        resignFirstResponder();
}

void UITextView::setTextContainerInset(UIEdgeInsets inset)
{
    inset_ = inset;
    // The inset moves the text and changes the content height, so both layout and display are
    // requested.
    contentChanged();
}

void UITextView::setTextViewDelegate(std::weak_ptr<UITextViewDelegate> delegate)
{
    textDelegate_ = delegate;
    // The same object is also given to the scroll view as its UIScrollViewDelegate, so it receives
    // both scroll and text callbacks.
    setDelegate(std::move(delegate));
}

void UITextView::contentChanged()
{
    setNeedsLayout();
    setNeedsDisplay();
}

platform::TextStyle UITextView::textStyle() const
{
    platform::TextStyle style = styleOfText();
    // Zero lines lifts any line limit from the inherited style, so the text wraps by word into as
    // many lines as it needs.
    style.numberOfLines = 0;
    style.lineBreakMode = NSLineBreakMode::ByWordWrapping;
    return style;
}

NSAttributedString UITextView::content() const
{
    // Attributed text wins when set; otherwise the plain text is wrapped in an attributed string
    // for measuring.
    return attributedText_ ? *attributedText_ : NSAttributedString(text_);
}

CGRect UITextView::textRect() const
{
    // With bounds 320 wide, the default zero side insets and 5 points of padding on each side, the
    // text is 310 wide; a too-narrow view gives 0, not a negative width.
    CGFloat width = std::max<CGFloat>(0, bounds().width() - inset_.left - inset_.right - 2 * lineFragmentPadding);
    CGSize size = text_.empty()
        ? CGSizeZero
        : platform::textSizeThatFits(content(), textStyle(), CGSizeMake(width, std::numeric_limits<CGFloat>::max()));
    // The height is rounded up to whole points: a top inset of 8 and a measured 41.3 give a
    // rectangle at y 8 that is 42 high.
    return CGRectMake(inset_.left + lineFragmentPadding, inset_.top, width, std::ceil(size.height));
}

CGSize UITextView::sizeThatFits(CGSize size) const
{
    // A proposed width of zero or less means the current bounds width.
    CGFloat width = size.width > 0 ? size.width : bounds().width();
    CGFloat inner = std::max<CGFloat>(0, width - inset_.left - inset_.right - 2 * lineFragmentPadding);
    CGSize text = text_.empty()
        ? CGSizeMake(0, font_.pointSize * 1.2)
        : platform::textSizeThatFits(content(), textStyle(), CGSizeMake(inner, std::numeric_limits<CGFloat>::max()));
    return CGSizeMake(width, std::ceil(text.height) + inset_.top + inset_.bottom);
}

void UITextView::layoutSubviews()
{
    CGRect text = textRect();
    // The content height is the text's bottom plus the bottom inset (8 + 42 + 8 = 58). The content
    // width equals the bounds, so the view only scrolls vertically.
    setContentSize(CGSizeMake(bounds().width(), text.maxY() + inset_.bottom));
    UIScrollView::layoutSubviews();
}

void UITextView::drawContents(DrawingContext& context)
{
    // Empty text draws nothing, which matches the zero height that textRect gives it.
    if (text_.empty())
        return;
    CGRect rect = textRect();
    if (attributedText_)
        context.drawText(*attributedText_, rect, textStyle(), true);
    else
        context.drawText(text_, rect, textStyle(), true);
}

// ---- Editing ----

bool UITextView::becomeFirstResponder()
{
    // A view that is already focused answers true without asking the delegate or posting again.
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    // The delegate is weakly held; when it is gone, nothing is asked and nothing is told.
    auto delegate = textDelegate_.lock();
    if (delegate && !delegate->textViewShouldBeginEditing(this))
        return false;
    {
        // The FocusMove object lives only around the base call, so editing_ and the keyboard are
        // set after it has been destroyed.
        platform::Keyboard::FocusMove moving;
        if (!UIScrollView::becomeFirstResponder())
            return false;
    }
    // editing_ is set only after the base accepted the focus; insertText and deleteBackward do
    // nothing without it.
    editing_ = true;
    platform::Keyboard::shared().show();
    if (delegate)
        delegate->textViewDidBeginEditing(this);
    NSNotificationCenter::defaultCenter().postNotificationName(
        UITextViewTextDidBeginEditingNotification, nullptr, nullptr, this);
    return true;
}

bool UITextView::resignFirstResponder()
{
    // An unfocused view answers true and sends no callbacks.
    if (!isFirstResponder())
        return true;
    auto delegate = textDelegate_.lock();
    // A delegate that refuses keeps the view focused and editing, and the caller gets false.
    if (delegate && !delegate->textViewShouldEndEditing(this))
        return false;
    // The base call's result is not checked; editing ends and the keyboard hides anyway.
    UIScrollView::resignFirstResponder();
    editing_ = false;
    platform::Keyboard::shared().hide();
    if (delegate)
        delegate->textViewDidEndEditing(this);
    NSNotificationCenter::defaultCenter().postNotificationName(
        UITextViewTextDidEndEditingNotification, nullptr, nullptr, this);
    return true;
}

void UITextView::changeText(NSRange range, const std::string& replacement)
{
    auto delegate = textDelegate_.lock();
    if (delegate && !delegate->shouldChangeTextInRange(this, range, replacement))
        return;
    // The range counts UTF-16 units, as the delegate saw it, while text_ is stored as a
    // std::string.
    std::string next = platform::replaceUtf16Range(text_, range, replacement);
    if (attributedText_) {
        // Typed characters take the attributes of the text's start, as a plain edit would.
        NSTextAttributes attributes =
            attributedText_->length() ? attributedText_->attributesAtIndex(0) : NSTextAttributes{};
        attributedText_ = NSAttributedString(next, attributes);
    }
    // text_ takes the new string after the attributed copy, so both hold the same characters
    // before layout and the callbacks run.
    text_ = std::move(next);
    contentChanged();
    if (delegate)
        delegate->textViewDidChange(this);
    NSNotificationCenter::defaultCenter().postNotificationName(
        UITextViewTextDidChangeNotification, nullptr, nullptr, this);
}

void UITextView::insertText(const std::string& text)
{
    // Typing an empty string sends no delegate call and posts no notification.
    if (!editing_ || text.empty())
        return;
    // Insertion always goes at the end: for text of 5 UTF-16 units, the range is {5, 0}.
    changeText(NSMakeRange(platform::gfx::utf16Length(text_), 0), text);
}

void UITextView::deleteBackward()
{
    if (!editing_ || text_.empty())
        return;
    // The range of the last character comes from the platform helper; the early return above keeps
    // it from ever seeing empty text.
    changeText(platform::lastCharacterRange(text_), "");
}

void UITextView::touchesEnded(const std::vector<CGPoint>& points)
{
    // The first touch point is converted from window coordinates. An editable view takes the focus
    // when the touch lands inside it; otherwise the touch goes to the scroll view's handling.
    if (editable_ && !points.empty() && pointInside(convertPointFromView(points.front(), nullptr)))
        becomeFirstResponder();
    else
        UIScrollView::touchesEnded(points);
}
