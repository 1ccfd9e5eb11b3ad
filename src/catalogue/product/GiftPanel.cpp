/*
 * Builds the dark panels and their grey labels, header and confirm button for the gift panels.
 * Callers make a panel, plain or scrolling, and then add the header, the rows and the button to
 * it; every helper adds its view to the panel before returning it.
 */
#include "src/catalogue/product/GiftPanel.h"

#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/uikit/LayoutConstraints.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

namespace GiftPanel {
namespace {

constexpr CGFloat kHeaderHeight = 20;
constexpr CGFloat kRowFontSize = 13;

UIColor panelColor()
{
    return UIColor::rgb255(40, 40, 40);
}
UIColor textColor()
{
    return UIColor::rgb255(190, 190, 190);
}

}  // namespace

std::shared_ptr<UIView> makePanel(CGRect frame)
{
    auto panel = UIView::create(frame);
    panel->setBackgroundColor(panelColor());
    return panel;
}

std::shared_ptr<UIScrollView> makeScrollingPanel(CGRect frame)
{
    auto panel = UIScrollView::create(frame);
    panel->setBackgroundColor(panelColor());
    return panel;
}

std::shared_ptr<UILabel> addHeader(UIView& panel, CGFloat topOffset)
{
    auto header = UILabel::create();
    header->setText("恭喜您获奖");
    header->setTextColor(textColor());
    header->setTextAlignment(NSTextAlignment::Center);
    header->setFont(UIFont::systemFontOfSize(18));
    // The label goes into the panel first, because the constraints below tie it to the panel and
    // need the two in one view hierarchy.
    panel.addSubview(header);
    mas_makeConstraints(header, [&panel, topOffset](ConstraintMaker& make) {
        make.left().equalTo(&panel);
        make.top().equalTo(&panel).offset(topOffset);
        make.width().equalTo(&panel);
        make.height().equalTo(kHeaderHeight);
    });
    return header;
}

std::shared_ptr<UILabel> addLabel(UIView& panel, CGRect frame, const std::string& text, CGFloat fontSize)
{
    auto label = UILabel::create(frame);
    label->setText(text);
    label->setTextColor(textColor());
    label->setFont(UIFont::systemFontOfSize(fontSize));
    panel.addSubview(label);
    return label;
}

void addRows(UIView& panel, const std::vector<Row>& rows, CGFloat X, CGFloat Y)
{
    for (const Row& row : rows) {
        // Only the x and the height of the title are scaled here; its width comes from the row as
        // the caller gave it.
        addLabel(panel, CGRectMake(10 * X, row.titleY, row.titleWidth, 18 * Y), row.title, kRowFontSize);
        auto value =
            addLabel(panel, CGRectMake(130 * X, row.valueY, 160 * X, row.valueHeight), row.value, kRowFontSize);
        // Zero lines lets a long value wrap within the height the row sets.
        value->setNumberOfLines(0);
        value->setTextAlignment(NSTextAlignment::Natural);
    }
}

std::shared_ptr<UIButton> addConfirmButton(UIView& panel, CGRect frame, UIControl::Action action)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(std::string("确定"), UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(28));
    // The action is moved into the target, so the caller's copy is not used afterwards.
    button->addTarget(std::move(action), UIControlEventTouchUpInside);
    panel.addSubview(button);
    return button;
}

}  // namespace GiftPanel
