#pragma once
// Starts the real application in this process the way UIApplicationMain does (the outside
// services joined to the application object, AppDelegate made by its class name, then
// launched), against the tests' fake back-end, in the fixture's fresh sandbox. `quit` ends
// a run as a person closing the application would; a later `launch` is the next start on
// the same device.
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ServerSetting.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/services/ApplicationBridge.h"
#include "platform/services/OutsideApps.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "src/app/AppDelegate.h"
#include "src/core/Keys.h"
#include "src/core/ZrServiceDataCentre.h"
#include "src/ui/FloatingButton.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PlatformTest.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class StartupFixture : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ServerSetting::setServerAddress(backend.address());
    }

    void TearDown() override
    {
        quit();
        ServerSetting::reset();
        PlatformTest::TearDown();
    }

    static UIApplication* app() { return UIApplication::sharedApplication(); }

    // One start of the application on `profile`; returns its delegate.
    std::shared_ptr<AppDelegate> launch(const DeviceProfile& profile = DeviceProfile::iphone6())
    {
        quit();
        DeviceProfile::setCurrent(profile);
        app()->reset();
        OutsideApps::reset();
        platform::connectServicesToApplication();
        auto made = ApplicationDelegateRegistry::shared().make("AppDelegate");
        delegate = std::dynamic_pointer_cast<AppDelegate>(made);
        if (!delegate)
            return nullptr;
        app()->setDelegate(made);
        app()->launch();
        loop().runUntilIdle();
        return delegate;
    }

    // Ends the run: terminate, the application object and the services forgotten, the user
    // defaults read again from disk at the next start.
    void quit()
    {
        if (!delegate)
            return;
        app()->terminate();
        loop().runUntilIdle();
        for (auto& alert : UIAlertView::shownAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        app()->reset();
        OutsideApps::setUrlOpener(nullptr);
        OutsideApps::reset();
        delegate.reset();
        NSUserDefaults::resetStandardUserDefaults();
        // The process ends: its connections close (so the back-end stops at once) and the
        // images in memory go.
        ZrServiceDataCentre::sharedInstance()->setCreateHttpRequest(nullptr);
        RemoteImageLoader::shared().reset();
    }

    // The second launch (the first shows the guide) with the floating promotion closed;
    // the device identifier `device` stored between the two when given.
    void launchAgain(const char* device = nullptr)
    {
        launch();
        if (device) {
            NSUserDefaults::standardUserDefaults().setObject(device, DefaultsKey::uduuid);
            NSUserDefaults::standardUserDefaults().synchronize();
        }
        launch();
        closePromotion();
    }

    // Taps the tab whose root screen is a `Screen`, whichever other tabs this build has,
    // and answers the navigation of the tab then selected (null when it is none).
    template <class Screen>
    UINavigationController* selectTabOf()
    {
        auto shell = delegate->customTBC();
        const auto& tabs = shell->viewControllers();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            auto* navigation = dynamic_cast<UINavigationController*>(tabs[i].get());
            if (navigation && dynamic_cast<Screen*>(navigation->topViewController()))
                shell->tapTab(i);
        }
        loop().runUntilIdle();
        return dynamic_cast<UINavigationController*>(shell->selectedViewController());
    }

    UIWindow& window() { return *delegate->window(); }
    UIViewController* root() { return window().rootViewController().get(); }

    void tap(CGPoint point)
    {
        platform::tapAt(window(), point);
        loop().runUntilIdle();
    }

    // The floating promotion that lies over the home screen after its picture has loaded,
    // or none.
    FloatingButton* promotion()
    {
        for (const auto& view : window().subviews())
            if (auto* floating = dynamic_cast<FloatingButton*>(view.get()))
                return floating;
        return nullptr;
    }
    // Closes the floating promotion with its close button, as a person who wants the home
    // screen does; nothing when none shows.
    void closePromotion()
    {
        FloatingButton* floating = promotion();
        if (!floating || !floating->closeButton())
            return;
        const CGRect close = window().convertRectFromView(floating->closeButton()->bounds(), floating->closeButton());
        tap(CGPointMake(close.midX(), close.midY()));
    }

    // Records the named notifications, in the order they are posted.
    struct Posted {
        std::string name;
        Json object;
    };
    void observe(const std::vector<std::string>& names)
    {
        for (const auto& name : names)
            tokens_.push_back(
                NSNotificationCenter::defaultCenter().addObserverForName(name, [this](const NSNotification& n) {
                    posted.push_back({n.name, n.object});
                }));
    }

    FakeBackend backend;
    std::shared_ptr<AppDelegate> delegate;
    std::vector<Posted> posted;

private:
    std::vector<std::shared_ptr<void>> tokens_;
};
