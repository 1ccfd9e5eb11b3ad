/*
 * Builds an alert panel from two labels, the fields its style asks for, and one button plus one
 * hairline per title, stacked top to bottom with the buttons last. Showing puts the panel inside a
 * dimmed overlay in the key window, adds it to a global list that owns it, and follows keyboard
 * notifications. A button tap or a field's return key goes through pressButtonAtIndex, which tells
 * the delegate and then dismisses. Dismissal undoes what show did and tells the delegate before
 * and after. buttons_[i] and lines_[i] belong to buttonTitles_[i] and share its index.
 */
#include "platform/uikit/UIAlertView.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace {

// Panel width in points; two buttons side by side take 135 each.
constexpr CGFloat kPanelWidth = 270;
constexpr CGFloat kPadding = 16;
constexpr CGFloat kButtonHeight = 44;
constexpr CGFloat kFieldHeight = 30;
constexpr CGFloat kFieldInset = 5;
constexpr CGFloat kFieldBorder = 0.5;
// Above the keyboard the panel keeps this much of the screen's top free (the status bar).
constexpr CGFloat kTopMargin = 20;
const UIColor kButtonColor = UIColor::rgb255(0, 122, 255);
const UIColor kLineColor = UIColor::rgb255(200, 199, 204);

// Each entry is a strong reference, so a shown alert lives at least until dismiss erases it.
std::vector<std::shared_ptr<UIAlertView>>& shownList()
{
    // Never destroyed: alerts still shown at exit must not outlive the view machinery.
    static auto* list = new std::vector<std::shared_ptr<UIAlertView>>;
    return *list;
}

// The dimmed layer under a shown alert: it covers the window and keeps every touch from
// the screen below.
class AlertOverlay : public UIView {
    MORAVI_CREATE(AlertOverlay)
    void touchesBegan(const std::vector<CGPoint>&) override {}
    void touchesMoved(const std::vector<CGPoint>&) override {}
    void touchesEnded(const std::vector<CGPoint>&) override {}
    void touchesCancelled(const std::vector<CGPoint>&) override {}

protected:
    explicit AlertOverlay(CGRect frame) : UIView(frame)
    {
        // Forty-percent black dims the window, and the flexible mask keeps the overlay covering
        // the window as it resizes.
        setBackgroundColor(UIColor::blackColor().withAlpha(0.4));
        setAutoresizingMask(UIViewAutoresizing::FlexibleWidth | UIViewAutoresizing::FlexibleHeight);
    }
};

// The alert's text field: a hairline border of the alert's own grey, its text a few
// points in from it.
class AlertTextField : public UITextField {
    MORAVI_CREATE(AlertTextField)
    CGRect textRectForBounds(CGRect bounds) const override
    {
        return UITextField::textRectForBounds(CGRectInset(bounds, kFieldInset, 0));
    }

protected:
    AlertTextField()
    {
        layer().borderWidth = kFieldBorder;
        layer().borderColor = kLineColor;
    }
};

std::shared_ptr<UILabel> alertLabel(const UIFont& font)
{
    auto label = UILabel::create();
    label->setFont(font);
    label->setTextAlignment(NSTextAlignment::Center);
    // Zero lines lets the label wrap to as many lines as its text needs, which layoutPanel then
    // measures.
    label->setNumberOfLines(0);
    return label;
}

bool isDark(const std::optional<UIColor>& color)
{
    // No colour, or one less than half opaque, counts as light, so the texts stay black.
    if (!color || color->alpha < 0.5)
        return false;
    // These are luma weights: pure blue gives 0.114 and reads as dark, while mid grey gives
    // exactly 0.5 and reads as light, because the test is strict.
    return 0.299 * color->red + 0.587 * color->green + 0.114 * color->blue < 0.5;
}

}  // namespace

UIAlertView::UIAlertView() : UIAlertView(std::nullopt, std::nullopt, {}, std::nullopt, {}) {}

// Starts at the panel width with zero height; layoutPanel sets the height.
UIAlertView::UIAlertView(std::optional<std::string> title, std::optional<std::string> message,
    std::weak_ptr<UIAlertViewDelegate> delegate, std::optional<std::string> cancelButtonTitle,
    std::vector<std::string> otherButtonTitles)
    : UIView(CGRectMake(0, 0, kPanelWidth, 0)),
      title_(std::move(title)),
      message_(std::move(message)),
      delegate_(std::move(delegate))
{
    // UIView's setter is called directly because the override goes on to updateTextColors, and the
    // labels do not exist until initialize.
    UIView::setBackgroundColor(UIColor::white(0.97));
    layer().cornerRadius = 13;
    setClipsToBounds(true);
    // The cancel title is pushed first, so it takes index 0 and the others follow from 1.
    if (cancelButtonTitle) {
        buttonTitles_.push_back(*cancelButtonTitle);
        cancelIndex_ = 0;
    }
    for (auto& other : otherButtonTitles)
        buttonTitles_.push_back(other);
}

