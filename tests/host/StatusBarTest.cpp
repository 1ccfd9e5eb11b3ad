// The status bar over the screen's top 20 points: its ink follows the top screen's
// preferred style (the application's when the screen prefers none) and the hidden flag, its time is fixed unless the
// clock is followed, and its pieces sit where iOS 7 puts them on every screen width.
#include "platform/host/StatusBar.h"
#include "platform/host/Screenshot.h"
#include "platform/host/StatusBarTime.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/graphics/Pixels.h"
#include "tests/support/PlatformTest.h"

#include <cmath>
#include <optional>

using graphics_test::Box;
using graphics_test::Pixel;

namespace {

// The window under the bar is mid grey, so that both white and black ink stand out.
constexpr int backgroundGrey = 128;

// A pixel counts as white ink only when all three channels are above 200, far from the 128 grey
// background. A half-and-half blend of white and grey comes to about 191, so such edge pixels do
// not count.
bool whiteInk(const Pixel& p)
{
    return p.r > 200 && p.g > 200 && p.b > 200;
}

// A pixel counts as black ink only when every channel is below 60, which is just as far below the
// grey as the white test sits above it.
bool blackInk(const Pixel& p)
{
    return p.r < 60 && p.g < 60 && p.b < 60;
}

// Only the red channel is compared, with a tolerance of 8. For example, 137 counts as drawn and
// 136 does not.
bool notBackground(const Pixel& p)
{
    return std::abs(p.r - backgroundGrey) > 8;
}

// A screen that prefers a style of its own, or none (nullopt).
class StyledScreen : public UIViewController {
    MORAVI_CREATE(StyledScreen)
    std::optional<UIStatusBarStyle> preferred;
    // Falls back to the base class's answer when no style is stored. The "preferring none" case
    // relies on this to show the application's style.
    UIStatusBarStyle preferredStatusBarStyle() const override
    {
        return preferred.value_or(UIViewController::preferredStatusBarStyle());
    }

protected:
    StyledScreen() = default;
};

class StatusBarTest : public PlatformTest {
protected:
    // Resets the shared application and returns the time to its default fixed state before the
    // base tear-down. Otherwise the style, the hidden flag and clock following would carry into
    // the next test.
    void TearDown() override
    {
        UIApplication::sharedApplication()->reset();
        platform::StatusBarTime::fix(platform::StatusBarTime::fixedByDefault);
        PlatformTest::TearDown();
    }

    // The screen with a grey window covering it, as the host captures it.
    std::shared_ptr<UIImage> capture()
    {
        // The window is made on the first capture only, at the current device's size. The layout
        // test resets it after switching devices so that the next capture builds a window of the
        // new width.
        if (!window) {
            const DeviceProfile& device = DeviceProfile::current();
            window = UIWindow::create(CGRectMake(0, 0, device.widthPoints, device.heightPoints));
            // 128/255 is about 0.502, which gives back the same 128 grey in the captured pixels.
            window->setBackgroundColor(UIColor::white(backgroundGrey / 255.0));
            window->makeKeyAndVisible();
        }
        return platform::captureScreen();
    }

    // The pixels of the bar (scale 2) between two x positions in points.
    static Box barBetween(double fromX, double toX)
    {
        // Assumes the device draws at scale 2. For example, barBetween(0, 375) covers x 0 to 750
        // and y 0 to 40 when the bar is 20 points high.
        return {int(fromX * 2), 0, int(toX * 2), int(platform::statusBarHeight * 2)};
    }

