/*
 * Tests the scroll view's paging, edge bounce, animated and programmatic offsets, and how a drag
 * is shared with buttons and with a table around the strip. The fixture builds a strip with three
 * full-width button pages and attaches a recorder before the first settle. The tests expect each
 * test to start at offset 0 with an empty call log. Touches come from the fixture's drag, tap and
 * TouchSession helpers. The tests check offsets, button taps and the recorder's exact call list.
 */
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "tests/uikit_lists/ListsFixture.h"

#include <string>
#include <vector>

namespace {

// Records the scroll delegate calls in order, with the offset at each.
struct ScrollRecorder : UIScrollViewDelegate {
    // One entry per delegate callback, in the order they arrive. Tests compare the whole vector,
    // so any extra or missing callback fails them.
    std::vector<std::string> calls;
    void scrollViewWillBeginDragging(UIScrollView*) override { calls.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(UIScrollView*, bool decelerate) override
    {
        calls.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override
    {
        // The offset is cut to an int, so the entry reads "didEndDecelerating@375" with no
        // fractional part.
        calls.push_back("didEndDecelerating@" + std::to_string(int(scrollView->contentOffset().x)));
    }
    void scrollViewDidEndScrollingAnimation(UIScrollView*) override { calls.push_back("didEndScrollingAnimation"); }
};

class ScrollViewTest : public ListsTest {
protected:
    // A banner-like strip: three full-width pages of buttons, paging on.
    void SetUp() override
    {
        ListsTest::SetUp();
        // The strip spans window y 100 to 250, so drags at y 175 land on it. Each page is as wide
        // as the strip, so the content width of 1125 allows offsets from 0 to 750.
        pager = UIScrollView::create(CGRectMake(0, 100, 375, 150));
        pager->setPagingEnabled(true);
        pager->setContentSize(CGSizeMake(3 * 375, 150));
        pager->setDelegate(recorder);
        for (int i = 0; i < 3; ++i) {
            auto button = UIButton::create(CGRectMake(i * 375, 0, 375, 150));
            // Counts releases inside any of the three buttons. A stroke that began on a button
            // must leave this at zero.
            button->addTarget([this](UIControl*) { ++buttonTaps; }, UIControlEventTouchUpInside);
            pager->addSubview(button);
        }
        window->addSubview(pager);
        settle();
    }

    std::shared_ptr<UIScrollView> pager;
    // The recorder is built at member initialisation, so it already exists when SetUp passes it to
    // setDelegate.
    std::shared_ptr<ScrollRecorder> recorder = std::make_shared<ScrollRecorder>();
    int buttonTaps = 0;
};

TEST_F(ScrollViewTest, DragOverButtonsTurnsPagesAndSnapsBackFromShortStrokes)
{
    struct Case {
        double fromX, toX;
        double expectedX;
    };
    // Strokes of a third of a page or more turn one page that way; shorter ones snap back.
    const Case cases[] = {{300, 100, 375}, {300, 250, 375}, {100, 300, 0}, {100, 160, 0}, {300, 50, 375}};
    // Each case starts where the last one ended. 300 to 100 moves 200 leftward, more than 125 (a
    // third of 375), so the offset goes 0 to 375. 300 to 250 is only 50, so it stays at 375. 100
    // to 300 goes back to 0. 100 to 160 is 60, so it stays at 0. 300 to 50 is 250, so it goes to
    // 375.
    for (const auto& c : cases) {
        drag(CGPointMake(c.fromX, 175), CGPointMake(c.toX, 175));
        EXPECT_EQ(pager->contentOffset().x, c.expectedX) << c.fromX << " -> " << c.toX;
        EXPECT_EQ(pager->contentOffset().y, 0);
        // The drag helper is expected to return with neither dragging nor deceleration still
        // running.
        EXPECT_FALSE(pager->isDragging());
        EXPECT_FALSE(pager->isDecelerating());
    }
    // The drags began on buttons: none of them was pressed.
    EXPECT_EQ(buttonTaps, 0);
    // At offset 375, window x 187 is content x 562, which is on the second button. One tap counts
    // once, so the buttons still take taps after the drags.
    tap(CGPointMake(187, 175));
    EXPECT_EQ(buttonTaps, 1);
}

TEST_F(ScrollViewTest, ReleaseEndsDraggingThenDecelerationOnThePage)
{
    drag(CGPointMake(300, 175), CGPointMake(100, 175));
    // Decelerate is true on release, and deceleration ends on the page at 375. No
    // scrolling-animation callback comes from a drag.
    EXPECT_EQ(recorder->calls,
        (std::vector<std::string>{"willBeginDragging", "didEndDragging(decelerate)", "didEndDecelerating@375"}));
}

TEST_F(ScrollViewTest, DragPastTheEdgeRubberBandsAndComesBack)
{
    // With paging off, the release does not snap to a page, so only the return from past the edge
    // is measured.
    pager->setPagingEnabled(false);
    platform::TouchSession finger(*window, CGPointMake(100, 175));
    // The finger moves 200 points rightward in total at offset 0. Past the left edge the content
    // moves half that, so the offset is -100.
    finger.moveTo(CGPointMake(150, 175));
    finger.moveTo(CGPointMake(300, 175));
    // 200 points to the right at the left edge: the content follows at half speed.
    EXPECT_EQ(pager->contentOffset().x, -100);
    // After the finger lifts and things settle, the offset returns to 0, the smallest allowed.
    finger.end();
    settle();
    EXPECT_EQ(pager->contentOffset().x, 0);
}

TEST_F(ScrollViewTest, AnimatedOffsetLandsAfterTheAnimation)
{
    // An animated set leaves the offset at 0 through a settle. It reaches 750 only after
    // animationDuration and gives exactly one animation-end callback with no deceleration
    // callbacks.
    pager->setContentOffset(CGPointMake(750, 0), true);
    settle();
    EXPECT_EQ(pager->contentOffset().x, 0);
    advance(UIScrollView::animationDuration);
    EXPECT_EQ(pager->contentOffset().x, 750);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"didEndScrollingAnimation"}));
}

