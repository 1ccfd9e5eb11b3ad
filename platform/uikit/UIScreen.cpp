/*
 * Answers the main screen's geometry from the current device profile on every call, through one
 * static instance.
 */
#include "platform/uikit/UIScreen.h"

#include "platform/foundation/DeviceProfile.h"

UIScreen& UIScreen::mainScreen()
{
    static UIScreen screen;
    return screen;
}

CGRect UIScreen::bounds() const
{
    const DeviceProfile& p = DeviceProfile::current();
    return CGRectMake(0, 0, p.widthPoints, p.heightPoints);
}

CGRect UIScreen::applicationFrame() const
{
    CGRect b = bounds();
    // For example, a 568-point-high screen gives a frame 548 high starting at y 20.
    return CGRectMake(0, 20, b.width(), b.height() - 20);
}

double UIScreen::scale() const
{
    return DeviceProfile::current().scale;
}

UIScreenMode UIScreen::currentMode() const
{
    const DeviceProfile& p = DeviceProfile::current();
    return UIScreenMode{CGSizeMake(p.modeWidthPixels, p.modeHeightPixels), 1};
}