    std::shared_ptr<UIWindow> window;
};

TEST_F(StatusBarTest, InkIsWhiteForTheLightStyleBlackForTheDefaultAndAbsentWhileHidden)
{
    struct Case {
        const char* name;
        UIStatusBarStyle style;
        bool hidden;
        bool white, black;
    };
    // The hidden case keeps LightContent, so a missing white ink there comes from the hidden flag
    // alone and not from the style.
    const Case cases[] = {
        {"light", UIStatusBarStyle::LightContent, false, true, false},
        {"default", UIStatusBarStyle::Default, false, false, true},
        {"hidden", UIStatusBarStyle::LightContent, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIApplication::sharedApplication()->setStatusBarStyle(c.style);
        UIApplication::sharedApplication()->setStatusBarHidden(c.hidden);
        auto screen = capture();
        ASSERT_NE(screen, nullptr);
        const Box bar = barBetween(0, 375);
        EXPECT_EQ(bool(graphics_test::inkBoxWithin(*screen, bar, whiteInk)), c.white);
        EXPECT_EQ(bool(graphics_test::inkBoxWithin(*screen, bar, blackInk)), c.black);
        // Nothing is drawn below the bar's 20 points.
        EXPECT_FALSE(graphics_test::inkBoxWithin(*screen, {0, 40, 750, 80}, notBackground));
    }
}

TEST_F(StatusBarTest, TheTopScreensPreferredStyleDecidesItsInk)
{
    struct Case {
        const char* name;
        std::optional<UIStatusBarStyle> preferred;
        bool white, black;
    };
    const Case cases[] = {
        {"a pale screen preferring the default style", UIStatusBarStyle::Default, false, true},
        {"a screen preferring light content", UIStatusBarStyle::LightContent, true, false},
        {"a screen preferring none: the application's", std::nullopt, true, false},
    };
    // The application prefers light content, so black ink can only come from the screen's own
    // choice, and the nullopt case must show white.
    UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = StyledScreen::create();
        screen->preferred = c.preferred;
        // The screen is painted the same grey as the window, so the ink tests keep the same
        // background.
        screen->view()->setBackgroundColor(UIColor::white(backgroundGrey / 255.0));
        // Makes sure the window exists before the root is set, since the window is only created
        // inside capture().
        capture();
        window->setRootViewController(screen);
        auto shown = capture();
        const Box bar = barBetween(0, 375);
        EXPECT_EQ(bool(graphics_test::inkBoxWithin(*shown, bar, whiteInk)), c.white);
        EXPECT_EQ(bool(graphics_test::inkBoxWithin(*shown, bar, blackInk)), c.black);
    }
}

TEST_F(StatusBarTest, TheTimeIsCentredTheSignalAtTheLeftAndTheBatteryAtTheRightOnEveryScreen)
{
    UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent);
    for (const DeviceProfile& device :
        {DeviceProfile::iphone4s(), DeviceProfile::iphone6(), DeviceProfile::iphone6plus()}) {
        SCOPED_TRACE(device.name);
        // Switching the device alone is not enough: the old window keeps its size until reset
        // forces capture() to build a new one.
        DeviceProfile::setCurrent(device);
        window.reset();
        auto screen = capture();
        ASSERT_NE(screen, nullptr);
        const double width = device.widthPoints, scale = device.scale;
        // The bar is as wide as the image and 20 points high at the device's scale, for example 60
        // pixels at scale 3.
        const Box bar{0, 0, screen->pixelWidth(), int(platform::statusBarHeight * scale)};
        // The time is looked for in the middle third only. On a 375-point screen at scale 2 that
        // is pixels 250 to 500.
        auto time = graphics_test::inkBoxWithin(
            *screen, {int(width / 3 * scale), 0, int(width * 2 / 3 * scale), bar.y1}, whiteInk);
        ASSERT_TRUE(time);
        // The time's centre must lie within 2 points of the screen's centre, whatever the width.
        EXPECT_NEAR(time->midX(), width / 2 * scale, 2 * scale);
        EXPECT_GT(time->x1 - time->x0, 15 * scale) << "\"9:41\" in 12 points";
        // The signal is looked for in the leftmost 40 points, and its left edge must sit within
        // one point of 6.
        auto signal = graphics_test::inkBoxWithin(*screen, {0, 0, int(40 * scale), bar.y1}, whiteInk);
        ASSERT_TRUE(signal);
        EXPECT_NEAR(signal->x0, 6 * scale, scale);
        // The battery is looked for in the rightmost 40 points. On a 414-point screen at scale 3
        // its right edge must be near (414 - 6) × 3 = 1224.
        auto battery = graphics_test::inkBoxWithin(*screen, {int((width - 40) * scale), 0, bar.x1, bar.y1}, whiteInk);
        ASSERT_TRUE(battery);
        EXPECT_NEAR(battery->x1, (width - 6) * scale, scale);
        EXPECT_NEAR(battery->midY(), bar.midY(), scale);
    }
}

TEST_F(StatusBarTest, TheTimeStaysFixedAsTheClockRunsUntilTheClockIsFollowed)
{
    UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent);
    // Points 150 to 225 bracket 187.5, the centre of a 375-point screen, which is where the time
    // is drawn.
    const Box middle = barBetween(150, 225);
    auto timeInk = [&] { return graphics_test::inkBoxWithin(*capture(), middle, whiteInk); };
    // Gathers every pixel row by row, so two captures can be compared exactly and not just by ink
    // box.
    auto timeBytes = [&] {
        auto screen = capture();
        std::vector<Pixel> pixels;
        for (int y = middle.y0; y < middle.y1; ++y)
            for (int x = middle.x0; x < middle.x1; ++x)
                pixels.push_back(graphics_test::pixelAt(*screen, x, y));
        return pixels;
    };

    EXPECT_EQ(platform::StatusBarTime::text(), "9:41");
    const auto fixedTime = timeBytes();
    // 3 × 3600 + 17 × 60 = 11820 seconds, enough to change the hour and the minute of a clock that
    // is followed.
    advance(3 * 3600 + 17 * 60);
    EXPECT_EQ(timeBytes(), fixedTime) << "a fixed time does not move with the clock";

    // The manual clock reads 2027-01-15 11:17 UTC by now: 19:17 in the phone's Shanghai.
    platform::StatusBarTime::followClock();
    // Once the clock is followed, the text reads the advanced manual clock and no longer the fixed
    // time.
    EXPECT_EQ(platform::StatusBarTime::text(), "19:17");
    ASSERT_TRUE(timeInk());
    const auto beforeTheMinute = timeBytes();
    // Counts the tasks run before the minute passes, so the redraw it triggers can be detected.
    const auto tasksBefore = loop().tasksRun();
    // Sixty seconds takes the clock past the next minute boundary.
    advance(60);
    EXPECT_EQ(platform::StatusBarTime::text(), "19:18");
    EXPECT_GT(loop().tasksRun(), tasksBefore) << "the new minute must make the window draw again";
    EXPECT_NE(timeBytes(), beforeTheMinute);
}

}  // namespace