TEST_F(ScrollViewTest, ScrollRectToVisibleMovesTheLeastAndStaysInTheContent)
{
    // Content 375..750 is out of view at offset 0, so the strip moves the least that shows it:
    // offset 375. Then 400..500 is already inside 375..750, so there is no move. Then 2000..2375
    // lies past the 1125-point content, so the offset stops at 1125 - 375 = 750.
    pager->scrollRectToVisible(CGRectMake(375, 0, 375, 150), false);
    EXPECT_EQ(pager->contentOffset().x, 375);
    pager->scrollRectToVisible(CGRectMake(400, 0, 100, 150), false);  // already in view
    EXPECT_EQ(pager->contentOffset().x, 375);
    pager->scrollRectToVisible(CGRectMake(2000, 0, 375, 150), false);  // beyond the end
    EXPECT_EQ(pager->contentOffset().x, 750);
}

TEST_F(ScrollViewTest, VerticalDragOnAHorizontalStripScrollsTheTableAroundIt)
{
    // The home screen's carousel sits in a row of a vertical table.
    struct Rows : UITableViewDataSource {
        // Row 0's cell gets this same pager as its subview each time that cell is built.
        std::shared_ptr<UIScrollView> strip;
        long numberOfRowsInSection(UITableView*, long) override { return 30; }
        std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView*, const NSIndexPath& path) override
        {
            auto cell = UITableViewCell::create();
            if (path.row == 0)
                cell->contentView()->addSubview(strip);
            return cell;
        }
    };
    // The pager leaves the window and moves to origin 0,0 so that it fills row 0, which is 150
    // high.
    pager->removeFromSuperview();
    pager->setFrame(CGRectMake(0, 0, 375, 150));
    auto rows = std::make_shared<Rows>();
    rows->strip = pager;
    auto table = UITableView::create(CGRectMake(0, 0, 375, 667));
    table->setRowHeight(150);
    table->setDataSource(rows);
    window->addSubview(table);
    settle();

    // This stroke starts at window y 140, on the strip in row 0, and moves 100 upward. The table
    // takes it and scrolls to 100, and the strip keeps offset 0.
    drag(CGPointMake(187, 140), CGPointMake(187, 40));
    EXPECT_EQ(table->contentOffset().y, 100);
    EXPECT_EQ(pager->contentOffset().x, 0);
    // The strip now shows from y -100 to 50.
    drag(CGPointMake(300, 30), CGPointMake(60, 30));
    // Window y 30 is still on the strip. A 240-point leftward stroke is more than a third of a
    // page, so the strip turns to 375 while the table stays at 100.
    EXPECT_EQ(pager->contentOffset().x, 375);
    EXPECT_EQ(table->contentOffset().y, 100);
}

}  // namespace
