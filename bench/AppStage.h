#pragma once
// The application's surroundings for one side of a screen bench: a quiet log, the main run
// loop on a manual clock, the default phone, a sandbox of its own and a 375x667 window.
// Leaving, it stops the requests still under way and resets what it set.
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/ServerSetting.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewRenderer.h"
#include "src/core/WyConfig.h"
#include "src/core/ZrServiceDataCentre.h"
#include "tests/support/TempDir.h"

#include <memory>

class AppStage {
public:
    AppStage()
    {
        platform::setLogToStandardError(false);  // the answers' log lines
        RunLoop::main().reset();
        RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
        DeviceProfile::setCurrent(DeviceProfile::iphone6());
        Sandbox::setHome(home_.path());
        NSNotificationCenter::defaultCenter().removeAllObservers();
        WyConfig::currentConfig().rese();
        window_ = UIWindow::create(CGRectMake(0, 0, 375, 667));
    }
    ~AppStage()
    {
        ZrServiceDataCentre::sharedInstance()->kvFetchRequestStop();
        RunLoop::main().runUntilIdle();
        window_.reset();
        navigation_.reset();
        ZrServiceDataCentre::sharedInstance()->setCreateHttpRequest(nullptr);
        RemoteImageLoader::shared().reset();
        ServerSetting::reset();
        RunLoop::main().reset();
        platform::setLogToStandardError(true);
    }
    AppStage(const AppStage&) = delete;
    AppStage& operator=(const AppStage&) = delete;

    // `root` in a navigation controller, on the window made key.
    void show(std::shared_ptr<UIViewController> root)
    {
        navigation_ = UINavigationController::create(std::move(root));
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
    }
    UINavigationController& navigation() { return *navigation_; }
    UIWindow& window() { return *window_; }
    // The window laid out and drawn at `scale`.
    std::shared_ptr<UIImage> drawFrame(double scale)
    {
        window_->layoutIfNeeded();
        return renderView(*window_, scale);
    }

private:
    TempDir home_;
    std::shared_ptr<UIWindow> window_;
    std::shared_ptr<UINavigationController> navigation_;
};
