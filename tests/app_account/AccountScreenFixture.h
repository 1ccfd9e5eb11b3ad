#pragma once
// The account screens against the fake back-end: a window whose navigation holds a plain
// root screen, so that a screen under test is pushed as the screens that open it push it
// and its own pops can be seen; the sample device "demo-imei-0001", logged off unless a
// test logs in, and the outside apps as at first with the Weibo key registered.
#include "src/core/Keys.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/WeiboSDK.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UITextField.h"
#include "tests/app_ui/BackendScreenFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// 17:46:40 on 13 December 2015 in Asia/Shanghai, the device's time zone.
inline constexpr std::int64_t kAfternoon = 1450000000000;

class AccountScreenFixture : public BackendScreenFixture {
protected:
    void SetUp() override
    {
        BackendScreenFixture::SetUp();
        OutsideApps::reset();
        WeiboSDK::registerApp(ServiceSettings::value("weiboAppKey"));
        platform::Keyboard::shared().reset();
        pushOnNewStack(nullptr);
    }

    void TearDown() override
    {
        BackendScreenFixture::TearDown();
        OutsideApps::reset();
        platform::Keyboard::shared().reset();
    }

    // `screen` pushed without animation over the screen on top, as the screens that open it
    // push it; its first answers arrive unless `settle` is false (an answer held past the
    // time-out: see settle(reply)).
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen, bool settle = true)
    {
        screen->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(screen, false);
        if (settle)
            runUntilIdle();
        return screen;
    }

    // A new navigation in the window with a new plain root screen, `screen` (if any) pushed
    // on it.
    void pushOnNewStack(std::shared_ptr<UIViewController> screen)
    {
        root = UIViewController::create();
        navigation = UINavigationController::create(root);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        if (screen)
            push(std::move(screen), false);
        runUntilIdle();
    }

    // A new screen of that class, pushed on a new stack and laid out.
    template <class Screen>
    std::shared_ptr<Screen> open()
    {
        auto screen = Screen::create();
        pushOnNewStack(screen);
        window->layoutIfNeeded();
        return screen;
    }

    // Taps the field and types `text` into it.
    void type(UITextField& field, const std::string& text)
    {
        tap(field);
        ASSERT_TRUE(field.isFirstResponder());
        ASSERT_TRUE(platform::Keyboard::shared().typeText(text));
    }

    // Lets the tips showing now go.
    void letTipsGo() { advance(5 + ProgressHUD::fadeDuration); }

    UIViewController* top() const { return navigation->topViewController(); }

    // Records the named notifications, in the order they are posted.
    void observe(const std::vector<std::string>& names)
    {
        for (const auto& name : names)
            tokens_.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
                name, [this](const NSNotification& n) { posted.push_back(n.name); }));
    }

    // Counts the posts of `name` while the fixture lives.
    std::shared_ptr<int> countPosts(const std::string& name)
    {
        auto count = std::make_shared<int>(0);
        tokens_.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
            name, [count](const NSNotification&) { ++*count; }));
        return count;
    }

    std::shared_ptr<UIViewController> root;
    std::vector<std::string> posted;

private:
    std::vector<std::shared_ptr<void>> tokens_;
};
