#pragma once
// A shown key window on a manual clock, with a finger that taps and drags through it as a
// person's would (hit testing, gesture recognisers, then the touched view).
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/PlatformTest.h"

#include <memory>

class ListsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = UIWindow::create(CGRectMake(0, 0, 375, 667));
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window.reset();
        PlatformTest::TearDown();
    }

    // Lays out what is on screen, as the run loop's passes do.
    void settle() { runUntilIdle(); }
    void tap(CGPoint point)
    {
        platform::tapAt(*window, point);
        settle();
    }
    void drag(CGPoint from, CGPoint to)
    {
        platform::dragFrom(*window, from, to);
        settle();
    }
    // The centre of `view` on the screen.
    static CGPoint centerOf(const UIView& view)
    {
        CGRect r = view.convertRectToView(view.bounds(), nullptr);
        return CGPointMake(r.midX(), r.midY());
    }

    std::shared_ptr<UIWindow> window;
};
