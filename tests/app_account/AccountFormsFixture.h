#pragma once
// The account screens against the fake back-end: a window with a navigation controller
// whose root is a plain screen, so that a screen under test is pushed as the ticket tab
// pushes it and its own pops can be seen; the sample device "demo-imei-0001"; logged off
// unless a test logs in.
#include "src/core/WyConfig.h"
#include "src/core/ZrServiceDataCentre.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ServerSetting.h"
#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PlatformTest.h"

#include <memory>
#include <string>
#include <vector>

class AccountFormsFixture : public PlatformTest {
protected:
    static constexpr const char* kDevice = "demo-imei-0001";

    void SetUp() override
    {
        PlatformTest::SetUp();
        NSUserDefaults::resetStandardUserDefaults();
        ServerSetting::setServerAddress(backend.address());
        WyConfig::currentConfig().rese();
        NSUserDefaults::standardUserDefaults().setObject(kDevice, "uduuid");
        window = UIWindow::create(CGRectMake(0, 0, 375, 667));
        navigation = UINavigationController::create(UIViewController::create());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        runUntilIdle();
    }

    void TearDown() override
    {
        ZrServiceDataCentre::sharedInstance()->kvFetchRequestStop();
        loop().runUntilIdle();
        ZrServiceDataCentre::sharedInstance()->setCreateHttpRequest(nullptr);
        navigation.reset();
        window.reset();
        ServerSetting::reset();
        PlatformTest::TearDown();
    }

    // Pushes `screen` over the root without animation; its first answers arrive unless
    // `settle` is false (an answer held past the time-out: see settle(reply)).
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen, bool settle = true)
    {
        navigation->pushViewController(screen, false);
        if (settle)
            runUntilIdle();
        return screen;
    }

    UIViewController* top() const { return navigation->topViewController(); }

    // Logs in at the back-end as the log-in screen does and keeps the token.
    void logIn(const std::string& user, const std::string& password)
    {
        ZrServiceDataCentre::sharedInstance()->kvFetchRequestByDict("login",
            {{"username", user}, {"password", password}, {"imei", kDevice}}, false, nullptr, 4,
            [user](bool success, const ServiceAnswer& answer, int, const std::string&) {
                ASSERT_TRUE(success);
                WyConfig::currentConfig().setToken(answer.headerField("X-AUTH-TOKEN"));
                WyConfig::currentConfig().setIsLogin(true);
                WyConfig::currentConfig().setUserName(user);
            });
        runUntilIdle();
        backend.clearRequests();
    }

    // Lets the answers of `reply` arrive: one held past the client's time-out fails when
    // the clock has moved 15 seconds on.
    void settle(const FakeBackend::Reply& reply)
    {
        if (reply.delay > 0)
            advance(ZrServiceDataCentre::timeoutInterval + ProgressHUD::fadeDuration);
        runUntilIdle();
    }

    // A finger on the middle of `view`; the answers it brings arrive unless `settle` is false.
    void tap(UIView& view, bool settle = true)
    {
        window->layoutIfNeeded();
        const CGRect frame = window->convertRectFromView(view.bounds(), &view);
        platform::tapAt(*window, CGPointMake(frame.midX(), frame.midY()));
        if (settle)
            runUntilIdle();
    }

    // The texts of the tips showing now (the loading overlay left out).
    static std::vector<std::string> tips()
    {
        std::vector<std::string> texts;
        for (ProgressHUD* hud : ProgressHUD::shownHUDs())
            if (!hud->labelText().empty() && hud->labelText() != ZrServiceDataCentre::loadingText)
                texts.push_back(hud->labelText());
        return texts;
    }

    // Counts the posts of `name` while the fixture lives.
    std::shared_ptr<int> countPosts(const std::string& name)
    {
        auto count = std::make_shared<int>(0);
        observers_.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
            name, [count](const NSNotification&) { ++*count; }));
        return count;
    }

    FakeBackend backend;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> navigation;

private:
    std::vector<std::shared_ptr<void>> observers_;
};
