#pragma once
// AppDelegate: starts the application and receives what the platform and the outside
// client libraries hand back to it.
//
// Launch: the window, the update check, the device identifier at the first launch, the
// first-launch guide or the tab bar shell, the launch counter, then the registrations of
// the map key, the sharing facility (which registers the WeChat identifier), Weibo and the
// push client (its four tags, its notification settings by system version). The
// credentials come from the service settings, never from code.
//
// Afterwards: call-back URLs by prefix ("wx" WeChat, "tencent" QQ, "wb" Weibo), the push
// token and notifications to the push client, a Weibo authorisation turned into a
// "thirdPartLogin" identity, a WeChat share answer turned into "productTicket" and
// "productTicket2".
#include "platform/services/WBHttpRequest.h"
#include "platform/services/WXApi.h"
#include "platform/services/WeiboSDK.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"
#include "src/app/CustomTabBarController.h"
#include "src/ui/ShowsTabBar.h"

#include <memory>

class AppDelegate : public UIApplicationDelegate,
                    public WXApiDelegate,
                    public WeiboSDKDelegate,
                    public WBHttpRequestDelegate,
                    public ShowsTabBar,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    // The four push tags every device carries.
    static const std::vector<std::string>& fixedPushTags();
    // The address of Weibo's user-information request.
    static std::string weiboUserInfoURL();

    bool didFinishLaunchingWithOptions(UIApplication* application, const Json& launchOptions) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(
        UIApplication* application, const std::vector<std::uint8_t>& deviceToken) override;
    void didReceiveRemoteNotification(UIApplication* application, const Json& userInfo) override;
    unsigned supportedInterfaceOrientationsForWindow(UIApplication* application, UIWindow* window) override;
    bool openURL(UIApplication* application, const std::string& url, const std::string& sourceApplication,
        const Json& annotation) override;
    bool handleOpenURL(UIApplication* application, const std::string& url) override;

    // A new tab bar shell as the window's root (kept in customTBC).
    void showTabBar() override;
    // A new first-launch guide as the window's root.
    void showUserGuide();

    // Weibo: requests are ignored; an authorisation answer may ask for the user's data.
    void didReceiveWeiboRequest(const WBBaseRequest& request) override {}
    void didReceiveWeiboResponse(const WBBaseResponse& response) override;
    // The answer of the user-information request: posts "thirdPartLogin".
    void didFinishLoadingWithDataResult(const WBHttpRequest& request, const std::string& data) override;

    // WeChat's answer to a share: "productTicket", then "productTicket2".
    void onResp(const BaseResp& resp) override;

    std::shared_ptr<UIWindow> window() const override { return window_; }
    void setWindow(std::shared_ptr<UIWindow> window) { window_ = std::move(window); }
    const std::shared_ptr<CustomTabBarController>& customTBC() const { return customTBC_; }
    void setCustomTBC(std::shared_ptr<CustomTabBarController> controller) { customTBC_ = std::move(controller); }

private:
    void registerServices(const Json& launchOptions);
    void registerPushNotifications();

    std::shared_ptr<UIWindow> window_;
    std::shared_ptr<CustomTabBarController> customTBC_;
};
