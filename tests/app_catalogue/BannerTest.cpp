// The banner carousel: one button per poster (five at most), the page indicator, the
// five-second turn with its jump back to the first poster, taps to the delegate, and
// lists that are no lists.
#include "src/catalogue/home/Banner.h"
#include "platform/uikit/UIButton.h"
#include "tests/app_catalogue/HomeFixture.h"

namespace {

// The delegate records each poster it is handed, so the tests can compare the list entry with what
// a tap delivered.
class RecordingBannerDelegate : public BannerDelegate {
public:
    void BannerClick(const Json& poster) override { taps.push_back(poster); }
    std::vector<Json> taps;
};

// The posters share one image path and have ids from 1 to count, with a null type.
Json posters(int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"id", i + 1}, {"type", nullptr}, {"imagePath", "/images/posters/banner-1.png"}});
    return list;
}

class BannerTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        banner = Banner::create();
        banner->setFrame(CGRectMake(0, 0, 375, 150));
        banner->setDelegate(delegate);
    }

    // Only the UIButton children of the scroll view are collected, in the order of its subviews,
    // so index i is page i.
    std::vector<UIButton*> buttons()
    {
        std::vector<UIButton*> found;
        for (const auto& view : banner->scrollView()->subviews())
            if (auto* button = dynamic_cast<UIButton*>(view.get()))
                found.push_back(button);
        return found;
    }
    double offsetX() { return banner->scrollView()->contentOffset().x; }
    long page() { return banner->pageControl()->currentPage(); }

    // The delegate is held here. ATapSends... releases it to check a tap made with no delegate
    // left.
    std::shared_ptr<RecordingBannerDelegate> delegate = std::make_shared<RecordingBannerDelegate>();
    std::shared_ptr<Banner> banner;
};

TEST_F(BannerTest, SevenPostersGiveFivePagesOfFullWidthButtons)
{
    banner->setList(posters(7));
    const auto shown = buttons();
    ASSERT_EQ(shown.size(), 5u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Button i sits at x = 375 * i, so the fifth button, index 4, starts at x = 1500. Its tag
        // is its index.
        EXPECT_EQ(shown[i]->frame(), CGRectMake(375.0 * i, 0, 375, 150));
        EXPECT_EQ(shown[i]->tag(), long(i));
    }
    // Five pages of 375 points give a content width of 1875.
    EXPECT_EQ(banner->scrollView()->contentSize(), CGSizeMake(375 * 5, 150));
    EXPECT_TRUE(banner->scrollView()->isPagingEnabled());
    EXPECT_EQ(banner->pageControl()->numberOfPages(), 5);
    EXPECT_TRUE(banner->pageControl()->showsDots());
    EXPECT_EQ(banner->pageControl()->frame(), CGRectMake(0, 135, 375, 10));
    EXPECT_EQ(banner->pageControl()->currentPageIndicatorTintColor(), UIColor::rgb255(254, 48, 69));
    // The indicator stays in front of the pages.
    EXPECT_EQ(banner->subviews().back(), banner->pageControl());
    // The banner keeps all seven posters even though only five are shown.
    EXPECT_EQ(banner->list().size(), 7u);

    // Each page loads its poster's image from the server.
    runUntilIdle();
    // Once the run loop is idle, the first page's poster image has been loaded from the server.
    EXPECT_NE(shown[0]->backgroundImageForState(UIControlStateNormal), nullptr);
}

TEST_F(BannerTest, ThreePostersTurnEveryFiveSecondsAndJumpBackToTheFirst)
{
    banner->setList(posters(3));
    advance(4.9);
    EXPECT_EQ(page(), 0);

    // The page changes at the five-second tick, while the offset moves only when the scroll
    // animation ends.
    advance(0.1);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(offsetX(), 0);  // animated: the offset lands at the end of the animation
    advance(UIScrollView::animationDuration);
    EXPECT_EQ(offsetX(), 375);

    advance(5 - UIScrollView::animationDuration);
    EXPECT_EQ(page(), 2);
    advance(UIScrollView::animationDuration);
    EXPECT_EQ(offsetX(), 750);

    // The tick after the last page goes back to page 0, and the offset is 0 at once, with no
    // animation.
    advance(5 - UIScrollView::animationDuration);
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(offsetX(), 0);  // the wrap is a jump
}

TEST_F(BannerTest, GivingTheListAgainKeepsOneTimerAndThePageShown)
{
    banner->setList(posters(4));
    advance(5 + UIScrollView::animationDuration);
    ASSERT_EQ(page(), 1);
    banner->setList(posters(4));
    banner->setList(posters(4));
    EXPECT_EQ(page(), 1);
    // The total time reaches 10 seconds, the second tick, and the page moves one step. So setting
    // the list again neither restarted the timer nor added a second one.
    advance(5 - UIScrollView::animationDuration);
    EXPECT_EQ(page(), 2);  // one step: a second timer would have moved it twice
    EXPECT_TRUE(banner->isAutoScrolling());

    // Once auto-scroll is off, ten seconds of ticks leave the page where it was.
    banner->setAutoScroll(false);
    advance(10);
    EXPECT_EQ(page(), 2);
}

TEST_F(BannerTest, OnePosterHidesTheIndicatorAndTicksStayOnIt)
{
    // With a single poster the dots are hidden, and the ticks never move the page or the offset.
    banner->setList(posters(1));
    EXPECT_FALSE(banner->pageControl()->showsDots());
    advance(10);
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(offsetX(), 0);
}

TEST_F(BannerTest, ListsThatAreNoListsShowNothingAndTicksChangeNothing)
{
    // A null, an object, an empty array and a string each replace a real three-poster list and
    // leave no buttons. tick() and scrollToPage(3) then stay on page 0.
    for (const Json& list : {Json(nullptr), Json::object(), Json::array(), Json("posters")}) {
        banner->setList(posters(3));
        banner->setList(list);
        EXPECT_TRUE(buttons().empty()) << list.dump();
        EXPECT_EQ(banner->pageControl()->numberOfPages(), 0) << list.dump();
        EXPECT_FALSE(banner->pageControl()->showsDots()) << list.dump();
        banner->tick();
        banner->scrollToPage(3);
        EXPECT_EQ(page(), 0) << list.dump();
    }
}

TEST_F(BannerTest, ScrollToPageClampsToTheLastPage)
{
    banner->setList(posters(3));
    // With three posters, page 9 is clamped to page 2, which is offset 2 * 375 = 750.
    banner->scrollToPage(9);
    advance(UIScrollView::animationDuration);
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(offsetX(), 750);
}

TEST_F(BannerTest, ATapSendsThePosterToTheDelegateAndASwipeMovesTheIndicator)
{
    Json list = posters(3);
    // The third poster's type is changed, so receiving it shows that the delegate gets that poster
    // itself.
    list[2]["type"] = 1;
    banner->setList(list);
    buttons()[2]->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_EQ(delegate->taps.size(), 1u);
    EXPECT_EQ(delegate->taps[0], list[2]);

    // An offset of 750 divided by a page width of 375 gives page 2. The indicator follows once
    // deceleration ends.
    banner->scrollView()->setContentOffset(CGPointMake(750, 0));
    banner->scrollViewDidEndDecelerating(banner->scrollView().get());
    EXPECT_EQ(page(), 2);

    // Without a delegate a tap does nothing.
    delegate.reset();
    // With the delegate released, the tap must simply return, and nothing is recorded.
    buttons()[0]->sendActionsForControlEvents(UIControlEventTouchUpInside);
}

}  // namespace
