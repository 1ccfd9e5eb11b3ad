// The first-launch guide as a person goes through it on each phone: page by page with
// taps, then the start area on the last page, which puts the tab bar shell on the window.
#include "platform/uikit/UIImageView.h"
#include "src/ui/UserGuideViewController.h"
#include "tests/flows/StartupFixture.h"

namespace {

struct Phone {
    DeviceProfile profile;
    const char* suffix;
    CGRect start;  // the start area, in screen points
};

class StartupGuideTest : public StartupFixture, public ::testing::WithParamInterface<const char*> {
protected:
    static Phone phone(const std::string& name)
    {
        if (name == "iphone4s")
            return {DeviceProfile::iphone4s(), "-4s", CGRectMake(95, 388, 130, 41)};
        if (name == "iphone6plus")
            return {DeviceProfile::iphone6plus(), "-6p", CGRectMake(122.544, 612.414, 168.912, 55.172)};
        return {DeviceProfile::iphone6(), "-6p", CGRectMake(111, 555, 153, 50)};
    }

    UserGuideView& guide()
    {
        auto* screen = dynamic_cast<UserGuideViewController*>(root());
        EXPECT_NE(screen, nullptr);
        return *screen->userGuideView();
    }
};

TEST_P(StartupGuideTest, TheStartAreaOfTheLastPageEndsTheGuideInTheShell)
{
    const Phone p = phone(GetParam());
    ASSERT_TRUE(launch(p.profile));
    auto guideView = std::static_pointer_cast<UserGuideView>(guide().shared_from_this());
    const CGSize screen = window().bounds().size;

    // Each page shows its image of the bundle once it is on screen.
    const std::string s = p.suffix;
    const std::vector<std::string> names{"userGuide_1" + s, "userGuide_2" + s, "userGuide_3" + s, "userGuide_4" + s};
    const auto expectPageShown = [&](int page) {
        const auto& view = guideView->subviews()[std::size_t(page)];
        EXPECT_EQ(view->displayedImageName(), names[std::size_t(page)]);
        EXPECT_NE(dynamic_cast<UIImageView&>(*view).image(), nullptr) << "the bundle has page " << page;
    };
    ASSERT_EQ(guideView->subviews().size(), 4u);
    expectPageShown(0);

    // Where the start area is, a tap on the first pages only turns the page.
    const CGPoint startCentre =
        CGPointMake(p.start.origin.x + p.start.size.width / 2, p.start.origin.y + p.start.size.height / 2);
    for (int page = 1; page <= 3; ++page) {
        tap(startCentre);
        EXPECT_DOUBLE_EQ(guideView->contentOffset().x, page * screen.width);
        EXPECT_EQ(delegate->customTBC(), nullptr);
        expectPageShown(page);
    }
    const CGRect area = guideView->startButton()->convertRectToView(guideView->startButton()->bounds(), nullptr);
    EXPECT_NEAR(area.origin.x, p.start.origin.x, 0.001);
    EXPECT_NEAR(area.origin.y, p.start.origin.y, 0.001);
    EXPECT_NEAR(area.size.width, p.start.size.width, 0.001);
    EXPECT_NEAR(area.size.height, p.start.size.height, 0.001);

    tap(startCentre);
    auto shell = delegate->customTBC();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(root(), shell.get());
    EXPECT_TRUE(guideView->hasEnded());

    // The guide ends once: the scroll events still reaching it make no second shell.
    guideView->setContentOffset(CGPointMake(guideView->contentSize().width, 0));
    guideView->intoAction();
    loop().runUntilIdle();
    EXPECT_EQ(delegate->customTBC(), shell);
    EXPECT_EQ(root(), shell.get());
}

TEST_P(StartupGuideTest, DraggingTheLastPageBeyondTheEndEndsTheGuideOnce)
{
    const Phone p = phone(GetParam());
    ASSERT_TRUE(launch(p.profile));
    auto guideView = std::static_pointer_cast<UserGuideView>(guide().shared_from_this());
    const CGFloat w = window().bounds().size.width;
    const CGFloat h = window().bounds().size.height;
    guideView->setContentOffset(CGPointMake(3 * w, 0));

    // A long stroke to the left: past the end the content follows at half speed, and every
    // move past 70 points is a scroll event past the threshold.
    std::shared_ptr<CustomTabBarController> firstShell;
    platform::TouchSession finger(window(), CGPointMake(w - 10, h / 3));
    for (int step = 1; step <= 30; ++step) {
        finger.moveTo(CGPointMake(w - 10 - step * 10, h / 3));
        if (!firstShell)
            firstShell = delegate->customTBC();
    }
    finger.end();
    loop().runUntilIdle();
    ASSERT_NE(firstShell, nullptr);
    EXPECT_EQ(delegate->customTBC(), firstShell);
    EXPECT_EQ(root(), firstShell.get());
}

INSTANTIATE_TEST_SUITE_P(Phones, StartupGuideTest, ::testing::Values("iphone6", "iphone4s", "iphone6plus"));

using GuidePageLoadingTest = StartupFixture;

// The guide's pages are large (a screen of pixels each): a first launch reads the page on
// screen and, once its first frame is out, the next; paging on reads one page ahead.
TEST_F(GuidePageLoadingTest, ALaunchReadsThePageOnScreenAndTheNextOnly)
{
    const auto pagesRead = [] {
        std::vector<std::string> pages;
        for (const std::string& name : UIImage::loadedNames())
            if (name.starts_with("userGuide_"))
                pages.push_back(name);
        return pages;
    };
    UIImage::clearNamedCache();
    ASSERT_TRUE(launch());
    EXPECT_EQ(pagesRead(), (std::vector<std::string>{"userGuide_1-6p", "userGuide_2-6p"}));

    tap(CGPointMake(187, 100));  // one page on
    EXPECT_EQ(pagesRead(), (std::vector<std::string>{"userGuide_1-6p", "userGuide_2-6p", "userGuide_3-6p"}));
    tap(CGPointMake(187, 100));
    EXPECT_EQ(pagesRead().size(), 4u);
}

}  // namespace
