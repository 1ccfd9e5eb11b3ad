#pragma once
// CityButton: the home title bar's city button: a 12 by 6.5 point arrow at the left,
// vertically centred, and the city's name 5 points after it.
#include "src/ui/SideImageButton.h"

#include <memory>

class CityButton : public SideImageButton {
    MORAVI_CREATE(CityButton)
    static std::shared_ptr<CityButton> buttonWithType(UIButtonType type) { return create(CGRectZero, type); }

protected:
    explicit CityButton(CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom)
        : SideImageButton(CGSizeMake(12, 6.5), Side::Left, 5, frame, type)
    {
    }
};
