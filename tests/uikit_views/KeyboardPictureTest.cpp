// The on-screen keyboard as the screen shows it: drawn over every window where it lies
// while a text input has the focus, gone with the focus.
#include "platform/graphics/UIImage.h"
#include "platform/host/Screenshot.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "tests/graphics/Pixels.h"
#include "tests/support/PlatformTest.h"

namespace {

using graphics_test::Pixel;

class KeyboardPictureTest : public PlatformTest {
protected:
    void TearDown() override
    {
        // The keyboard is shared between tests; resetting it keeps one test's focus from leaving a
        // keyboard on the next test's screen.
        platform::Keyboard::shared().reset();
        PlatformTest::TearDown();
    }
};

TEST_F(KeyboardPictureTest, TheKeyboardShowsOverEveryWindowWhileATextFieldHasTheFocus)
{
    const Pixel kKeyboardGrey{209, 213, 219, 255}, kKey{255, 255, 255, 255}, kRed{255, 0, 0, 255};
    // Each profile changes the screen size, scale and keyboard height, so every check runs once
    // per device.
    for (const DeviceProfile& device :
        {DeviceProfile::iphone6(), DeviceProfile::iphone4s(), DeviceProfile::iphone6plus()}) {
        SCOPED_TRACE(device.name);
        DeviceProfile::setCurrent(device);
        // Clears any keyboard left over from the previous profile's iteration.
        platform::Keyboard::shared().reset();
        auto window = UIWindow::create(CGRectMake(0, 0, device.widthPoints, device.heightPoints));
        window->setBackgroundColor(UIColor::redColor());
        auto field = UITextField::create(CGRectMake(10, 40, 200, 30));
        window->addSubview(field);
        window->makeKeyAndVisible();
        // A second window in front, as an alert's, lies under the keyboard too.
        auto front = UIWindow::create(CGRectMake(0, device.heightPoints - 100, device.widthPoints, 100));
        front->setBackgroundColor(UIColor::redColor());
        front->setHidden(false);

        ASSERT_TRUE(field->becomeFirstResponder());
        const CGRect keyboard = platform::Keyboard::shared().shownFrame();
        EXPECT_EQ(keyboard.height(), device.keyboardHeight);
        const auto shown = platform::captureScreen();
        ASSERT_NE(shown, nullptr);
        // A point given from the keyboard's top-left corner, in the screen's pixels.
        const auto at = [&](const UIImage& screen, double x, double y) {
            // Offsets in points are added to the keyboard's origin and then multiplied by the
            // scale to find the pixel.
            return graphics_test::pixelAt(
                screen, int((keyboard.minX() + x) * device.scale), int((keyboard.minY() + y) * device.scale));
        };
        // unit is one tenth of the keyboard's width, so x = unit falls between the first and
        // second keys; rows scales y positions given for a 216-point-high keyboard. On a
        // 375-point-wide screen, for example, a unit is 37.5 points.
        const double unit = keyboard.width() / 10, rows = keyboard.height() / 216;
        struct Spot {
            const char* what;
            double x, y;
            Pixel colour;
        };
        const Spot spots[] = {
            {"above the keyboard", 1, -2, kRed},
            {"the keyboard's top edge", 1, 1, kKeyboardGrey},
            {"between the first row's keys", unit, 30 * rows, kKeyboardGrey},
            {"a letter key, above its label", unit * 0.5, 14 * rows, kKey},
            {"below the last row", unit * 5, 214 * rows, kKeyboardGrey},
            {"the space bar, beside its label", unit * 3, 180 * rows, kKey},
        };
        // Each spot may differ from its colour by 2 per channel.
        for (const Spot& spot : spots)
            EXPECT_TRUE(graphics_test::near(at(*shown, spot.x, spot.y), spot.colour, 2))
                << spot.what << ": " << at(*shown, spot.x, spot.y);
        // The first key carries its letter.
        const int left = int(keyboard.minX() * device.scale), top = int(keyboard.minY() * device.scale);
        // The first key's box, one unit wide and 50 scaled points tall from the keyboard's corner,
        // must hold dark ink, red below 100, for its letter.
        EXPECT_TRUE(graphics_test::inkBoxWithin(*shown,
            {left, top, left + int(unit * device.scale), top + int(50 * rows * device.scale)},
            [](const Pixel& p) { return p.r < 100; }));

        // With the focus gone, every spot, whether on the keyboard or not, must show the red
        // windows again.
        field->resignFirstResponder();
        const auto hidden = platform::captureScreen();
        for (const Spot& spot : spots)
            EXPECT_TRUE(graphics_test::near(at(*hidden, spot.x, spot.y), kRed, 2)) << "gone: " << spot.what;
        // Both windows are hidden so the next profile's screenshot does not show this iteration's
        // windows.
        front->setHidden(true);
        window->setHidden(true);
    }
}

}  // namespace
