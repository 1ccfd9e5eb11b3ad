/*
 * Checks a button that stacks a square image at the top of its content and a title band along the
 * bottom. Both are sized from a 667-point-high design and scaled by screen height.
 */
#include "src/ui/InviteButton.h"
#include "tests/app_ui/UiTestPrinters.h"
#include "tests/support/PlatformTest.h"

namespace {

using InviteButtonTest = PlatformTest;

TEST_F(InviteButtonTest, ImageAtTheTopAndTitleBandAtTheBottomOnA667PointScreen)
{
    auto button = InviteButton::buttonWithType(UIButtonType::Custom);
    // In 80-point content, the 52-point image is centred at (80 - 52) / 2 = 14, and the 15-point
    // title band starts at 80 - 15 = 65.
    EXPECT_EQ(button->imageRectForContentRect(CGRectMake(0, 0, 80, 80)), CGRectMake(14, 0, 52, 52));
    EXPECT_EQ(button->titleRectForContentRect(CGRectMake(0, 0, 80, 80)), CGRectMake(0, 65, 80, 15));
}

TEST_F(InviteButtonTest, A480PointScreenCountsAs568PointsHigh)
{
    DeviceProfile::setCurrent(DeviceProfile::iphone4s());
    auto button = InviteButton::buttonWithType(UIButtonType::Custom);
    // A 480-point screen is scaled as if it were 568 points high.
    const double sh = 568.0 / 667;
    const CGRect image = button->imageRectForContentRect(CGRectMake(0, 0, 80, 80));
    // The width scales by height as well: 52 * 568 / 667 = 44.28.
    EXPECT_NEAR(image.size.width, 44.28, 0.01);
    EXPECT_DOUBLE_EQ(image.size.height, 52 * sh);
    const CGRect title = button->titleRectForContentRect(CGRectMake(0, 0, 80, 80));
    // The band's height is 15 * 568 / 667 = 12.77, and it still ends at the content's bottom edge.
    EXPECT_NEAR(title.size.height, 12.77, 0.01);
    EXPECT_DOUBLE_EQ(title.origin.y, 80 - 15 * sh);
}

}  // namespace
