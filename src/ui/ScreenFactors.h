#pragma once
// Scale factors of the shared controls, read from the main screen at every call (a test
// or the host may switch the device): width against a 375-point design, height against
// a 667-point one, where a 480-point-high screen counts as 568 points high.
#include "platform/uikit/UIScreen.h"
#include "src/core/CompactScreen.h"
#include "src/ui/ScreenMetrics.h"

namespace platform {

inline CGFloat screenWidthFactor()
{
    return screenSize().width / 375;
}

inline CGFloat screenHeightFactor()
{
    CGFloat height = screenSize().height;
    if (height == 480)
        height = 568;
    return height / 667;
}

}  // namespace platform
