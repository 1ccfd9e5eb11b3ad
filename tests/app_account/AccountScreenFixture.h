#pragma once
// The account screens against the fake back-end: a window whose navigation holds a plain
// root screen with the screen under test pushed on it, the sample device "demo-imei-0001",
// logged off unless a test logs in, and the outside apps as at first with the Weibo key
// registered.
#include "src/core/Keys.h"
#include "src/core/WyConfig.h"
#include "src/core/ZrServiceDataCentre.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ServerSetting.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/WeiboSDK.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PlatformTest.h"

#include <memory>
#include <string>
#include <vector>

class AccountScreenFixture : public PlatformTest {
protected:
    static constexpr const char* kDevice = "demo-imei-0001";

    void SetUp() override
    {
        PlatformTest::SetUp();
        NSUserDefaults::resetStandardUserDefaults();
        ServerSetting::setServerAddress(backend.address());
        WyConfig::currentConfig().rese();
        NSUserDefaults::standardUserDefaults().setObject(kDevice, DefaultsKey::uduuid);
        OutsideApps::reset();
        WeiboSDK::registerApp(ServiceSettings::value("weiboAppKey"));
        platform::Keyboard::shared().reset();
        window = UIWindow::create(CGRectMake(0, 0, 375, 667));
    }

    void TearDown() override
    {
        for (auto& alert : UIAlertView::shownAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        ZrServiceDataCentre::sharedInstance()->kvFetchRequestStop();
        loop().runUntilIdle();
        ZrServiceDataCentre::sharedInstance()->setCreateHttpRequest(nullptr);
        navigation.reset();
        window.reset();
        OutsideApps::reset();
        platform::Keyboard::shared().reset();
        ServerSetting::reset();
        PlatformTest::TearDown();
    }

    // `screen` pushed over a plain root screen in the window, as the screens that open it
    // push it.
    void push(std::shared_ptr<UIViewController> screen)
    {
        root = UIViewController::create();
        navigation = UINavigationController::create(root);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        screen->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(std::move(screen), false);
        runUntilIdle();
    }

    // A new screen of that class, pushed and laid out.
    template <class Screen>
    std::shared_ptr<Screen> open()
    {
        auto screen = Screen::create();
        push(screen);
        window->layoutIfNeeded();
        return screen;
    }

    // Logged in at the back-end as "demo" (from another device, so no device ticket moves).
    void logIn(const std::string& user = "demo", const std::string& password = "123456")
    {
        ZrServiceDataCentre::sharedInstance()->kvFetchRequestByDict("login",
            {{"username", user}, {"password", password}, {"imei", "login-test-device"}}, false, nullptr, 4,
            [user, password](bool success, const ServiceAnswer& answer, int, const std::string&) {
                ASSERT_TRUE(success);
                WyConfig& config = WyConfig::currentConfig();
                config.setToken(answer.headerField("X-AUTH-TOKEN"));
                config.setIsLogin(true);
                config.setUserName(user);
                config.setPhonePwd(password);
            });
        runUntilIdle();
        backend.clearRequests();
    }

    // A finger on the middle of `view`; what it sets off runs.
    void tap(UIView& view)
    {
        press(view);
        runUntilIdle();
    }
    // The same, leaving the run loop alone (an answer held past the time-out waits for
    // `settle`).
    void press(UIView& view)
    {
        window->layoutIfNeeded();
        const CGRect frame = window->convertRectFromView(view.bounds(), &view);
        platform::tapAt(*window, CGPointMake(frame.midX(), frame.midY()));
    }

    // Taps the field and types `text` into it.
    void type(UITextField& field, const std::string& text)
    {
        tap(field);
        ASSERT_TRUE(field.isFirstResponder());
        ASSERT_TRUE(platform::Keyboard::shared().typeText(text));
    }

    // The back-end answers `apiPath` with `reply` until `settle`. Not a one-off answer: a
    // request the client gives up before it reaches the back-end would leave that answer
    // to the next case.
    void answerWith(const std::string& apiPath, const FakeBackend::Reply& reply)
    {
        backend.script(apiPath, reply);
        scripted_.push_back(apiPath);
    }

    // Lets the answers of `reply` arrive: one held past the client's time-out fails once
    // the clock has moved 15 seconds on. The back-end then answers as itself again.
    void settle(const FakeBackend::Reply& reply)
    {
        if (reply.delay > 0)
            advance(ZrServiceDataCentre::timeoutInterval + ProgressHUD::fadeDuration);
        runUntilIdle();
        for (const auto& apiPath : scripted_)
            backend.unscript(apiPath);
        scripted_.clear();
    }

    // The texts of the tips showing now (not the loading overlay).
    static std::vector<std::string> tips()
    {
        std::vector<std::string> texts;
        for (ProgressHUD* hud : ProgressHUD::shownHUDs())
            if (!hud->labelText().empty() && hud->labelText() != ZrServiceDataCentre::loadingText)
                texts.push_back(hud->labelText());
        return texts;
    }
    // Lets the tips showing now go.
    void letTipsGo() { advance(5 + ProgressHUD::fadeDuration); }

    std::size_t requestCount(const std::string& apiPath) const { return backend.requestsTo(apiPath).size(); }
    UIViewController* top() const { return navigation->topViewController(); }

    // Records the named notifications, in the order they are posted.
    void observe(const std::vector<std::string>& names)
    {
        for (const auto& name : names)
            tokens_.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
                name, [this](const NSNotification& n) { posted.push_back(n.name); }));
    }

    FakeBackend backend;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> navigation;
    std::shared_ptr<UIViewController> root;
    std::vector<std::string> posted;

private:
    std::vector<std::shared_ptr<void>> tokens_;
    std::vector<std::string> scripted_;
};
