/*
 * Drives the run loop and a simulated clock through runUntilIdle and advance. It checks when views
 * get their layout and drawing passes, when animation completion blocks fire, how an image view
 * cycles its frames, and how a page control clamps its page and answers a tap. CountingView
 * records each layoutSubviews and drawRect call, so the tests compare counts before and after the
 * loop runs.
 */
#include "platform/graphics/UIGraphics.h"
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIPageControl.h"
#include "tests/uikit_views/ViewsTest.h"

#include <string>
#include <vector>

namespace {

class PassesAndAnimationTest : public ViewsTest {};

// Counts its passes; may add a subview while drawing, as some application views do.
class CountingView : public UIView {
    MORAVI_CREATE(CountingView)
    int layouts = 0;
    int draws = 0;
    bool addsWhileDrawing = false;
    std::shared_ptr<UIView> added;
    CGRect drawnRect{};
    void layoutSubviews() override { ++layouts; }
    void drawRect(CGRect rect) override
    {
        ++draws;
        drawnRect = rect;
        // Only the first draw adds a child, because added is set then and later draws see it.
        if (addsWhileDrawing && !added) {
            added = CountingView::create();
            added->setFrame(CGRectMake(0, 0, 10, 10));
            addSubview(added);
        }
    }

protected:
    // The constructor is protected, so instances come from create.
    CountingView() = default;
};

TEST_F(PassesAndAnimationTest, LayoutAndDisplayRunOnceWhenTheLoopIsIdleForViewsInAWindow)
{
    auto v = CountingView::create();
    v->setFrame(CGRectMake(0, 0, 100, 50));
    runUntilIdle();
    EXPECT_EQ(v->layouts, 0) << "out of a window: no passes";
    EXPECT_EQ(v->draws, 0);

    window->addSubview(v);
    v->setNeedsLayout();
    // Two requests made before the loop runs still yield one layout below.
    v->setNeedsLayout();
    EXPECT_EQ(v->layouts, 0) << "passes wait for the loop";
    runUntilIdle();
    EXPECT_EQ(v->layouts, 1);
    EXPECT_EQ(v->draws, 1);
    // The first draw covers the whole bounds.
    EXPECT_EQ(v->drawnRect, CGRectMake(0, 0, 100, 50));

    runUntilIdle();
    EXPECT_EQ(v->layouts, 1) << "nothing asked: nothing runs";
    v->setNeedsDisplay();
    runUntilIdle();
    // setNeedsDisplay redraws without a new layout.
    EXPECT_EQ(v->draws, 2);
    EXPECT_EQ(v->layouts, 1);

    v->setFrame(CGRectMake(0, 0, 120, 50));  // a new size lays out and draws again
    runUntilIdle();
    EXPECT_EQ(v->layouts, 2);
    EXPECT_EQ(v->draws, 3);

    v->setNeedsLayout();
    v->layoutIfNeeded();
    EXPECT_EQ(v->layouts, 3) << "layoutIfNeeded does it now";
}

TEST_F(PassesAndAnimationTest, ViewsAddedWhileDrawingAreLaidOutAndDrawnInTheSamePass)
{
    auto v = CountingView::create();
    v->addsWhileDrawing = true;
    v->setFrame(CGRectMake(0, 0, 100, 50));
    window->addSubview(v);
    runUntilIdle();
    ASSERT_TRUE(v->added);
    // The child was made in drawRect as a CountingView, so the cast matches its type.
    auto* added = static_cast<CountingView*>(v->added.get());
    // It was added during the draw phase, yet it still got both passes before runUntilIdle
    // returned.
    EXPECT_EQ(added->layouts, 1);
    EXPECT_EQ(added->draws, 1);
}

TEST_F(PassesAndAnimationTest, AnAnimationSetsTheFinalValuesAtOnceAndCompletesAfterItsDuration)
{
    auto v = view(CGRectMake(100, 0, 120, 20), 1, window.get());
    std::vector<bool> finished;
    UIView::animateWithDuration(
        0.4, [&] { v->setFrame(CGRectMake(100, -20, 120, 20)); }, [&](bool done) { finished.push_back(done); });
    // The frame is already the final one right after the call; only the completion waits for the
    // duration.
    EXPECT_EQ(v->frame(), CGRectMake(100, -20, 120, 20));
    runUntilIdle();
    EXPECT_TRUE(finished.empty());
    advance(0.35);
    EXPECT_TRUE(finished.empty());
    // 0.35 + 0.1 = 0.45 passes the 0.4 duration, so the completion runs once, with true.
    advance(0.1);
    EXPECT_EQ(finished, std::vector<bool>{true});

    UIView::animateWithDuration(
        0.3, 1.0, [&] { v->setAlpha(0); }, [&](bool done) { finished.push_back(done); });
    EXPECT_EQ(v->alpha(), 0);
    advance(1.2);
    EXPECT_EQ(finished.size(), 1u) << "the delay counts too";
    advance(0.2);
    EXPECT_EQ(finished.size(), 2u);
}

TEST_F(PassesAndAnimationTest, AnImageViewsAnimationStepsThroughItsFramesOnTheRunLoop)
{
    std::vector<std::shared_ptr<UIImage>> frames;
    for (int i = 0; i < 3; ++i) {
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(4, 4), false, 1);
        frames.push_back(UIGraphicsGetImageFromCurrentImageContext());
        UIGraphicsEndImageContext();
    }
    auto spinner = UIImageView::create(CGRectMake(0, 0, 4, 4));
    EXPECT_FALSE(spinner->isUserInteractionEnabled());
    EXPECT_EQ(spinner->contentMode(), UIViewContentMode::ScaleToFill);
    spinner->setAnimationImages(frames);
    spinner->setAnimationDuration(0.3);
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(spinner->currentImage(), frames[0]);
    // 0.3 seconds over three frames is 0.1 per frame, so each advance moves on by one frame.
    advance(0.1);
    EXPECT_EQ(spinner->currentImage(), frames[1]);
    advance(0.1);
    EXPECT_EQ(spinner->currentImage(), frames[2]);
    advance(0.1);
    EXPECT_EQ(spinner->currentImage(), frames[0]) << "round again";
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_EQ(spinner->currentImage(), nullptr) << "stopped: the plain image, none here";

