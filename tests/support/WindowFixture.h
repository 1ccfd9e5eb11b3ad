#pragma once
// A platform test with a 375 x 667 window (an iPhone 6 screen) for the test to show.
#include "platform/uikit/UIWindow.h"
#include "tests/support/PlatformTest.h"

#include <memory>

class WindowFixture : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = UIWindow::create(CGRectMake(0, 0, 375, 667));
    }
    void TearDown() override
    {
        window.reset();
        PlatformTest::TearDown();
    }

    std::shared_ptr<UIWindow> window;
};
