/*
 * Keeps a placeholder label inside a text view. setUp runs on creation and on awakening from a
 * nib: it resets the placeholder and colour and subscribes to text changes, whose handler shows or
 * hides the label by its tag. The label is made lazily in drawRect and sized to its text at every
 * drawing. setPlaceholder drops it, so the next drawing rebuilds it with the current font and
 * colour.
 */
#include "src/ui/PlaceholderTextView.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "src/core/WyConfig.h"

#include <limits>

PlaceholderTextView::PlaceholderTextView(CGRect frame) : UITextView(frame) {}

void PlaceholderTextView::initialize()
{
    UITextView::initialize();
    setUp();
}

PlaceholderTextView::~PlaceholderTextView() = default;  // the observation token goes with it

void PlaceholderTextView::awakeFromNib()
{
    // Assigning a new observation token drops the one stored at creation.
    setUp();
}

void PlaceholderTextView::setUp()
{
    setPlaceholder(std::string());
    placeholderColor_ = UIColor::lightGrayColor();
    // The token lives as long as this view, so no notification reaches a dead view.
    observation_ = NSNotificationCenter::defaultCenter().addObserverForName(
        UITextViewTextDidChangeNotification, [this](const NSNotification& n) { textChanged(n); });
}

void PlaceholderTextView::setPlaceholder(const std::string& placeholder)
{
    // placeholderSet_ lets the first call store the empty text even though it equals the default.
    if (placeholderSet_ && placeholder == placeholder_)
        return;
    placeholderSet_ = true;
    placeholder_ = placeholder;
    if (placeHolderLabel_)
        placeHolderLabel_->removeFromSuperview();
    placeHolderLabel_.reset();
    labelRight_ = 0;
    setNeedsDisplay();
}

void PlaceholderTextView::setPlaceholderAlpha(double alpha)
{
    if (auto* label = viewWithTag(placeholderTag))
        label->setAlpha(alpha);
}

void PlaceholderTextView::textChanged(const NSNotification&)
{
    if (placeholder_.empty())
        return;
    setPlaceholderAlpha(text().empty() ? 1 : 0);
}

void PlaceholderTextView::drawRect(CGRect rect)
{
    if (!placeholder_.empty()) {
        const CGFloat width = bounds().size.width - 8;
        if (!placeHolderLabel_) {
            auto label = UILabel::create(CGRectMake(4, 8, width, 0));
            label->setNumberOfLines(0);
            label->setFont(font());
            label->setBackgroundColor(UIColor::clearColor());
            label->setTextColor(placeholderColor_);
            label->setAlpha(0);
            label->setTag(placeholderTag);
            // Right-aligned for every bundle path other than zh-Hans, including none.
            if (WyConfig::currentConfig().bunderPath() != std::optional<std::string>("zh-Hans"))
                label->setTextAlignment(NSTextAlignment::Right);
            addSubview(label);
            sendSubviewToBack(label.get());
            placeHolderLabel_ = label;
            labelRight_ = width;
        }
        placeHolderLabel_->setText(placeholder_);
        // Pinned: top 8, left 4, right edge at the view's width less 8 when the label was
        // made; as high as its text.
        // (A label given through the setter keeps its own width.)
        const CGFloat labelWidth = labelRight_ > 4 ? labelRight_ - 4 : placeHolderLabel_->frame().size.width;
        const CGSize fitted =
            placeHolderLabel_->sizeThatFits(CGSizeMake(labelWidth, std::numeric_limits<CGFloat>::max()));
        placeHolderLabel_->setFrame(CGRectMake(4, 8, labelWidth, fitted.height));
    }
    // Also shown here because a drawing can come without any text-change notification, for
    // instance just after the label is made with alpha 0.
    if (text().empty() && !placeholder_.empty())
        setPlaceholderAlpha(1);
    UITextView::drawRect(rect);
}
