/*
 * Checks the full life of a floating button that covers the window. Drawing it twice must leave a
 * single close button, with one background image for the normal state and another for the selected
 * state. A weak pointer then watches the button. After the test drops its own reference, tapping
 * the close button must be what lets the button go.
 */
#include "src/ui/FloatingButton.h"
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UIWindow.h"
#include "tests/app_ui/UiTestPrinters.h"
#include "tests/support/PlatformTest.h"

namespace {

using FloatingButtonTest = PlatformTest;

TEST_F(FloatingButtonTest, DrawingAddsOneCloseButtonThatRemovesTheFloatingButton)
{
    auto window = UIWindow::create(CGRectMake(0, 0, 375, 667));
    window->makeKeyAndVisible();
    std::weak_ptr<FloatingButton> weak;
    {
        auto floating = FloatingButton::buttonWithType(UIButtonType::Custom);
        floating->setFrame(CGRectMake(0, 0, 375, 667));
        floating->setUrl(std::string("http://example.test/promo"));
        window->addSubview(floating);
        // The local strong pointer dies with this block, so from here the window's subview list is
        // what keeps the button alive.
        weak = floating;
    }
    auto floating = weak.lock();
    floating->drawRect(floating->bounds());
    // The second draw shows that drawRect does not add a further close button on each pass.
    floating->drawRect(floating->bounds());

    UIButton* close = floating->closeButton();
    ASSERT_NE(close, nullptr);
    // The close button is 100 wide at x 275, so its right edge meets the 375-point window edge.
    EXPECT_EQ(close->frame(), CGRectMake(275, 64, 100, 50));
    EXPECT_EQ(close->backgroundImageForState(UIControlStateNormal)->name(), "jumpBtnicon_1");
    EXPECT_EQ(close->backgroundImageForState(UIControlStateSelected)->name(), "jumpBtnicon");
    EXPECT_EQ(floating->subviews().size(), 3u) << "title label, image view and one close button";
    EXPECT_EQ(floating->url(), std::optional<std::string>("http://example.test/promo"));

    // With the test's reference gone, the weak pointer can expire only once the close button's tap
    // has taken the button out of the window.
    floating.reset();
    auto touched = platform::tapAt(*window, CGPointMake(300, 80));
    EXPECT_EQ(touched.get(), close);
    touched.reset();
    runUntilIdle();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
