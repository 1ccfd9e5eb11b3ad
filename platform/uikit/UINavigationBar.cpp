/*
 * Builds a bar with a light grey default background and a bold, centred 17-point title label
 * created in initialize; titles go straight to that label.
 */
#include "platform/uikit/UINavigationBar.h"

#include <algorithm>

namespace {
const UIColor defaultBarColor = UIColor::rgb255(247, 247, 247);
}

UINavigationBar::UINavigationBar()
{
    setBackgroundColor(defaultBarColor);
}

void UINavigationBar::initialize()
{
    UIView::initialize();
    titleLabel_ = UILabel::create();
    titleLabel_->setFont(UIFont::boldSystemFontOfSize(17));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    addSubview(titleLabel_);
}

void UINavigationBar::setBarTintColor(std::optional<UIColor> color)
{
    barTintColor_ = color;
    setBackgroundColor(color ? color : std::optional<UIColor>(defaultBarColor));
}

void UINavigationBar::setTitle(const std::string& title)
{
    titleLabel_->setText(title);
}

void UINavigationBar::layoutSubviews()
{
    UIView::layoutSubviews();
    CGRect b = bounds();
    // The title sits below a 20-point top strip with 60-point side margins. A 320-wide bar gives a
    // label 200 wide at x 60; a bar under 120 wide gives width 0.
    titleLabel_->setFrame(CGRectMake(60, 20, std::max(0.0, b.width() - 120), b.height() - 20));
}
