/*
 * Starts the application and routes what the platform and the client libraries hand back.
 * didFinishLaunchingWithOptions builds the window, settles stored state, picks the guide or the
 * tab bar from the launch count and then runs registerServices. The remaining methods are
 * call-backs. A URL's prefix picks WeChat, QQ or Weibo, and push tokens and notifications go to
 * the push client. A Weibo authorisation leads to a user-information request, and its answer
 * becomes a thirdPartLogin notification. A WeChat answer becomes two productTicket notifications.
 */
#include "src/app/AppDelegate.h"

#include "platform/foundation/JsonValues.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSJSONSerialization.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/graphics/UIColor.h"
#include "platform/services/MapServices.h"
#include "platform/services/PushClient.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SocialShare.h"
#include "platform/services/TencentOAuth.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/UIDevice.h"
#include "src/core/Keys.h"
#include "src/core/LoginState.h"
#include "src/core/RecordsBuilt.h"
#include "src/core/Utilities.h"
#include "src/core/WyConfig.h"
#include "src/ui/ScreenMetrics.h"
#include "src/ui/UserGuideViewController.h"

#include <cstdlib>

MORAVI_REGISTER_APPLICATION_DELEGATE(AppDelegate);

namespace {

bool beginsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

const std::vector<std::string>& AppDelegate::fixedPushTags()
{
    // A function-local static, built on the first call and returned as the same vector afterwards.
    static const std::vector<std::string> tags{"南京", "男", "教师", "16-20岁"};
    return tags;
}

std::string AppDelegate::weiboUserInfoURL()
{
    std::string base = ServiceSettings::value("weiboApiBase");
    if (base.empty())
        base = "https://api.weibo.com/";
    if (base.back() != '/')
        base += '/';
    return base + "2/users/show.json";
}

bool AppDelegate::didFinishLaunchingWithOptions(UIApplication* application, const Json& launchOptions)
{
    // The window has to exist before showUserGuide or showTabBar set its root.
    window_ = UIWindow::create(CGRect{CGPointZero, screenSize()});
    window_->setBackgroundColor(UIColor::whiteColor());
    window_->makeKeyAndVisible();

    // These run before the launch count or the device identifier is read.
    Utilities::resetLocalCacheWhenUpdated();
    WyConfig::currentConfig().moveClearSecretsToKeychain();
    // A crash may have come between the log-in's two stores.
    LoginState::settle();

    auto& defaults = NSUserDefaults::standardUserDefaults();
    const std::int64_t launchTimes = defaults.integerForKey(DefaultsKey::LaunchTimes);
    // Zero means no count is stored yet, which is the first launch. The identifier is made only
    // when none is stored, so one that already exists is kept.
    if (launchTimes == 0) {
        const auto identifier = defaults.stringForKey(DefaultsKey::uduuid);
        if (!identifier || identifier->empty())
            defaults.setObject(Utilities::getDeviceUUID(), DefaultsKey::uduuid);
        showUserGuide();
    } else {
        // Any later launch goes straight to the tab bar shell.
        showTabBar();
    }
    // One write for the update check, the identifier and the count: each write waits for
    // the disk.
    defaults.setInteger(launchTimes + 1, DefaultsKey::LaunchTimes);
    defaults.synchronize();

    // Services register after the root screen is in place.
    registerServices(launchOptions);
    return true;
}

void AppDelegate::registerServices(const Json& launchOptions)
{
    MapServices::sharedServices().setApiKey(ServiceSettings::value("mapApiKey"));
    // The sharing facility registers the WeChat identifier with the WeChat library; shares
    // and their answers depend on it.
    SocialShare::setWXAppId(ServiceSettings::value("wechatAppId"), ServiceSettings::value("wechatAppSecret"),
        ServiceSettings::value("sharePageUrl"));
    WeiboSDK::enableDebugMode(true);
    WeiboSDK::registerApp(ServiceSettings::value("weiboAppKey"));

    PushClient::startWithAppKey(ServiceSettings::value("pushAppKey"), launchOptions);
    // Empty call-backs: the outcome of the tag write and the returned tag list are both ignored.
    PushClient::setTags(fixedPushTags(), [](int, const std::vector<std::string>&) {});
    PushClient::getAllTags([](int, const std::vector<std::string>&) {});
    registerPushNotifications();
    PushClient::setLogOn(true);
}

void AppDelegate::registerPushNotifications()
{
    const unsigned types = UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert;
    // strtod reads the leading number, so "7.1.2" gives 7.1 and "8.0" gives 8. A version it cannot
    // read gives 0 and takes the older path.
    const double systemVersion = std::strtod(UIDevice::currentDevice().systemVersion().c_str(), nullptr);
    // Below 8 only the types are registered, without action categories.
    if (systemVersion < 8.0) {
        PushClient::registerForRemoteNotificationTypes(types);
        return;
    }
    // Accept brings the application to the foreground. Reject runs in the background, needs an
    // unlocked device and is shown as destructive.
    UIMutableUserNotificationAction accept;
    accept.identifier = "action1_identifier";
    accept.title = "Accept";
    accept.activationMode = UIUserNotificationActivationMode::Foreground;

    UIMutableUserNotificationAction reject;
    reject.identifier = "action2_identifier";
    reject.title = "Reject";
    reject.activationMode = UIUserNotificationActivationMode::Background;
    reject.authenticationRequired = true;
    reject.destructive = true;

    UIMutableUserNotificationCategory category;
    category.identifier = "category1";
    // Both actions go under category1 for the default context.
    category.setActions({accept, reject}, UIUserNotificationActionContext::Default);

    PushClient::registerUserNotificationSettings(UIUserNotificationSettings::settingsForTypes(types, {category}));
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(
    UIApplication*, const std::vector<std::uint8_t>& deviceToken)
{
    PushClient::registerDeviceToken(deviceToken);
}

void AppDelegate::didReceiveRemoteNotification(UIApplication*, const Json& userInfo)
{
    PushClient::handleRemoteNotification(userInfo);
}

unsigned AppDelegate::supportedInterfaceOrientationsForWindow(UIApplication*, UIWindow*)
{
    return 2;
}

bool AppDelegate::openURL(UIApplication*, const std::string& url, const std::string&, const Json&)
{
    // The prefixes are tested in this order. A URL that matches none is still reported as handled.
    if (beginsWith(url, "wx"))
        return WXApi::handleOpenURL(url, std::weak_ptr<WXApiDelegate>(weak_from_this()));
    if (beginsWith(url, "tencent"))
        return TencentOAuth::HandleOpenURL(url);
    if (beginsWith(url, "wb"))
        return WeiboSDK::handleOpenURL(url, std::weak_ptr<WeiboSDKDelegate>(weak_from_this()));
    return true;
}

bool AppDelegate::handleOpenURL(UIApplication*, const std::string& url)
{
    // This older entry point passes URLs to QQ only.
    return TencentOAuth::HandleOpenURL(url);
}

void AppDelegate::showTabBar()
{
    // Each call makes a new shell, replacing the one kept before.
    customTBC_ = CustomTabBarController::create();
    window_->setRootViewController(customTBC_);
    window_->makeKeyAndVisible();
}

void AppDelegate::showUserGuide()
{
    // The guide is not kept by this object; only the window holds it.
    window_->setRootViewController(UserGuideViewController::create());
}

void AppDelegate::didReceiveWeiboResponse(const WBBaseResponse& response)
{
    // Only authorisation answers are handled; any other response type is ignored.
    const auto* authorization = dynamic_cast<const WBAuthorizeResponse*>(&response);
    if (!authorization)
        return;
    if (authorization->statusCode != WeiboSDKResponseStatusCodeSuccess) {
        Utilities::MsgBox("新浪微博授权失败", "OK");
        return;
    }
    auto& defaults = NSUserDefaults::standardUserDefaults();
    WyConfig::currentConfig().setWeiboToken(authorization->accessToken);  // a secret: kept in the keychain
    defaults.synchronize();

    const Json& userInfo = authorization->userInfo;
    const auto uid = platform::text(userInfo, "uid");
    // With no uid, no user request is made, but the token has already been stored.
    if (!uid)
        return;
    const auto token = platform::text(userInfo, "access_token");
    // The token inside userInfo wins, and the response's own token is the fallback.
    const std::string accessToken = token.value_or(authorization->accessToken);
    // The request is tagged "userInfo". Its answer comes back through the weak delegate in
    // didFinishLoadingWithDataResult.
    WBHttpRequest::requestWithAccessToken(accessToken, weiboUserInfoURL(), "GET",
        Json{{"access_token", accessToken}, {"uid", *uid}}, std::weak_ptr<WBHttpRequestDelegate>(weak_from_this()),
        "userInfo");
}

void AppDelegate::didFinishLoadingWithDataResult(const WBHttpRequest&, const std::string& data)
{
    // Text that is not JSON gives no user; then nothing is posted, and only the log line runs.
    const auto user = NSJSONSerialization::JSONObjectWithString(data);
    const auto imei = NSUserDefaults::standardUserDefaults().stringForKey(DefaultsKey::uduuid);
    // Only a whole identity goes to the log-in screen: an object with "id" and a text
    // "screen_name", and the device identifier.
    if (user && user->is_object() && user->contains("id") && !(*user)["id"].is_null() &&
        (*user).contains("screen_name") && (*user)["screen_name"].is_string() && imei && !imei->empty()) {
        // id is passed on as received, whatever its JSON type; screen_name is read as text.
        const Json record = Records::makeThirdLoginRecord(
            Records::kThirdTypeWeibo, (*user)["id"], (*user)["screen_name"].get<std::string>(), *imei);
        NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::thirdPartLogin, record);
    }
    NSLog("%s [Line %d] %@", "-[AppDelegate request:didFinishLoadingWithDataResult:]", __LINE__,
        user ? *user : Json(nullptr));
}

void AppDelegate::onResp(const BaseResp& resp)
{
    // Any errCode other than WXSuccess counts as a failed share.
    const bool shared = resp.errCode == WXSuccess;
    if (shared)
        NSLog("%s [Line %d] 微信分享成功", "-[AppDelegate onResp:]", __LINE__);
    else
        NSLog("%s [Line %d] 微信分享失败", "-[AppDelegate onResp:]", __LINE__);
    auto& center = NSNotificationCenter::defaultCenter();
    // Both notifications carry the same outcome and are posted in this order.
    center.postNotificationName(NotificationName::productTicket, Records::makeShareResultRecord(shared));
    center.postNotificationName(NotificationName::productTicket2, Records::makeShareResultRecord(shared));
}
