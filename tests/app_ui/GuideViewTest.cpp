// The guide pages shared by the first-launch guide and the usage guide: page images and
// the start area by screen, page turning, the three ways to end, and ending only once.
#include "platform/graphics/UIImage.h"
#include "platform/host/StatusBarContrast.h"
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "src/ui/ShowsTabBar.h"
#include "src/ui/UseGuideViewController.h"
#include "src/ui/UserGuideViewController.h"
#include "tests/app_ui/UiTestPrinters.h"
#include "tests/support/PlatformTest.h"

namespace {

// Stands for the application delegate: counts how often the guide asks for the shell.
class ShellCounter : public UIApplicationDelegate, public ShowsTabBar {
public:
    // Counts calls instead of building the tab-bar shell, so a test can see how many times a guide
    // has ended.
    void showTabBar() override { ++shown; }
    int shown = 0;
};

class GuideViewTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Clearing the shared application before setting the delegate keeps an earlier test's
        // state out; TearDown clears it again afterwards.
        UIApplication::sharedApplication()->reset();
        UIApplication::sharedApplication()->setDelegate(counter);
    }
    void TearDown() override
    {
        UIApplication::sharedApplication()->reset();
        PlatformTest::TearDown();
    }

    // The first-launch guide as the window's root.
    std::shared_ptr<UserGuideViewController> showFirstLaunchGuide()
    {
        const DeviceProfile& d = DeviceProfile::current();
        // The window takes the current device profile's size, so page frames and the start area
        // follow the profile under test.
        window = UIWindow::create(CGRectMake(0, 0, d.widthPoints, d.heightPoints));
        auto screen = UserGuideViewController::create();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        // Draining the loop lets the screen load and read its deferred page images before the test
        // looks at them.
        loop().runUntilIdle();
        return screen;
    }

    // The fixture holds the counter so that it outlives the application's use of it as delegate.
    std::shared_ptr<ShellCounter> counter = std::make_shared<ShellCounter>();
    std::shared_ptr<UIWindow> window;
};

