#pragma once
// ForgetButton: a 15-point icon at the left edge, vertically centred (from the height alone), the title 5 points after
// it and 5 points lower.
#include "platform/uikit/UIButton.h"

#include <memory>

class ForgetButton : public UIButton {
    MORAVI_CREATE(ForgetButton)
    static std::shared_ptr<ForgetButton> buttonWithType(UIButtonType type) { return create(CGRectZero, type); }

    CGRect imageRectForContentRect(CGRect contentRect) const override;
    CGRect titleRectForContentRect(CGRect contentRect) const override;

protected:
    explicit ForgetButton(CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom) : UIButton(frame, type)
    {
    }
};
