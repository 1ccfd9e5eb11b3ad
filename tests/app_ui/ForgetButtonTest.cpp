/*
 * Checks a button that lays out a 15-point icon at the content's left edge, centred in height,
 * with its title 20 points further in. The last test shows that the layout pass places the title
 * label at the same rectangle.
 */
#include "src/ui/ForgetButton.h"
#include "tests/app_ui/UiTestPrinters.h"
#include "tests/support/PlatformTest.h"

namespace {

using ForgetButtonTest = PlatformTest;

TEST_F(ForgetButtonTest, IconAtTheLeftAndTitleTwentyPointsIn)
{
    auto button = ForgetButton::buttonWithType(UIButtonType::Custom);
    // The icon's y is (30 - 15) / 2 = 7.5, which centres it in the 30-point content height.
    EXPECT_EQ(button->imageRectForContentRect(CGRectMake(0, 0, 120, 30)), CGRectMake(0, 7.5, 15, 15));
    // The title starts 20 in, so it is 120 - 20 = 100 wide; starting 5 down, it is 25 high.
    EXPECT_EQ(button->titleRectForContentRect(CGRectMake(0, 0, 120, 30)), CGRectMake(20, 5, 100, 25));
    // The icon's y ignores the content's y; the title's width is less the x.
    EXPECT_EQ(button->imageRectForContentRect(CGRectMake(10, 4, 120, 30)), CGRectMake(10, 7.5, 15, 15));
    // The title starts at 10 + 20 = 30 and is 120 - 30 = 90 wide; its y is the content's 4 plus 5.
    EXPECT_EQ(button->titleRectForContentRect(CGRectMake(10, 4, 120, 30)), CGRectMake(30, 9, 90, 25));
}

TEST_F(ForgetButtonTest, LayoutUsesTheRectangles)
{
    auto button = ForgetButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(0, 0, 120, 30));
    button->setTitle(std::string("忘记密码"), UIControlStateNormal);
    button->layoutSubviews();
    EXPECT_EQ(button->titleLabel()->frame(), CGRectMake(20, 5, 100, 25));
}

}  // namespace
