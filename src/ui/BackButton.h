#pragma once
// BackButton: the title bar's back button: a 6.5 by 12 point arrow at the left edge,
// vertically centred, and the title 5 points after it.
#include "src/ui/SideImageButton.h"

#include <memory>

class BackButton : public SideImageButton {
    MORAVI_CREATE(BackButton)
    static std::shared_ptr<BackButton> buttonWithType(UIButtonType type) { return create(CGRectZero, type); }

protected:
    explicit BackButton(CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom)
        : SideImageButton(CGSizeMake(6.5, 12), Side::Left, 5, frame, type)
    {
    }
};
