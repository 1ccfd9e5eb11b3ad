#include "src/catalogue/product/SurveyPanel.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "src/catalogue/product/GiftPanel.h"
#include "src/catalogue/product/SurveyOptions.h"
#include "src/ui/ScreenFactors.h"
#include "src/ui/ScreenMetrics.h"

#include <algorithm>

namespace SurveyPanel {
namespace {

constexpr CGFloat kUncoveredBottom = 44;
constexpr CGFloat kRowStep = 33;
constexpr CGFloat kRowHeight = 18;
constexpr CGFloat kOptionFontSize = 15;
constexpr CGFloat kGroupTitleFontSize = 11;

UIColor headingColor()
{
    return UIColor::rgb255(196, 196, 196);
}

struct GroupLayout {
    Survey::Group group;
    const char* title;
    CGFloat top;           // of the group's title and first option, in design points
    std::size_t firstTag;  // of the group's first option
};

constexpr GroupLayout kGroups[] = {
    {Survey::Group::Gender, "您的性别：", 50, 0},
    {Survey::Group::Age, "您的年龄：", 140, 2},
    {Survey::Group::Job, "您的职业：", 340, 8},
};

const GroupLayout& layoutOf(Survey::Group group)
{
    for (const GroupLayout& layout : kGroups)
        if (layout.group == group)
            return layout;
    return kGroups[0];
}

void addGreyLabel(UIView& panel, CGRect frame, const char* text, CGFloat fontSize)
{
    auto label = GiftPanel::addLabel(panel, frame, text, fontSize);
    label->setTextColor(headingColor());
}

}  // namespace

std::shared_ptr<UIView> make(UIControl::Action radio, UIControl::Action confirm)
{
    const CGFloat X = platform::screenWidthFactor();
    const CGFloat Y = platform::screenHeightFactor();
    const CGSize screen = screenSize();
    auto panel = GiftPanel::makeScrollingPanel(
        CGRectMake(30 * X, kTitleBarHeight, screen.width - 60 * X, screen.height - kTitleBarHeight - kUncoveredBottom));
    panel->setHidden(true);
    const CGFloat width = panel->frame().size.width;

    auto heading = GiftPanel::addLabel(*panel, CGRectMake(0, 20 * Y, width, 20 * Y), "感谢参与数据调查", 15);
    heading->setTextColor(headingColor());
    heading->setTextAlignment(NSTextAlignment::Center);
    for (const GroupLayout& group : kGroups)
        addGreyLabel(*panel, CGRectMake(15 * X, group.top * Y, 68 * X, 20 * Y), group.title, kGroupTitleFontSize);

    // Options follow each other down from their group's title, one row per option.
    const auto options = Survey::options();
    for (std::size_t tag = 0; tag < options.size(); ++tag) {
        const Survey::Option& option = options[tag];
        const GroupLayout& layout = layoutOf(option.group);
        const CGFloat y = (layout.top + CGFloat(tag - layout.firstTag) * kRowStep) * Y;

        // A person taps the words as often as the circle: the button reaches from the
        // circle to the end of the option's text (within the panel, which the designed
        // label passes on the narrow screen) and holds the text's label, which lets the
        // touches through to it; its image keeps to the circle's square.
        const CGRect circle = CGRectMake(100 * X, y, kRowHeight * Y, kRowHeight * Y);
        const CGRect text = CGRectMake(130 * X, y, width - 130 * X * Y, kRowHeight * Y);
        const CGFloat rowEnd = std::min(text.maxX(), width);
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake(circle.minX(), y, rowEnd - circle.minX(), circle.height()));
        button->setImageEdgeInsets(UIEdgeInsets{0, 0, 0, rowEnd - circle.maxX()});
        button->setTag(long(tag));
        button->setImage(UIImage::imageNamed("normalRadio"), UIControlStateNormal);
        button->setImage(UIImage::imageNamed("selectRadio"), UIControlStateSelected);
        button->addTarget(radio, UIControlEventTouchUpInside);
        panel->addSubview(button);

        auto label = GiftPanel::addLabel(*button,
            CGRectMake(text.minX() - circle.minX(), 0, text.width(), text.height()), option.text, kOptionFontSize);
        label->setTextColor(UIColor::whiteColor());
    }

    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(200 * X, (340 + 5 * kRowStep) * Y, 130 * X * Y, kRowHeight * Y));
    button->setTitle(std::string("确定"), UIControlStateNormal);
    button->setTitleColor(headingColor(), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    button->addTarget(std::move(confirm), UIControlEventTouchUpInside);
    panel->addSubview(button);

    // The design's rows fit the panel from 568 points up; on the 480-point screen the
    // last occupations and "确定" reach below it, and the panel scrolls to them.
    const CGFloat contentHeight = button->frame().maxY() + (kRowStep - kRowHeight) * Y;
    panel->setContentSize(CGSizeMake(width, std::max(contentHeight, panel->frame().size.height)));
    return panel;
}

}  // namespace SurveyPanel
