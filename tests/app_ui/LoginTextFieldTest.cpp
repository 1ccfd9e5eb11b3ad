/*
 * Checks a text field whose text, placeholder and editing area all begin right of a left icon and
 * stop 15 points short of the right edge. The inset and the icon's size come from a 375 x 667
 * design, scaled by screen width and height. The last test shows that layout places the left view
 * by this rectangle.
 */
#include "src/ui/LoginTextField.h"
#include "tests/app_ui/UiTestPrinters.h"
#include "tests/support/PlatformTest.h"

namespace {

using LoginTextFieldTest = PlatformTest;

TEST_F(LoginTextFieldTest, TextStartsAfterTheIconOnA375By667Screen)
{
    auto field = LoginTextField::create(CGRectMake(0, 0, 300, 44));
    const CGRect bounds = CGRectMake(0, 0, 300, 44);
    // The text area starts 50 in and ends 15 short: 300 - 50 - 15 = 235.
    EXPECT_EQ(field->textRectForBounds(bounds), CGRectMake(50, 0, 235, 44));
    EXPECT_EQ(field->placeholderRectForBounds(bounds), CGRectMake(50, 0, 235, 44));
    EXPECT_EQ(field->editingRectForBounds(bounds), CGRectMake(50, 0, 235, 44));
    // The 13 x 15 icon sits 20 in and is centred in height: (44 - 15) / 2 = 14.5.
    EXPECT_EQ(field->leftViewRectForBounds(bounds), CGRectMake(20, 14.5, 13, 15));
}

TEST_F(LoginTextFieldTest, RectanglesScaleWithTheScreen)
{
    DeviceProfile::setCurrent(DeviceProfile::iphone6plus());  // 414 x 736
    auto field = LoginTextField::create();
    // These are the iPhone 6 Plus width and height factors against the 375 x 667 design.
    const double sw = 414.0 / 375, sh = 736.0 / 667;
    const CGRect text = field->textRectForBounds(CGRectMake(0, 0, 300, 44));
    EXPECT_DOUBLE_EQ(text.origin.x, 50 * sw);
    EXPECT_DOUBLE_EQ(text.size.width, 300 - 50 * sw - 15);
    // A non-zero bounds origin shows that the icon's x and y ignore it: x scales from 20, and y
    // centres within the height only.
    const CGRect icon = field->leftViewRectForBounds(CGRectMake(7, 3, 300, 44));
    EXPECT_DOUBLE_EQ(icon.origin.x, 20 * sw);
    EXPECT_DOUBLE_EQ(icon.origin.y, (44 - 15 * sh) / 2);
    EXPECT_DOUBLE_EQ(icon.size.width, 13 * sw);
}

TEST_F(LoginTextFieldTest, TheLeftViewIsPlacedByItsRectangle)
{
    auto field = LoginTextField::create(CGRectMake(0, 0, 300, 44));
    auto icon = UIView::create();
    field->setLeftView(icon);
    field->setLeftViewMode(UITextFieldViewMode::Always);
    field->layoutSubviews();
    EXPECT_EQ(icon->frame(), CGRectMake(20, 14.5, 13, 15));
}

}  // namespace
