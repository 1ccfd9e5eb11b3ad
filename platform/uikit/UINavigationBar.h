#pragma once
// UINavigationBar: the platform's title bar at the top of a navigation controller
// (status bar included: 64 points). The application hides it and draws its own, but it
// still reads and sets its translucency.
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <string>

class UINavigationBar : public UIView {
    MORAVI_CREATE(UINavigationBar)
    static constexpr CGFloat height = 64;

    // Translucent: the screens lie under the bar; opaque: they start below it.
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool on) { translucent_ = on; }
    std::optional<UIColor> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<UIColor> color);

    // The top screen's title, centred in the bar below the status bar.
    void setTitle(const std::string& title);
    std::string title() const { return titleLabel_->text(); }

    void layoutSubviews() override;

protected:
    UINavigationBar();
    void initialize() override;

private:
    bool translucent_ = true;
    std::optional<UIColor> barTintColor_;
    std::shared_ptr<UILabel> titleLabel_;
};