// setTitle, setMessage and updateTextColors dereference the labels created here, so they need this
// to have run first.
void UIAlertView::initialize()
{
    UIView::initialize();
    titleLabel_ = alertLabel(UIFont::boldSystemFontOfSize(17));
    messageLabel_ = alertLabel(UIFont::systemFontOfSize(13));
    titleLabel_->setText(title_.value_or(""));
    messageLabel_->setText(message_.value_or(""));
    addSubview(titleLabel_);
    addSubview(messageLabel_);
    rebuildButtons();
    // The constructor's grey 0.97 is light, so the texts start black.
    updateTextColors();
}

UIAlertView::~UIAlertView() = default;

// ---- Content ----

void UIAlertView::setTitle(std::optional<std::string> title)
{
    title_ = std::move(title);
    titleLabel_->setText(title_.value_or(""));
    setNeedsLayout();
}

void UIAlertView::setMessage(std::optional<std::string> message)
{
    message_ = std::move(message);
    messageLabel_->setText(message_.value_or(""));
    setNeedsLayout();
}

// The cancel index stays where it was; every button is rebuilt so that tags and fonts stay in step
// with the titles.
long UIAlertView::addButtonWithTitle(const std::string& title)
{
    buttonTitles_.push_back(title);
    rebuildButtons();
    return long(buttonTitles_.size()) - 1;
}

std::optional<std::string> UIAlertView::buttonTitleAtIndex(long index) const
{
    if (index < 0 || index >= numberOfButtons())
        return std::nullopt;
    return buttonTitles_[index];
}

void UIAlertView::setCancelButtonIndex(long index)
{
    // Any index out of range, -1 included, clears the cancel button. The rebuild moves the bold
    // font to the new cancel button.
    cancelIndex_ = index >= 0 && index < numberOfButtons() ? index : -1;
    rebuildButtons();
}

long UIAlertView::firstOtherButtonIndex() const
{
    // With a cancel button at 0 and others after it this returns 1; with only a cancel button it
    // returns -1.
    for (long i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_)
            return i;
    return -1;
}

void UIAlertView::setAlertViewStyle(UIAlertViewStyle style)
{
    style_ = style;
    rebuildFields();
}

UITextField* UIAlertView::textFieldAtIndex(long index) const
{
    if (index < 0 || index >= long(fields_.size()))
        return nullptr;
    return fields_[index].get();
}

void UIAlertView::setBackgroundColor(std::optional<UIColor> color)
{
    UIView::setBackgroundColor(color);
    updateTextColors();
}

void UIAlertView::updateTextColors()
{
    UIColor text = isDark(backgroundColor()) ? UIColor::whiteColor() : UIColor::blackColor();
    titleLabel_->setTextColor(text);
    messageLabel_->setTextColor(text);
}

void UIAlertView::rebuildButtons()
{
    for (auto& button : buttons_)
        button->removeFromSuperview();
    for (auto& line : lines_)
        line->removeFromSuperview();
    buttons_.clear();
    lines_.clear();
    for (long i = 0; i < numberOfButtons(); ++i) {
        auto button = UIButton::create();
        button->setTitle(buttonTitles_[i], UIControlStateNormal);
        button->setTitleColor(kButtonColor, UIControlStateNormal);
        button->titleLabel()->setFont(
            i == cancelIndex_ ? UIFont::boldSystemFontOfSize(17) : UIFont::systemFontOfSize(17));
        // The tag carries the button's index to the target, which reads it back through
        // sender->tag().
        button->setTag(i);
        button->addTarget(
            [](UIControl* sender) {
                // The alert is the button's superview for as long as both live.
                if (auto* alert = dynamic_cast<UIAlertView*>(sender->superview()))
                    alert->pressButtonAtIndex(sender->tag());
            },
            UIControlEventTouchUpInside);
        addSubview(button);
        buttons_.push_back(button);
        auto line = UIView::create();
        line->setBackgroundColor(kLineColor);
        addSubview(line);
        lines_.push_back(line);
    }
    // Buttons get their frames only when layoutPanel runs.
    setNeedsLayout();
}

