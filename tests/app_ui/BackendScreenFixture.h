#pragma once
// The application's screens against the fake back-end: a window, the device identifier of
// the sample device "demo-imei-0001", logged off unless a test logs in; the steps a test
// takes on a screen (showing it, a finger on a view, answering an alert, answers arriving)
// and what it reads back (rows, the tips showing, the loading overlay). A new screen's
// test derives from it, and walks badAnswers() (tests/support/BadAnswers.h) for the
// answers its request cannot use.
#include "src/core/Keys.h"
#include "src/core/WyConfig.h"
#include "src/core/ZrServiceDataCentre.h"
#include "src/ui/DefaultCell.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ServerSetting.h"
#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/BadAnswers.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PlatformTest.h"

#include <memory>
#include <string>
#include <vector>

class BackendScreenFixture : public PlatformTest {
protected:
    static constexpr const char* kDevice = "demo-imei-0001";

    void SetUp() override
    {
        PlatformTest::SetUp();
        NSUserDefaults::resetStandardUserDefaults();
        ServerSetting::setServerAddress(backend.address());
        WyConfig::currentConfig().rese();
        NSUserDefaults::standardUserDefaults().setObject(kDevice, DefaultsKey::uduuid);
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
        ServerSetting::reset();
        PlatformTest::TearDown();
    }

    // Logs in at the back-end as the log-in screen does (from another device, so that no
    // device tickets move to the account) and keeps the token, the user name and the
    // password.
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

    // Shows `screen` as the root of a navigation controller in the window; its first
    // answers arrive unless `settle` is false (an answer that never comes).
    void show(std::shared_ptr<UIViewController> screen, bool settle = true)
    {
        navigation = UINavigationController::create(std::move(screen));
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        if (settle)
            runUntilIdle();
    }

    std::shared_ptr<DefaultCell> cellAt(UITableView& table, long row, long section = 0)
    {
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<DefaultCell>(table.cellForRowAtIndexPath(NSIndexPath{section, row}));
    }

    // Types into the newest alert's field and presses the button so titled.
    void answerAlert(const std::string& typed, const std::string& button)
    {
        auto alert = UIAlertView::topAlert();
        ASSERT_NE(alert, nullptr);
        if (auto* field = alert->textFieldAtIndex(0))
            field->insertText(typed);
        ASSERT_TRUE(alert->pressButtonWithTitle(button));
        runUntilIdle();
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

    // The back-end answers `apiPath` with `reply` until `settle`. Not a one-off answer: a
    // request the client gives up before it reaches the back-end would leave that answer
    // to the next case.
    void answerWith(const std::string& apiPath, const FakeBackend::Reply& reply)
    {
        backend.script(apiPath, reply);
        scripted_.push_back(apiPath);
    }

    // Lets the answers of `reply` arrive: one held past the client's time-out fails once
    // the clock has moved 15 seconds on (moving it for any other would time it out too).
    // The back-end then answers as itself again where answerWith had scripted it.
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

    // Whether the loading overlay of a request shows now.
    static bool overlayShows()
    {
        for (ProgressHUD* hud : ProgressHUD::shownHUDs())
            if (hud->labelText() == ZrServiceDataCentre::loadingText)
                return true;
        return false;
    }

    std::size_t requestCount(const std::string& apiPath) const { return backend.requestsTo(apiPath).size(); }

    FakeBackend backend;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> navigation;

private:
    std::vector<std::string> scripted_;
};
