/*
 * Builds the category strip and moves the chosen state between its buttons. make creates the three
 * buttons with the first one chosen and wires each to the caller's action; choose is then called
 * with the tapped button and resets every other button in the strip. Each button's tag picks both
 * its select image and its title.
 */
#include "src/catalogue/home/ProductTypeStrip.h"

#include "platform/foundation/Format.h"
#include "platform/graphics/UIImage.h"
#include "src/ui/Grey.h"
#include "src/ui/ProductTypeButton.h"
#include "src/ui/ScreenFactors.h"
#include "src/ui/ScreenMetrics.h"
#include "src/ui/UIImage+extend.h"

namespace ProductTypeStrip {
namespace {

const char* const kTitles[categoryCount] = {"日用百货", "休闲美食", "电子通信"};
constexpr const char* kNormalBackground = "profuctType_normal";
constexpr CGFloat kButtonBottomGap = 10;

// The button's own select image: "productSelect_1" to "productSelect_3".
std::shared_ptr<UIImage> selectImage(const UIButton& button)
{
    // Tag 0 gives "productSelect_1" and tag 2 "productSelect_3".
    return UIImage::imageNamed(stringWithFormat("productSelect_%ld", button.tag() + 1));
}

}  // namespace

CGFloat height()
{
    // On a 375-point screen, where the factor is 1, this is 113 points.
    return platform::screenWidthFactor() * 93 + 20;
}

std::shared_ptr<UIView> make(UIControl::Action action)
{
    const CGFloat width = screenSize().width;
    const CGFloat stripHeight = height();
    auto strip = UIView::create(CGRectMake(0, 0, width, stripHeight));
    strip->setBackgroundColor(grey(249));
    for (int i = 0; i < categoryCount; ++i) {
        auto button = ProductTypeButton::buttonWithType(UIButtonType::Custom);
        button->setTag(i);
        // Example: a 375-point screen gives buttons 125 points wide and 103 high, the last 10
        // points of the strip left below them.
        button->setFrame(
            CGRectMake(i * width / categoryCount, 0, width / categoryCount, stripHeight - kButtonBottomGap));
        button->setImage(UIImage::imageNamed(stringWithFormat("productType_%d", i + 1)), UIControlStateNormal);
        button->setTitle(std::string(kTitles[i]), UIControlStateNormal);
        button->setTitleColor(grey(145), UIControlStateNormal);
        button->setTitleColor(UIColor::redColor(), UIControlStateSelected);
        button->titleLabel()->setTextAlignment(NSTextAlignment::Center);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
        button->setBackgroundImage(UIImage::imageNamed(kNormalBackground), UIControlStateNormal);
        button->setBackgroundImage(selectImage(*button), UIControlStateHighlighted);
        button->addTarget(action, UIControlEventTouchUpInside);
        // The first button starts chosen: selected, its select image as the normal background and
        // a white highlight.
        if (i == 0) {
            button->setSelected(true);
            button->setBackgroundImage(selectImage(*button), UIControlStateNormal);
            button->setBackgroundImage(
                UIImageExtend::createImageWithColor(UIColor::whiteColor()), UIControlStateHighlighted);
        }
        strip->addSubview(button);
    }
    return strip;
}

void choose(UIView& strip, UIButton& chosen)
{
    for (const auto& view : strip.subviews()) {
        auto* button = dynamic_cast<UIButton*>(view.get());
        // Views that are no button are passed over, and the chosen one is set after the loop.
        if (!button || button == &chosen)
            continue;
        button->setSelected(false);
        button->setBackgroundImage(UIImage::imageNamed(kNormalBackground), UIControlStateNormal);
        button->setBackgroundImage(selectImage(*button), UIControlStateHighlighted);
    }
    chosen.setTitleColor(UIColor::redColor(), UIControlStateSelected);
    chosen.setBackgroundImage(selectImage(chosen), UIControlStateNormal);
    // While chosen, pressing the button shows the plain background, the reverse of the other
    // buttons.
    chosen.setBackgroundImage(UIImage::imageNamed(kNormalBackground), UIControlStateHighlighted);
    chosen.setSelected(true);
}

}  // namespace ProductTypeStrip
