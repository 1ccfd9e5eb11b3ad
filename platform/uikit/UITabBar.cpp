/*
 * Builds one TabBarButton per item, lays the buttons out in equal-width columns under a half-point
 * top line, and keeps each button's selected look in step with selected_ and the tint. Items
 * report changes through setOnChange, and buttons report taps through itemTapped to onSelect. Both
 * links reach this bar through a raw pointer, so setItems and the destructor cut them with
 * forgetBar and setOnChange(nullptr) before any button or item can outlive the bar.
 */
#include "platform/uikit/UITabBar.h"

#include "platform/uikit/TabBarButton.h"

namespace {
const UIColor translucentBarColor = UIColor::rgb255(248, 248, 248, 0.94);
const UIColor opaqueBarColor = UIColor::rgb255(248, 248, 248);
const UIColor lineColor = UIColor::rgb255(178, 178, 178);
}  // namespace

UITabBar::UITabBar() = default;

void UITabBar::initialize()
{
    UIView::initialize();
    topLine_ = UIView::create();
    topLine_->setBackgroundColor(lineColor);
    topLine_->setUserInteractionEnabled(false);
    addSubview(topLine_);
    updateBackground();
}

void UITabBar::setItems(const std::vector<std::shared_ptr<UITabBarItem>>& items)
{
    // Old buttons are detached from the bar before removal, so none can call into it afterwards.
    for (auto& button : buttons_) {
        button->forgetBar();
        button->removeFromSuperview();
    }
    buttons_.clear();
    for (auto& item : items_)
        item->setOnChange(nullptr);
    items_ = items;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto button = platform::TabBarButton::create(this, i, items_[i]);
        buttons_.push_back(button);
        addSubview(button);
        items_[i]->setOnChange([this] { refresh(); });
    }
    // A selection past the end falls back to the first item, or to -1 when there are no items; a
    // negative index is left as it is.
    if (selected_ >= long(items_.size()))
        selected_ = items_.empty() ? -1 : 0;
    refresh();
    setNeedsLayout();
}

void UITabBar::setSelectedIndex(long index)
{
    selected_ = index;
    refresh();
}

void UITabBar::setTintColor(std::optional<UIColor> color)
{
    tint_ = color;
    UIView::setTintColor(color);
    refresh();
}

void UITabBar::setTranslucent(bool on)
{
    translucent_ = on;
    updateBackground();
    if (superview())
        superview()->setNeedsLayout();
}

void UITabBar::setBarTintColor(std::optional<UIColor> color)
{
    barTint_ = color;
    updateBackground();
}

void UITabBar::updateBackground()
{
    // The bar tint wins; without one, translucency picks the bar colour.
    setBackgroundColor(barTint_ ? *barTint_ : translucent_ ? translucentBarColor : opaqueBarColor);
}

UIView* UITabBar::itemView(std::size_t index) const
{
    return index < buttons_.size() ? buttons_[index].get() : nullptr;
}

void UITabBar::itemTapped(std::size_t index)
{
    if (onSelect_)
        onSelect_(index);
}

void UITabBar::refresh()
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setItemSelected(long(i) == selected_, tint_);
    setNeedsDisplay();
}

void UITabBar::layoutSubviews()
{
    UIView::layoutSubviews();
    CGRect b = bounds();
    topLine_->setFrame(CGRectMake(0, 0, b.width(), 0.5));
    if (buttons_.empty())
        return;
    // Example: a 320-point bar with four buttons gives each button 80 points, and button 2 starts
    // at x 160.
    CGFloat width = b.width() / buttons_.size();
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setFrame(CGRectMake(i * width, 0, width, b.height()));
}

UITabBar::~UITabBar()
{
    for (auto& button : buttons_)
        button->forgetBar();
    for (auto& item : items_)
        item->setOnChange(nullptr);
}
