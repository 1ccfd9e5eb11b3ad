#pragma once
// UISwitch: an on/off control of the platform's fixed size (51 x 31); a tap flips it and
// sends value-changed.
#include "platform/graphics/UIColor.h"
#include "platform/uikit/UIControl.h"

#include <optional>

class UISwitch : public UIControl {
    MORAVI_CREATE(UISwitch)
    static constexpr CGSize fixedSize{51, 31};

    bool isOn() const { return on_; }
    // From code: sends nothing.
    void setOn(bool on, bool animated = false);
    std::optional<UIColor> onTintColor() const { return onTintColor_; }
    void setOnTintColor(std::optional<UIColor> color);
    std::optional<UIColor> thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(std::optional<UIColor> color);

    // The size is the platform's whatever the frame asks.
    void setFrame(CGRect frame) override;
    CGSize sizeThatFits(CGSize size) const override { return fixedSize; }
    CGSize intrinsicContentSize() const override { return fixedSize; }
    void touchesEnded(const std::vector<CGPoint>& points) override;
    void drawContents(DrawingContext& context) override;

protected:
    UISwitch();
    explicit UISwitch(CGRect frame);

private:
    bool on_ = false;
    std::optional<UIColor> onTintColor_;
    std::optional<UIColor> thumbTintColor_;
};
