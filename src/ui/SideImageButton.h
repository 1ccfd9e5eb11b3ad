#pragma once
// A custom button whose image has a fixed size at one end of the content, vertically
// centred, and whose title fills the rest, a gap away from the image (the title bar's
// back, city and locate buttons).
#include "platform/uikit/UIButton.h"

class SideImageButton : public UIButton {
public:
    enum class Side { Left, Right };

    CGRect imageRectForContentRect(CGRect contentRect) const override;
    CGRect titleRectForContentRect(CGRect contentRect) const override;

protected:
    SideImageButton(
        CGSize imageSize, Side side, CGFloat gap, CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom)
        : UIButton(frame, type), imageSize_(imageSize), side_(side), gap_(gap)
    {
    }

private:
    CGSize imageSize_;
    Side side_;
    CGFloat gap_;
};
