#pragma once
// ProductTypeButton: the home screen's category button: a 57-design-point image centred 10 points below the top, the title band under it; lengths follow the screen width.
#include "platform/uikit/UIButton.h"

#include <memory>

class ProductTypeButton : public UIButton {
public:
    explicit ProductTypeButton(CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom) : UIButton(frame, type) {}
    static std::shared_ptr<ProductTypeButton> buttonWithType(UIButtonType type) { return std::make_shared<ProductTypeButton>(CGRectZero, type); }

    CGRect imageRectForContentRect(CGRect contentRect) const override;
    CGRect titleRectForContentRect(CGRect contentRect) const override;
};
