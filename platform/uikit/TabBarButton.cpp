/*
 * Draws one tab-bar item and reports taps by index to the bar it was built with. setItemSelected
 * stores the selection and an optional tint, then asks for a redraw. drawContents picks the image
 * through shownImage, shrinks it into a 30-point box and tints it unless it keeps its own colours.
 * It draws the title in a 10-point font near the bottom, in the tint when selected and grey
 * otherwise.
 */
#include "platform/uikit/TabBarButton.h"

#include "platform/graphics/DrawingContext.h"
#include "platform/uikit/UITabBar.h"

#include <algorithm>

namespace platform {

namespace {
const UIColor unselectedColor = UIColor::rgb255(146, 146, 146);
const UIColor defaultTint = UIColor::rgb255(0, 122, 255);
constexpr CGFloat imageBox = 30;
constexpr CGFloat titleFontSize = 10;
}  // namespace

TabBarButton::TabBarButton(UITabBar* bar, std::size_t index, std::shared_ptr<UITabBarItem> item)
    : bar_(bar), index_(index), item_(std::move(item))
{
}

void TabBarButton::initialize()
{
    UIControl::initialize();
    addTarget(
        [this](UIControl*) {
            // bar_ is checked on every tap, so after forgetBar taps reach no bar.
            if (bar_)
                bar_->itemTapped(index_);
        },
        UIControlEventTouchUpInside);
}

void TabBarButton::setItemSelected(bool selected, std::optional<UIColor> tint)
{
    itemSelected_ = selected;
    // A null tint falls back to defaultTint at draw time.
    tint_ = tint;
    setNeedsDisplay();
}

std::shared_ptr<UIImage> TabBarButton::shownImage() const
{
    if (itemSelected_ && item_->selectedImage())
        return item_->selectedImage();
    return item_->image();
}

std::string TabBarButton::displayedText() const
{
    return item_->title();
}

std::string TabBarButton::displayedImageName() const
{
    auto image = shownImage();
    // No image gives an empty name.
    return image ? image->name() : std::string();
}

void TabBarButton::drawContents(DrawingContext& context)
{
    CGRect b = bounds();
    UIColor tint = tint_.value_or(defaultTint);
    UIColor color = itemSelected_ ? tint : unselectedColor;
    bool hasTitle = !item_->title().empty();
    if (auto image = shownImage()) {
        CGSize size = image->size();
        // fit never exceeds 1, so images only shrink. A 60×40 image gets min(1, 0.5, 0.75) = 0.5,
        // which draws it at 30×20. max(1, …) avoids division by zero for an empty size.
        double fit = std::min({1.0, imageBox / std::max(1.0, size.width), imageBox / std::max(1.0, size.height)});
        CGSize shown{size.width * fit, size.height * fit};
        // With a title the image is pinned 4 from the top; without one it is centred vertically.
        CGFloat top = hasTitle ? 4 : (b.height() - shown.height) / 2;
        CGRect rect = CGRectMake((b.width() - shown.width) / 2, top, shown.width, shown.height);
        // A selected image set by the application keeps its own colours; others take the
        // bar's colours, as template images do.
        bool original = image->renderingMode() == UIImageRenderingMode::AlwaysOriginal ||
            (itemSelected_ && item_->selectedImage() == image &&
                image->renderingMode() != UIImageRenderingMode::AlwaysTemplate);
        if (original)
            context.drawImage(*image, rect, UIViewContentMode::ScaleToFill);
        else
            context.drawImageTinted(*image, rect, UIViewContentMode::ScaleToFill, color);
    }
    if (hasTitle) {
        TextStyle style;
        style.font = UIFont::systemFontOfSize(titleFontSize);
        style.color = color;
        style.alignment = NSTextAlignment::Center;
        // The title occupies a 12-point band starting 15 above the bottom; in a 49-point-tall
        // button that is y 34 to 46.
        context.drawText(item_->title(), CGRectMake(0, b.height() - 15, b.width(), 12), style);
    }
}

}  // namespace platform
