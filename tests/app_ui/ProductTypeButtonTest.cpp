/*
 * Checks the button's content split: a 57-point square image centred 10 points from the top, and a
 * full-width title 26 high starting at 67. All lengths scale by screen width over 375.
 */
#include "src/ui/ProductTypeButton.h"
#include "tests/app_ui/UiTestPrinters.h"
#include "tests/support/PlatformTest.h"

namespace {

using ProductTypeButtonTest = PlatformTest;

TEST_F(ProductTypeButtonTest, ImageCentredAboveTheTitleOnA375PointScreen)
{
    auto button = ProductTypeButton::buttonWithType(UIButtonType::Custom);
    // Centring: (100 − 57) / 2 = 21.5.
    EXPECT_EQ(button->imageRectForContentRect(CGRectMake(0, 0, 100, 100)), CGRectMake(21.5, 10, 57, 57));
    EXPECT_EQ(button->titleRectForContentRect(CGRectMake(0, 0, 100, 100)), CGRectMake(0, 67, 100, 26));
}

TEST_F(ProductTypeButtonTest, LengthsFollowTheScreenWidthReadAtEveryCall)
{
    auto button = ProductTypeButton::buttonWithType(UIButtonType::Custom);
    // The profile changes after the button exists, so the factor must be read on every call: 320 /
    // 375 ≈ 0.853.
    DeviceProfile::setCurrent(DeviceProfile::iphone4s());  // 320 points wide
    const double sw = 320.0 / 375;
    const CGRect image = button->imageRectForContentRect(CGRectMake(0, 0, 100, 100));
    EXPECT_DOUBLE_EQ(image.size.width, 57 * sw);
    EXPECT_DOUBLE_EQ(image.origin.x, (100 - 57 * sw) / 2);
    EXPECT_DOUBLE_EQ(image.origin.y, 10 * sw);
    const CGRect title = button->titleRectForContentRect(CGRectMake(0, 0, 100, 100));
    EXPECT_DOUBLE_EQ(title.origin.y, 67 * sw);
    EXPECT_DOUBLE_EQ(title.size.height, 26 * sw);
}

}  // namespace
