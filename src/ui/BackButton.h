#pragma once
// BackButton: the title bar's back button: a 6.5 by 12 point arrow at the left edge,
// vertically centred, and the title 5 points after it.
#include "platform/uikit/UIButton.h"

#include <memory>

class BackButton : public UIButton {
    MORAVI_CREATE(BackButton)
    static std::shared_ptr<BackButton> buttonWithType(UIButtonType type)
    {
        return create(CGRectZero, type);
    }

    CGRect imageRectForContentRect(CGRect contentRect) const override;
    CGRect titleRectForContentRect(CGRect contentRect) const override;

protected:
    explicit BackButton(CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom) : UIButton(frame, type) {}
};
