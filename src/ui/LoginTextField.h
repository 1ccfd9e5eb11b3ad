#pragma once
// LoginTextField: the text field of the log-in and account forms: a 13 by 15 design-point
// icon 20 points from the left, centred vertically, and the text from 50 design points
// to 15 points short of the right edge. Design points follow the screen's size.
#include "platform/uikit/UITextField.h"

#include <memory>

class LoginTextField : public UITextField {
    MORAVI_CREATE(LoginTextField)
    CGRect textRectForBounds(CGRect bounds) const override;
    CGRect placeholderRectForBounds(CGRect bounds) const override;
    CGRect editingRectForBounds(CGRect bounds) const override;
    CGRect leftViewRectForBounds(CGRect bounds) const override;

protected:
    explicit LoginTextField(CGRect frame = CGRectZero) : UITextField(frame) {}
};
