#pragma once
// InviteButton: a share target of the invitation page: a 52-design-point image centred at the top, the title in a
// 15-point band at the bottom; lengths follow the screen height.
#include "platform/uikit/UIButton.h"

#include <memory>

class InviteButton : public UIButton {
    MORAVI_CREATE(InviteButton)
    static std::shared_ptr<InviteButton> buttonWithType(UIButtonType type) { return create(CGRectZero, type); }

    CGRect imageRectForContentRect(CGRect contentRect) const override;
    CGRect titleRectForContentRect(CGRect contentRect) const override;

protected:
    explicit InviteButton(CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom) : UIButton(frame, type)
    {
    }
};
