#pragma once
// LoginButgton: the ticket tab's log-in button in the title bar: a 14 by 14 point image
// at the right end, vertically centred, and the title in the space before it, ending
// 5 points before the image.
// It has the geometry of the home screen's locate button (LocationButton); once that
// class is shared, this one derives from it and keeps nothing of its own.
#include "platform/uikit/UIButton.h"

#include <memory>

class LoginButgton : public UIButton {
public:
    explicit LoginButgton(CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom) : UIButton(frame, type) {}
    static std::shared_ptr<LoginButgton> buttonWithType(UIButtonType type)
    {
        return std::make_shared<LoginButgton>(CGRectZero, type);
    }

    CGRect imageRectForContentRect(CGRect contentRect) const override;
    CGRect titleRectForContentRect(CGRect contentRect) const override;
};
