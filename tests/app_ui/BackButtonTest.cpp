/*
 * Checks that the back button puts its arrow at the content rectangle's left edge, centred in
 * height, and its title 5 points after the arrow, through the rectangle methods and through a real
 * layout pass.
 */
#include "src/ui/BackButton.h"
#include "tests/app_ui/UiTestPrinters.h"
#include "tests/support/PlatformTest.h"

namespace {

using BackButtonTest = PlatformTest;

TEST_F(BackButtonTest, ArrowAtTheLeftEdgeAndTitleFiveAfterIt)
{
    auto button = BackButton::create(CGRectMake(15, 25, 100, 34));
    // The arrow is 6.5 by 12, and its y of 11 is (34 − 12) / 2.
    EXPECT_EQ(button->imageRectForContentRect(CGRectMake(0, 0, 100, 34)), CGRectMake(0, 11, 6.5, 12));
    // The title starts at 6.5 + 5 = 11.5 and keeps the rest of the width, 100 − 11.5 = 88.5.
    EXPECT_EQ(button->titleRectForContentRect(CGRectMake(0, 0, 100, 34)), CGRectMake(11.5, 0, 88.5, 34));
    // The arrow's y comes from the height alone; the title's width is less the x.
    EXPECT_EQ(button->imageRectForContentRect(CGRectMake(4, 6, 100, 34)), CGRectMake(4, 11, 6.5, 12));
    // With x = 4 the title starts at 4 + 6.5 + 5 = 15.5, and 100 − 15.5 = 84.5 is left.
    EXPECT_EQ(button->titleRectForContentRect(CGRectMake(4, 6, 100, 34)), CGRectMake(15.5, 6, 84.5, 34));
}

TEST_F(BackButtonTest, LayoutPlacesTheImageAndTitleByThoseRectangles)
{
    auto button = BackButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(15, 25, 100, 34));
    button->setTitle(std::string("返回"), UIControlStateNormal);
    // After the layout pass, the subviews' frames must equal the rectangles above, because the
    // button's bounds are (0, 0, 100, 34).
    button->layoutIfNeeded();
    button->layoutSubviews();
    EXPECT_EQ(button->imageView()->frame(), CGRectMake(0, 11, 6.5, 12));
    EXPECT_EQ(button->titleLabel()->frame(), CGRectMake(11.5, 0, 88.5, 34));
}

}  // namespace
