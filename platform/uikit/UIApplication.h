#pragma once
// UIApplication: the one application object (sharedApplication) and its delegate, the
// URLs the application opens, the status bar, the network activity indicator, the icon
// badge and the registration for notifications. The host (and tests) drive the
// application's life through it: launch, becoming active, background, URL call-backs,
// remote notifications and memory warnings reach the delegate from here.
#include "platform/foundation/Json.h"
#include "platform/foundation/LifeToken.h"
#include "platform/uikit/UIUserNotificationSettings.h"
#include "platform/uikit/UIViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIApplication;
class UIWindow;

// The application delegate protocol; every method has a default. Methods named
// application:xxx: drop the sender's keyword (didFinishLaunchingWithOptions(app, ...)).
class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;
    virtual bool didFinishLaunchingWithOptions(UIApplication* application, const Json& launchOptions) { return true; }
    virtual void applicationDidBecomeActive(UIApplication* application) {}
    virtual void applicationWillResignActive(UIApplication* application) {}
    virtual void applicationDidEnterBackground(UIApplication* application) {}
    virtual void applicationWillEnterForeground(UIApplication* application) {}
    virtual void applicationWillTerminate(UIApplication* application) {}
    virtual void applicationDidReceiveMemoryWarning(UIApplication* application) {}
    // application:openURL:sourceApplication:annotation: (an outside app calling back).
    virtual bool openURL(UIApplication* application, const std::string& url, const std::string& sourceApplication,
        const Json& annotation)
    {
        return handleOpenURL(application, url);
    }
    virtual bool handleOpenURL(UIApplication* application, const std::string& url) { return false; }
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(
        UIApplication* application, const std::vector<std::uint8_t>& deviceToken)
    {
    }
    virtual void didFailToRegisterForRemoteNotificationsWithError(UIApplication* application, const std::string& error)
    {
    }
    virtual void didReceiveRemoteNotification(UIApplication* application, const Json& userInfo) {}
    virtual void didRegisterUserNotificationSettings(
        UIApplication* application, const UIUserNotificationSettings& settings)
    {
    }
    // Portrait (2) unless the delegate says otherwise.
    virtual unsigned supportedInterfaceOrientationsForWindow(UIApplication* application, UIWindow* window) { return 2; }
    // The delegate's window property, when it has one (the host looks at it first).
    virtual std::shared_ptr<UIWindow> window() const { return nullptr; }
};

enum class UIApplicationState { Active, Inactive, Background };

class UIApplication {
public:
    static UIApplication* sharedApplication();

    // The delegate is kept alive by the application, as UIApplicationMain does.
    UIApplicationDelegate* delegate() const { return delegate_.get(); }
    const std::shared_ptr<UIApplicationDelegate>& sharedDelegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    UIWindow* keyWindow() const;
    const std::vector<UIWindow*>& windows() const;

    // ---- URLs ----
    // Opens `url` outside the application: a handler registered for its scheme ("tel",
    // "weixin", ...) takes it; a web address goes to the browser. Every URL is recorded.
    // False when nothing can open it.
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    // The stand-ins of the outside apps and services register their schemes here.
    using URLHandler = std::function<bool(const std::string& url)>;
    void registerURLScheme(const std::string& scheme, URLHandler handler);
    void unregisterURLScheme(const std::string& scheme);

    // ---- Status bar, indicator, badge ----
    bool isNetworkActivityIndicatorVisible() const { return networkActivityIndicatorVisible_; }
    void setNetworkActivityIndicatorVisible(bool visible) { networkActivityIndicatorVisible_ = visible; }
    UIStatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(UIStatusBarStyle style, bool animated = false) { statusBarStyle_ = style; }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, bool animated = false) { statusBarHidden_ = hidden; }
    long applicationIconBadgeNumber() const { return badgeNumber_; }
    void setApplicationIconBadgeNumber(long number) { badgeNumber_ = number; }
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }

    // ---- Notifications: the answers reach the delegate on the main run loop ----
    void registerUserNotificationSettings(const UIUserNotificationSettings& settings);
    std::optional<UIUserNotificationSettings> currentUserNotificationSettings() const { return settings_; }
    // The device token (32 bytes, the same for one sandbox) goes to the delegate.
    void registerForRemoteNotifications();
    void registerForRemoteNotificationTypes(unsigned types);
    bool isRegisteredForRemoteNotifications() const { return registeredForRemote_; }
    unsigned enabledRemoteNotificationTypes() const { return remoteTypes_; }
    void unregisterForRemoteNotifications();
    // The token the platform hands out for this sandbox.
    static std::vector<std::uint8_t> deviceToken();

    UIApplicationState applicationState() const { return state_; }

    // ---- The application's life, as the host and tests drive it ----
    // didFinishLaunchingWithOptions, then the application becomes active.
    bool launch(const Json& launchOptions = Json::object());
    void resignActive();
    void becomeActive();
    void enterBackground();
    void enterForeground();
    void terminate();
    // An outside app calls back (application:openURL:sourceApplication:annotation:).
    bool openURLFromOutside(
        const std::string& url, const std::string& sourceApplication = {}, const Json& annotation = nullptr);
    void receiveRemoteNotification(const Json& userInfo);
    // didReceiveMemoryWarning to the delegate and every controller of every window.
    void simulateMemoryWarning();

    // Back to a fresh application object: no delegate, nothing recorded (between runs).
    void reset();

private:
    UIApplication() = default;

    std::shared_ptr<UIApplicationDelegate> delegate_;
    std::vector<std::string> openedURLs_;
    std::vector<std::pair<std::string, URLHandler>> schemes_;
    bool networkActivityIndicatorVisible_ = false;
    UIStatusBarStyle statusBarStyle_ = UIStatusBarStyle::Default;
    bool statusBarHidden_ = false;
    long badgeNumber_ = 0;
    bool idleTimerDisabled_ = false;
    std::optional<UIUserNotificationSettings> settings_;
    bool registeredForRemote_ = false;
    unsigned remoteTypes_ = 0;
    UIApplicationState state_ = UIApplicationState::Inactive;
    platform::LifeToken life_;  // reset voids the delegate calls still queued
};
