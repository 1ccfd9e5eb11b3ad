#pragma once
// LocationButton: a title-bar button with a 14 by 14 point image at its right end,
// vertically centred, and the title ending 5 points before it (the home screen's
// "定位" button, the product page's map button).
#include "src/ui/SideImageButton.h"

#include <memory>

class LocationButton : public SideImageButton {
    MORAVI_CREATE(LocationButton)
    static std::shared_ptr<LocationButton> buttonWithType(UIButtonType type) { return create(CGRectZero, type); }

protected:
    explicit LocationButton(CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom)
        : SideImageButton(CGSizeMake(14, 14), Side::Right, 5, frame, type)
    {
    }
};
