#pragma once
// The ticket screens against the fake back-end: a window with a navigation controller,
// the device identifier of the sample device "demo-imei-0001" (usable ticket 201 of
// 青城百货, expired 202, fetched "203" of 草原日用), logged off unless a test logs in.
// The bundle is the application's, with a stand-in picture for each image of these
// screens that it does not hold yet, so that rows show which image they ask for.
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
#include "tests/support/FakeBackend.h"
#include "tests/support/PlatformTest.h"

#include "platform/foundation/NSBundle.h"
#include "platform/graphics/UIImage.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TicketScreenFixture : public PlatformTest {
protected:
    static constexpr const char* kDevice = "demo-imei-0001";
    // The list requests of the sample device, as the fake back-end keys them.
    static constexpr const char* kUsableOfDevice =
        "user/prizes?page=1&page.size=100&search_EQ_status=0&search_EQ_imei=demo-imei-0001";
    static constexpr const char* kUnusableOfDevice =
        "user/prizes?page=1&page.size=100&search_GT_status=-2&search_NEQ_status=0&search_EQ_imei=demo-imei-0001";

    void SetUp() override
    {
        PlatformTest::SetUp();
        useBundleWithTicketImages();
        NSUserDefaults::resetStandardUserDefaults();
        ServerSetting::setServerAddress(backend.address());
        WyConfig::currentConfig().rese();
        NSUserDefaults::standardUserDefaults().setObject(kDevice, "uduuid");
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
        NSBundle::setMainBundlePath("");
        UIImage::clearNamedCache();
        PlatformTest::TearDown();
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

    // Lets the answers of `reply` arrive: one held past the client's time-out fails when
    // the clock has moved 15 seconds on (moving it for any other would time it out too).
    void settle(const FakeBackend::Reply& reply)
    {
        if (reply.delay > 0)
            advance(ZrServiceDataCentre::timeoutInterval + ProgressHUD::fadeDuration);
        runUntilIdle();
    }

    // Logs in at the back-end as the log-in screen does (from another device, so that
    // no device tickets move to the account) and keeps the token and the user name.
    void logIn(const std::string& user, const std::string& password)
    {
        ZrServiceDataCentre::sharedInstance()->kvFetchRequestByDict("login",
            {{"username", user}, {"password", password}, {"imei", "login-test-device"}}, false, nullptr, 4,
            [user](bool success, const ServiceAnswer& answer, int, const std::string&) {
                ASSERT_TRUE(success);
                WyConfig::currentConfig().setToken(answer.headerField("X-AUTH-TOKEN"));
                WyConfig::currentConfig().setIsLogin(true);
                WyConfig::currentConfig().setUserName(user);
            });
        runUntilIdle();
        backend.clearRequests();
    }

    // A finger on the middle of `view`.
    void tap(UIView& view)
    {
        window->layoutIfNeeded();
        const CGRect frame = window->convertRectFromView(view.bounds(), &view);
        platform::tapAt(*window, CGPointMake(frame.midX(), frame.midY()));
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

    // The texts of the tips showing now.
    static std::vector<std::string> tips()
    {
        std::vector<std::string> texts;
        for (ProgressHUD* hud : ProgressHUD::shownHUDs())
            if (!hud->labelText().empty() && hud->labelText() != ZrServiceDataCentre::loadingText)
                texts.push_back(hud->labelText());
        return texts;
    }

    std::size_t requestCount(const std::string& apiPath) const { return backend.requestsTo(apiPath).size(); }

private:
    void useBundleWithTicketImages()
    {
        namespace fs = std::filesystem;
        const fs::path real = NSBundle::mainBundle().resourcePath();
        for (const auto& entry : fs::directory_iterator(real))
            fs::create_symlink(entry.path(), fs::path(bundle.path()) / entry.path().filename());
        for (const char* name : {"usableTicket", "unUsableTicket", "receiveButton", "deleteTicket", "statu1", "statu-1",
                 "userHead", "rightCell", "myTicketCell_0", "myTicketCell_1", "myTicketCell_2", "myTicketCell_3",
                 "myTicketCell_4"}) {
            const fs::path picture = fs::path(bundle.path()) / (std::string(name) + "@2x.png");
            if (!fs::exists(picture) && !fs::exists(fs::path(bundle.path()) / (std::string(name) + ".png")))
                fs::copy_file(real / "loading1@2x.png", picture);
        }
        NSBundle::setMainBundlePath(bundle.path());
        UIImage::clearNamedCache();
    }

protected:
    FakeBackend backend;
    TempDir bundle;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> navigation;
};
