#pragma once
// LoginButgton: the ticket tab's log-in button in the title bar: a locate button (a 14 by
// 14 point image at the right end, vertically centred, the title ending 5 points before
// it) with nothing of its own.
#include "src/catalogue/home/LocationButton.h"

#include <memory>

class LoginButgton : public LocationButton {
    MORAVI_CREATE(LoginButgton)
    static std::shared_ptr<LoginButgton> buttonWithType(UIButtonType type) { return create(CGRectZero, type); }

protected:
    using LocationButton::LocationButton;
};