void UIAlertView::rebuildFields()
{
    for (auto& field : fields_)
        field->removeFromSuperview();
    fields_.clear();
    // Default gets no field, login-and-password gets two, and the secure and plain styles get one
    // each.
    int count = style_ == UIAlertViewStyle::Default ? 0 : style_ == UIAlertViewStyle::LoginAndPasswordInput ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<UITextField> field = AlertTextField::create();
        field->setFont(UIFont::systemFontOfSize(13));
        field->setBackgroundColor(UIColor::whiteColor());
        // In the login style only the second field, the password, hides its text.
        bool secure = style_ == UIAlertViewStyle::SecureTextInput || (count == 2 && i == 1);
        field->setSecureTextEntry(secure);
        if (count == 2)
            field->setPlaceholder(i == 0 ? "Login" : "Password");
        // The return key goes on to the next field, and from the last one answers as the
        // first button that is not the cancel button.
        field->addTarget(
            [](UIControl* sender) {
                if (auto* alert = dynamic_cast<UIAlertView*>(sender->superview()))
                    alert->returnPressedIn(static_cast<UITextField*>(sender));
            },
            UIControlEventEditingDidEndOnExit);
        addSubview(field);
        fields_.push_back(field);
    }
    setNeedsLayout();
}

// ---- Layout ----

void UIAlertView::layoutPanel()
{
    // 270 less 16 on each side leaves 238 for labels and fields.
    CGFloat inner = kPanelWidth - 2 * kPadding;
    CGFloat y = kPadding + 4;
    for (auto* label : {titleLabel_.get(), messageLabel_.get()}) {
        bool has = !label->text().empty();
        label->setHidden(!has);
        if (!has)
            continue;
        // The label is measured at the inner width with a near-unbounded height, then rounded up
        // to whole points.
        CGFloat h = std::ceil(label->sizeThatFits(CGSizeMake(inner, 1e6)).height);
        label->setFrame(CGRectMake(kPadding, y, inner, h));
        y += h + 4;
    }
    for (auto& field : fields_) {
        y += 8;
        field->setFrame(CGRectMake(kPadding, y, inner, kFieldHeight));
        y += kFieldHeight;
    }
    y += kPadding;
    // Two buttons side by side (cancel first); otherwise one under the other, cancel last.
    std::vector<long> order;
    for (long i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_)
            order.push_back(i);
    if (cancelIndex_ >= 0)
        order.insert(numberOfButtons() == 2 ? order.begin() : order.end(), cancelIndex_);
    bool sideBySide = numberOfButtons() == 2;
    for (std::size_t n = 0; n < order.size(); ++n) {
        long i = order[n];
        // Side by side, n is 0 or 1, which gives x = 0 and 135.
        CGRect frame = sideBySide ? CGRectMake(n * kPanelWidth / 2, y, kPanelWidth / 2, kButtonHeight)
                                  : CGRectMake(0, y + n * kButtonHeight, kPanelWidth, kButtonHeight);
        buttons_[i]->setFrame(frame);
        // A hairline above each button, and between the two side by side.
        lines_[i]->setFrame(sideBySide && n == 1 ? CGRectMake(frame.minX(), frame.minY(), 0.5, kButtonHeight)
                                                 : CGRectMake(frame.minX(), frame.minY(), frame.width(), 0.5));
    }
    if (sideBySide && order.size() == 2) {
        // The second hairline sits between the buttons; the first spans the whole row.
        lines_[order[0]]->setFrame(CGRectMake(0, y, kPanelWidth, 0.5));
    }
    // For example, a title 21 high, a message 16 high and two buttons give 20 + 25 + 20 + 16 + 44
    // = 125.
    y += sideBySide ? kButtonHeight : kButtonHeight * CGFloat(order.size());
    CGRect frame = this->frame();
    // Without a superview the panel keeps its current centre, which show's fallback frame puts at
    // the device's middle.
    CGFloat centerX = frame.midX(), top = frame.midY() - y / 2;
    if (superview()) {
        CGRect area = superview()->bounds();
        centerX = area.midX();
        top = area.midY() - y / 2;
        // While the keyboard shows, the panel sits in the middle of what is left above it,
        // so that its fields and buttons stay in reach.
        if (const platform::Keyboard& keyboard = platform::Keyboard::shared(); keyboard.isShown()) {
            // A null view means the keyboard frame is taken in window coordinates and converted
            // into the superview's.
            const CGFloat keyboardTop = superview()->convertRectFromView(keyboard.shownFrame(), nullptr).minY();
            const CGFloat above = std::min(area.maxY(), keyboardTop);
            // For example, with area 0..568, keyboard top 352 and a panel 200 high, top = (352 -
            // 200) / 2 = 76. The floor at 20 stops a tall panel from rising under the status bar.
            top = std::max(area.minY() + kTopMargin, (area.minY() + above - y) / 2);
        }
    }
    setFrame(CGRectMake(centerX - kPanelWidth / 2, top, kPanelWidth, y));
}

void UIAlertView::layoutSubviews()
{
    UIView::layoutSubviews();
    // This runs on every layout pass, so title, message, field and button changes all resize and
    // recentre the panel.
    layoutPanel();
}

// ---- Showing ----

std::vector<std::shared_ptr<UIAlertView>> UIAlertView::shownAlerts()
{
    // Returned by value, so a caller can dismiss alerts while walking the copy.
    return shownList();
}

