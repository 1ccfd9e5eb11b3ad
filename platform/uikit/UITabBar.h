#pragma once
// UITabBar: the 49-point bar at the bottom of a tab bar controller, one touchable item a
// tab (image above title). The selected item shows its selected image in its own colours
// (or its image in the tint colour) and its title in the tint colour; the others in grey.
#include "platform/uikit/UITabBarItem.h"
#include "platform/uikit/UIView.h"

#include <functional>
#include <memory>
#include <vector>

class UIImageView;
class UILabel;

namespace platform {
class TabBarButton;
}

class UITabBar : public UIView {
    MORAVI_CREATE(UITabBar)
    static constexpr CGFloat height = 49;

    ~UITabBar() override;

    // The items shown (the tab bar controller sets them from its controllers).
    void setItems(const std::vector<std::shared_ptr<UITabBarItem>>& items);
    std::size_t itemCount() const { return buttons_.size(); }
    long selectedIndex() const { return selected_; }
    void setSelectedIndex(long index);

    // Colours the selected item's title (and a template image).
    std::optional<UIColor> selectedTintColor() const { return tint_; }
    void setTintColor(std::optional<UIColor> color);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool on);
    std::optional<UIColor> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<UIColor> color);

    // The view of item `index` (the host taps it), or none.
    UIView* itemView(std::size_t index) const;
    // A finger lifted on item `index`.
    void setOnSelect(std::function<void(std::size_t)> onSelect) { onSelect_ = std::move(onSelect); }

    void layoutSubviews() override;

protected:
    UITabBar();
    void initialize() override;

private:
    friend class platform::TabBarButton;
    void itemTapped(std::size_t index);
    void refresh();
    void updateBackground();

    std::vector<std::shared_ptr<UITabBarItem>> items_;
    std::vector<std::shared_ptr<platform::TabBarButton>> buttons_;
    std::shared_ptr<UIView> topLine_;
    long selected_ = -1;
    std::optional<UIColor> tint_;
    std::optional<UIColor> barTint_;
    bool translucent_ = true;
    std::function<void(std::size_t)> onSelect_;
};
