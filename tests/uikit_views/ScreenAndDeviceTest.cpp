/*
 * Switches the current device profile to the iPhone 6, 4S and 6 Plus in turn. For each, it checks
 * that the main screen and current device report that profile's bounds, scale, mode size and
 * identity. The mode size is the bounds times the scale, for example 375 * 2 = 750 and 414 * 3 =
 * 1242. mainScreen and currentDevice are fetched again after each setCurrent.
 */
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIScreen.h"
#include "tests/support/PlatformTest.h"

namespace {

class ScreenAndDeviceTest : public PlatformTest {};

TEST_F(ScreenAndDeviceTest, TheMainScreenAndDeviceFollowTheCurrentProfile)
{
    struct Case {
        DeviceProfile profile;
        CGRect bounds;
        double scale;
        CGSize mode;
    };
    const Case cases[] = {
        {DeviceProfile::iphone6(), CGRectMake(0, 0, 375, 667), 2, CGSizeMake(750, 1334)},
        {DeviceProfile::iphone4s(), CGRectMake(0, 0, 320, 480), 2, CGSizeMake(640, 960)},
        {DeviceProfile::iphone6plus(), CGRectMake(0, 0, 414, 736), 3, CGSizeMake(1242, 2208)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile.name);
        DeviceProfile::setCurrent(c.profile);
        UIScreen& screen = UIScreen::mainScreen();
        EXPECT_EQ(screen.bounds(), c.bounds);
        EXPECT_EQ(screen.scale(), c.scale);
        EXPECT_EQ(screen.currentMode().size, c.mode);
        UIDevice& device = UIDevice::currentDevice();
        EXPECT_EQ(device.systemVersion(), c.profile.systemVersion);
        EXPECT_EQ(device.model(), c.profile.model);
        EXPECT_EQ(device.machine(), c.profile.machine);
        EXPECT_EQ(device.userInterfaceIdiom(), UIUserInterfaceIdiom::Phone);
        EXPECT_EQ(device.orientation(), UIDeviceOrientation::Portrait);
    }
    EXPECT_TRUE(UIScreen::respondsToCurrentMode());
}

}  // namespace
