#pragma once
// CityButton: the home title bar's city button: a 12 by 6.5 point arrow at the left,
// vertically centred, and the city's name 5 points after it.
#include "platform/uikit/UIButton.h"

#include <memory>

class CityButton : public UIButton {
public:
    explicit CityButton(CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom) : UIButton(frame, type) {}
    static std::shared_ptr<CityButton> buttonWithType(UIButtonType type)
    {
        return std::make_shared<CityButton>(CGRectZero, type);
    }

    CGRect imageRectForContentRect(CGRect contentRect) const override;
    CGRect titleRectForContentRect(CGRect contentRect) const override;
};
