#pragma once
// The fixture of the view tests: the platform fixture plus a shown 375 x 667 window.
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/PlatformTest.h"

#include <memory>

class ViewsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::Keyboard::shared().reset();
        window = UIWindow::create(CGRectMake(0, 0, 375, 667));
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window->endEditing(true);
        window.reset();
        platform::Keyboard::shared().reset();
        PlatformTest::TearDown();
    }

    // A plain view with a frame and a tag, added to `parent` when one is given.
    static std::shared_ptr<UIView> view(CGRect frame, long tag = 0, UIView* parent = nullptr)
    {
        auto v = UIView::create(frame);
        v->setTag(tag);
        if (parent)
            parent->addSubview(v);
        return v;
    }

    std::shared_ptr<UIWindow> window;
};
