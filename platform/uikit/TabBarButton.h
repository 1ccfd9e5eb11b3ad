#pragma once
// One item of the tab bar: a control that draws the item's image above its title and
// tells the bar when a finger lifts on it.
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UITabBarItem.h"

#include <memory>
#include <optional>

class UITabBar;

namespace platform {

class TabBarButton : public UIControl {
    MORAVI_CREATE(TabBarButton)
    void setItemSelected(bool selected, std::optional<UIColor> tint);
    // The bar goes away before its buttons may.
    void forgetBar() { bar_ = nullptr; }

    std::string displayedText() const override;
    std::string displayedImageName() const override;
    void drawContents(DrawingContext& context) override;

    // The image drawn now: the selected image when selected and set, else the image.
    std::shared_ptr<UIImage> shownImage() const;

protected:
    TabBarButton(UITabBar* bar, std::size_t index, std::shared_ptr<UITabBarItem> item);
    void initialize() override;

private:
    UITabBar* bar_;
    std::size_t index_;
    std::shared_ptr<UITabBarItem> item_;
    bool itemSelected_ = false;
    std::optional<UIColor> tint_;
};

}  // namespace platform