std::shared_ptr<UIAlertView> UIAlertView::topAlert()
{
    auto& list = shownList();
    return list.empty() ? nullptr : list.back();
}

void UIAlertView::show()
{
    // A second show while visible does nothing, so the list never holds the alert twice.
    if (visible_)
        return;
    auto self = std::static_pointer_cast<UIAlertView>(weak_from_this().lock());
    if (!self)
        return;  // an alert must be owned by a shared_ptr to stay alive while shown
    if (auto delegate = delegate_.lock())
        delegate->willPresentAlertView(this);
    visible_ = true;
    shownList().push_back(self);
    // Observers are added before the first field takes focus, so a keyboard brought up by that
    // focus moves the panel.
    followKeyboard();
    if (UIWindow* window = UIWindow::keyWindow()) {
        // Added last, the overlay lies over the window's other subviews, and the panel lies inside
        // it.
        overlay_ = AlertOverlay::create(window->bounds());
        overlay_->addSubview(self);
        window->addSubview(overlay_);
    } else {
        const DeviceProfile& device = DeviceProfile::current();
        // Zero height centred on the device, so layoutPanel's no-superview branch centres the
        // panel on the screen's middle.
        setFrame(CGRectMake((device.widthPoints - kPanelWidth) / 2, device.heightPoints / 2, kPanelWidth, 0));
    }
    // Laid out at once, so the panel has its frame before didPresentAlertView.
    layoutPanel();
    if (!fields_.empty())
        fields_.front()->becomeFirstResponder();
    if (auto delegate = delegate_.lock())
        delegate->didPresentAlertView(this);
}

void UIAlertView::followKeyboard()
{
    // The keyboard reads as shown (or hidden) before it posts either notification.
    auto moved = [weak = weakSelfAs<UIAlertView>()](const NSNotification&) {
        if (auto alert = weak.lock())
            UIView::animateWithDuration(platform::Keyboard::animationDuration, [&] { alert->layoutPanel(); });
    };
    auto& centre = NSNotificationCenter::defaultCenter();
    // These tokens are held until dismiss clears this vector.
    keyboardObservers_ = {centre.addObserverForName(UIKeyboardWillShowNotification, moved),
        centre.addObserverForName(UIKeyboardWillHideNotification, moved)};
}

void UIAlertView::returnPressedIn(UITextField* field)
{
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) { return f.get() == field; });
    // A field that does not belong to this alert is ignored.
    if (it == fields_.end())
        return;
    if (std::next(it) != fields_.end()) {
        (*std::next(it))->becomeFirstResponder();
        return;
    }
    const long answer = firstOtherButtonIndex();
    // With no other button, the cancel button answers. With neither, -1 is passed and
    // pressButtonAtIndex ignores it.
    pressButtonAtIndex(answer >= 0 ? answer : cancelIndex_);
}

void UIAlertView::pressButtonAtIndex(long buttonIndex)
{
    if (!visible_ || buttonIndex < 0 || buttonIndex >= numberOfButtons())
        return;
    // keep holds the alert alive through the delegate call and dismiss's erase from the shown
    // list.
    auto keep = weak_from_this().lock();
    if (auto delegate = delegate_.lock())
        delegate->clickedButtonAtIndex(this, buttonIndex);
    dismiss(buttonIndex);
}

bool UIAlertView::pressButtonWithTitle(const std::string& title)
{
    auto it = std::find(buttonTitles_.begin(), buttonTitles_.end(), title);
    // When titles repeat, the first matching button is pressed.
    if (!visible_ || it == buttonTitles_.end())
        return false;
    pressButtonAtIndex(long(it - buttonTitles_.begin()));
    return true;
}

void UIAlertView::dismissWithClickedButtonIndex(long buttonIndex, bool)
{
    // The animated flag is ignored, and the dismissal happens at once.
    dismiss(buttonIndex);
}

void UIAlertView::dismiss(long buttonIndex)
{
    if (!visible_)
        return;
    // keep holds the alert alive past the erase below, and it is also the pointer the erase
    // matches.
    auto keep = weak_from_this().lock();
    if (auto delegate = delegate_.lock())
        delegate->willDismissWithButtonIndex(this, buttonIndex);
    visible_ = false;
    for (auto& field : fields_)
        if (field->isFirstResponder())
            field->resignFirstResponder();
    keyboardObservers_.clear();
    removeFromSuperview();
    if (overlay_) {
        overlay_->removeFromSuperview();
        overlay_.reset();
    }
    auto& list = shownList();
    // Dropping the list's reference can leave keep as the last owner until this call returns.
    list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    if (auto delegate = delegate_.lock())
        delegate->didDismissWithButtonIndex(this, buttonIndex);
}
