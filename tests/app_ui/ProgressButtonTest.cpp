/*
 * Checks the button's content split: a 10 by 10 image at the left edge, centred vertically, and a
 * title that starts 15 points further in.
 */
#include "src/ui/ProgressButton.h"
#include "tests/app_ui/UiTestPrinters.h"
#include "tests/support/PlatformTest.h"

namespace {

using ProgressButtonTest = PlatformTest;

TEST_F(ProgressButtonTest, SmallIconAtTheLeftAndTitleFifteenPointsIn)
{
    auto button = ProgressButton::buttonWithType(UIButtonType::Custom);
    EXPECT_EQ(button->imageRectForContentRect(CGRectMake(0, 0, 100, 20)), CGRectMake(0, 5, 10, 10));
    EXPECT_EQ(button->titleRectForContentRect(CGRectMake(0, 0, 100, 20)), CGRectMake(15, 0, 85, 20));
    // With origin (5, 2) the title starts at 5 + 15 = 20 and is 80 wide, the content width less
    // that x.
    EXPECT_EQ(button->titleRectForContentRect(CGRectMake(5, 2, 100, 20)), CGRectMake(20, 2, 80, 20));
}

}  // namespace
