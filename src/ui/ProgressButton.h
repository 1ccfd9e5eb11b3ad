#pragma once
// ProgressButton: a 10-point icon at the left edge, vertically centred (from the height alone), the title 5 points
// after it.
#include "platform/uikit/UIButton.h"

#include <memory>

class ProgressButton : public UIButton {
    MORAVI_CREATE(ProgressButton)
    static std::shared_ptr<ProgressButton> buttonWithType(UIButtonType type) { return create(CGRectZero, type); }

    CGRect imageRectForContentRect(CGRect contentRect) const override;
    CGRect titleRectForContentRect(CGRect contentRect) const override;

protected:
    explicit ProgressButton(CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom) : UIButton(frame, type)
    {
    }
};