CGPoint centre(CGRect r)
{
    return CGPointMake(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
}

// Starts from the iPhone 6 profile and changes only the point size, scale and pixel mode, keeping
// every other field.
DeviceProfile profile(double w, double h, double scale, double modeW, double modeH)
{
    DeviceProfile p = DeviceProfile::iphone6();
    p.widthPoints = w;
    p.heightPoints = h;
    p.scale = scale;
    p.modeWidthPixels = modeW;
    p.modeHeightPixels = modeH;
    return p;
}

// A 4s profile uses the "-4s" images and a fixed 130 x 41 start area at y 388. Every other case
// uses "-6p" and scales the 667-point design's area, 153 x 50 at y 555. Width follows screen
// width: on 414 points, 153 * 414 / 375 = 168.912, centred at x (414 - 168.912) / 2 = 122.544.
// Height and y follow screen height, as in 736 / 667 * 555.
TEST_F(GuideViewTest, PageImagesAndStartAreaFollowTheScreen)
{
    struct Case {
        DeviceProfile device;
        const char* suffix;
        CGRect start;
    };
    const Case cases[] = {
        {DeviceProfile::iphone4s(), "-4s", CGRectMake(95, 388, 130, 41)},
        {DeviceProfile::iphone6(), "-6p", CGRectMake(111, 555, 153, 50)},
        {DeviceProfile::iphone6plus(), "-6p", CGRectMake(122.544, 736.0 / 667 * 555, 168.912, 736.0 / 667 * 50)},
        // A 480-point screen not in the 640 x 960 mode takes the places of a 568-point one.
        {profile(320, 480, 1, 320, 480), "-6p",
            CGRectMake((320 - 130.56) / 2, 472.623688155922, 130.56, 42.578710644677656)},
        {profile(320, 568, 2, 640, 1136), "-6p",
            CGRectMake((320 - 130.56) / 2, 568.0 / 667 * 555, 130.56, 568.0 / 667 * 50)},
    };
    for (const Case& c : cases) {
        // The profile is global, so each guide is created after it is set in order to pick it up.
        DeviceProfile::setCurrent(c.device);
        auto guide = UserGuideView::create();
        const std::string s = c.suffix;
        EXPECT_EQ(GuidePagesView::pageImageNames(),
            (std::vector<std::string>{"userGuide_1" + s, "userGuide_2" + s, "userGuide_3" + s, "userGuide_4" + s}));
        const CGRect f = guide->startButton()->frame();
        // The tolerance absorbs the rounding in the scaled values.
        EXPECT_NEAR(f.origin.x, c.start.origin.x, 1e-3) << c.device.name << " " << c.device.heightPoints;
        EXPECT_NEAR(f.origin.y, c.start.origin.y, 1e-3) << c.device.heightPoints;
        EXPECT_NEAR(f.size.width, c.start.size.width, 1e-3) << c.device.heightPoints;
        EXPECT_NEAR(f.size.height, c.start.size.height, 1e-3) << c.device.heightPoints;

        const CGFloat w = c.device.widthPoints, h = c.device.heightPoints;
        EXPECT_EQ(guide->frame(), CGRectMake(0, 0, w, h));
        // The four pages sit side by side, so the content is four screens wide.
        EXPECT_EQ(guide->contentSize(), CGSizeMake(4 * w, h));
        EXPECT_TRUE(guide->isPagingEnabled());
        EXPECT_FALSE(guide->showsHorizontalScrollIndicator());
        EXPECT_FALSE(guide->showsVerticalScrollIndicator());
        ASSERT_EQ(guide->subviews().size(), 4u);
        const auto& lastPage = guide->subviews()[3];
        EXPECT_EQ(lastPage->frame(), CGRectMake(3 * w, 0, w, h));
        // The start button sits inside the last page, and that page accepts touches; otherwise
        // taps would never reach the button.
        EXPECT_EQ(guide->startButton()->superview(), lastPage.get());
        EXPECT_TRUE(lastPage->isUserInteractionEnabled());
        EXPECT_EQ(guide->startButton()->displayedText(), "");
    }
}

TEST_F(GuideViewTest, DraggingBeyondTheLastPageEndsOnlyPastSeventyPoints)
{
    auto guide = UserGuideView::create();
    // This is where the last page fills the screen: 4w - w = 3w.
    const CGFloat end = guide->contentSize().width - guide->frame().size.width;
    // Being 70 points past the end is still not enough; the guide ends only beyond 70, as the 71
    // below shows.
    for (CGFloat beyond : {0.0, 60.0, 70.0}) {
        guide->setContentOffset(CGPointMake(end + beyond, 0));
        EXPECT_EQ(counter->shown, 0) << beyond;
    }
    guide->setContentOffset(CGPointMake(end + 71, 0));
    EXPECT_EQ(counter->shown, 1);
    EXPECT_TRUE(guide->hasEnded());

    // Every later event past the threshold used to end the guide again (a new shell each).
    guide->setContentOffset(CGPointMake(end + 90, 0));
    guide->setContentOffset(CGPointMake(end + 140, 0));
    // Once the guide has ended, neither calling its actions directly nor dragging further adds a
    // second showTabBar.
    guide->intoAction();
    guide->changePage();
    EXPECT_EQ(counter->shown, 1);
}

TEST_F(GuideViewTest, TapsTurnThePagesAndATapOnTheLastPageOutsideTheStartAreaEnds)
{
    auto screen = showFirstLaunchGuide();
    auto guide = screen->userGuideView();
    const CGFloat w = window->bounds().size.width;
    for (int page = 1; page <= 3; ++page) {
        // Each tap sits in the upper part of the screen, away from the start area, and turns one
        // page.
        platform::tapAt(*window, CGPointMake(w / 2, 100));
        EXPECT_DOUBLE_EQ(guide->contentOffset().x, page * w);
    }
    EXPECT_EQ(counter->shown, 0);
    platform::tapAt(*window, CGPointMake(w / 2, 100));  // a whole page beyond the end
    EXPECT_EQ(counter->shown, 1);
}

TEST_F(GuideViewTest, TheStartAreaEndsTheGuide)
{
    auto screen = showFirstLaunchGuide();
    auto guide = screen->userGuideView();
    guide->setContentOffset(CGPointMake(3 * window->bounds().size.width, 0));
    // Converting to nullptr gives the start button's area in window coordinates, which is what
    // tapAt takes.
    const CGRect area = guide->startButton()->convertRectToView(guide->startButton()->bounds(), nullptr);
    platform::tapAt(*window, centre(area));
    EXPECT_EQ(counter->shown, 1);
    // A second tap on the start area after the end leaves the count at one.
    platform::tapAt(*window, centre(area));
    EXPECT_EQ(counter->shown, 1);
}

TEST_F(GuideViewTest, GuideScreenCoversTheWholeScreenWithItsPages)
{
    auto screen = showFirstLaunchGuide();
    auto guide = screen->userGuideView();
    EXPECT_EQ(screen->userGuideView(), guide);
    // The guide view points back to the screen that holds it.
    EXPECT_EQ(screen->userGuideView()->superVC().get(), screen.get());
    EXPECT_EQ(guide->superview(), screen->view().get());
    // The page on screen shows its image; the others get theirs as they come on screen.
    const auto& pages = guide->subviews();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_NE(dynamic_cast<UIImageView&>(*pages[0]).image(), nullptr);
    for (std::size_t page = 1; page < pages.size(); ++page) {
        // Scrolling each page into view is what gives it its image.
        guide->setContentOffset(CGPointMake(double(page) * window->bounds().size.width, 0));
        EXPECT_NE(dynamic_cast<UIImageView&>(*pages[page]).image(), nullptr) << page;
    }
}

// The first frame reads the page in view only; the next page is read once the run loop
// turns, and each move of the guide reads the page after the one it shows. Every page
// shows its own image once it is on screen.
TEST_F(GuideViewTest, PagesAreReadWhenInViewAndOneAhead)
{
    // Starting from an empty named-image cache keeps images loaded by earlier tests out of this
    // test.
    UIImage::clearNamedCache();
    const DeviceProfile& d = DeviceProfile::current();
    window = UIWindow::create(CGRectMake(0, 0, d.widthPoints, d.heightPoints));
    auto screen = UserGuideViewController::create();
    window->setRootViewController(screen);
    // Unlike showFirstLaunchGuide, this does not drain the loop yet, so the state before the loop
    // turns can be read.
    window->makeKeyAndVisible();
    auto guide = screen->userGuideView();
    const auto& pages = guide->subviews();
    ASSERT_EQ(pages.size(), 4u);
    // For each page, reads whether it has an image yet.
    const auto read = [&] {
        std::vector<bool> withImage;
        for (const auto& page : pages)
            withImage.push_back(dynamic_cast<UIImageView&>(*page).image() != nullptr);
        return withImage;
    };
    EXPECT_EQ(read(), (std::vector<bool>{true, false, false, false})) << "before the run loop turns";
    loop().runUntilIdle();
    EXPECT_EQ(read(), (std::vector<bool>{true, true, false, false}));

    struct Step {
        double offset;  // in pages
        std::vector<bool> read;
    };
    const Step steps[] = {
        {0.5, {true, true, true, false}},  // half way: pages 1 and 2 in view, 3 ahead
        {2, {true, true, true, true}},
        {3, {true, true, true, true}},
    };
    for (const Step& step : steps) {
        guide->setContentOffset(CGPointMake(step.offset * window->bounds().size.width, 0));
        EXPECT_EQ(read(), step.read) << step.offset;
    }
    const std::vector<std::string> names = GuidePagesView::pageImageNames();
    // Every page shows the image named for its own place in the list.
    for (std::size_t page = 0; page < pages.size(); ++page)
        EXPECT_EQ(pages[page]->displayedImageName(), names[page]) << page;
}

TEST_F(GuideViewTest, UsageGuideEndsBackOnTheRootScreenOfItsTab)
{
    const DeviceProfile& d = DeviceProfile::current();
    window = UIWindow::create(CGRectMake(0, 0, d.widthPoints, d.heightPoints));
    auto tabRoot = UIViewController::create();
    auto navigation = UINavigationController::create(tabRoot);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    auto usage = UseGuideViewController::create();
    // The usage guide is pushed over a tab's root screen rather than set as the window's root.
    navigation->pushViewController(usage, false);
    loop().runUntilIdle();

    auto guide = usage->userGuideView();
    guide->setContentOffset(CGPointMake(3 * d.widthPoints, 0));
    const CGRect area = guide->startButton()->convertRectToView(guide->startButton()->bounds(), nullptr);
    platform::tapAt(*window, centre(area));
    // Advancing the test clock and draining the loop lets anything scheduled after the tap run
    // before the stack is checked.
    advance(1);
    loop().runUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(navigation->topViewController(), tabRoot.get());
    EXPECT_EQ(counter->shown, 0);  // the usage guide never makes a shell
}

// The status bar lies over the pages' pale tops: its ink must read there on every page,
// in both guides (the usage guide pushed over a screen with the light style).
TEST_F(GuideViewTest, TheStatusBarReadsOnEveryPageOfBothGuidesOnEveryProfile)
{
    // Each profile builds both guides afresh, because page images and frames depend on the
    // profile.
    for (const DeviceProfile& device :
        {DeviceProfile::iphone4s(), DeviceProfile::iphone6(), DeviceProfile::iphone6plus()}) {
        DeviceProfile::setCurrent(device);
        auto firstLaunch = showFirstLaunchGuide();
        auto tabRoot = UIViewController::create();
        auto navigation = UINavigationController::create(tabRoot);
        auto usage = UseGuideViewController::create();
        navigation->pushViewController(usage, false);
        // The usage guide gets its own window with the same frame, since the first-launch guide
        // owns the fixture's window.
        auto usageWindow = UIWindow::create(window->frame());
        usageWindow->setRootViewController(navigation);
        const std::pair<const char*, GuidePagesView*> guides[] = {
            {"first launch", firstLaunch->userGuideView().get()}, {"usage", usage->userGuideView().get()}};
        for (const auto& [name, guide] : guides) {
            // The usage window becomes key only when its guide's turn comes, so the first-launch
            // guide is read while its own window is on screen.
            if (guide == usage->userGuideView().get())
                usageWindow->makeKeyAndVisible();
            loop().runUntilIdle();
            for (int page = 0; page < 4; ++page) {
                // Each failure is labelled with its device, guide and page.
                SCOPED_TRACE(std::string(device.name) + ", " + name + " guide, page " + std::to_string(page + 1));
                guide->setContentOffset(CGPointMake(page * device.widthPoints, 0));
                auto reading = platform::readStatusBar();
                ASSERT_TRUE(reading.has_value());
                // The reading names the part of the status bar found under it, so a failure shows
                // where the ink did not read.
                EXPECT_GE(reading->contrast, platform::kLeastStatusBarContrast) << "under its " << reading->part;
            }
        }
        // Hiding the usage window keeps it off screen while the next profile's first-launch guide
        // is read.
        usageWindow->setHidden(true);
    }
}

}  // namespace