    // A view that is gone stops its timer.
    spinner->startAnimating();
    spinner.reset();
    // There is no expectation here; the test passes if the clock runs on after the view is
    // released.
    advance(1);
}

TEST_F(PassesAndAnimationTest, APageControlKeepsItsPageInRangeAndHidesForOnePage)
{
    auto dots = UIPageControl::create(CGRectMake(0, 185, 375, 10));
    window->addSubview(dots);
    dots->setHidesForSinglePage(true);
    dots->setNumberOfPages(1);
    EXPECT_FALSE(dots->showsDots());
    dots->setNumberOfPages(4);
    EXPECT_TRUE(dots->showsDots());
    dots->setCurrentPage(9);
    // Nine is past the last of four pages, so it is clamped to 3; setting two pages then clamps it
    // to 1.
    EXPECT_EQ(dots->currentPage(), 3);
    dots->setNumberOfPages(2);
    EXPECT_EQ(dots->currentPage(), 1);

    // A tap left of the current dot goes back one page.
    std::vector<long> pages;
    dots->addTarget([&](UIControl* c) { pages.push_back(static_cast<UIPageControl*>(c)->currentPage()); },
        UIControlEventValueChanged);
    // The tap lands left of the current dot, at page 1, so the page drops to 0 and ValueChanged
    // reports it.
    platform::tapAt(*window, CGPointMake(20, 190));
    EXPECT_EQ(pages, std::vector<long>{0});
}

}  // namespace
