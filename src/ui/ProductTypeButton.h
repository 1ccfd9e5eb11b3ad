#pragma once
// ProductTypeButton: the home screen's category button: a 57-design-point image centred 10 points below the top, the
// title band under it; lengths follow the screen width.
#include "platform/uikit/UIButton.h"

#include <memory>

class ProductTypeButton : public UIButton {
    MORAVI_CREATE(ProductTypeButton)
    static std::shared_ptr<ProductTypeButton> buttonWithType(UIButtonType type) { return create(CGRectZero, type); }

    CGRect imageRectForContentRect(CGRect contentRect) const override;
    CGRect titleRectForContentRect(CGRect contentRect) const override;

protected:
    explicit ProductTypeButton(CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom)
        : UIButton(frame, type)
    {
    }
};
