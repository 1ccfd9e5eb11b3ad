// The launch sequence: update check, launch counter, device identifier, first screen and
// the registrations of the outside services.
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/services/Keychain.h"
#include "platform/services/PushClient.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SocialShare.h"
#include "src/core/Keys.h"
#include "src/core/SecretStore.h"
#include "src/core/Utilities.h"
#include "src/core/WyConfig.h"
#include "src/ui/UserGuideViewController.h"
#include "tests/flows/StartupFixture.h"

#include <regex>

namespace {

// Adds to the start fixture readers for the stored user defaults and checks of which screen the
// window's root is; each test starts its runs with launch() and ends them with quit(), which reads
// the defaults again from disk.
class StartupLaunchTest : public StartupFixture {
protected:
    NSUserDefaults& defaults() { return NSUserDefaults::standardUserDefaults(); }
    // Gives "" when no identifier is stored, so tests can compare it or take its size without
    // unwrapping an optional.
    std::string identifier() { return defaults().stringForKey(DefaultsKey::uduuid).value_or(""); }
    // Both this and showsShell are false when the window has no root yet, since dynamic_cast of a
    // null pointer gives null.
    bool showsGuide() { return dynamic_cast<UserGuideViewController*>(root()) != nullptr; }
    bool showsShell() { return dynamic_cast<CustomTabBarController*>(root()) != nullptr; }

    // A logged-in user with a remembered password, as a run of an earlier version left it.
    void leaveUserState()
    {
        // Writes through the configuration and then synchronizes, so the state is on disk before
        // quit() drops the in-memory defaults.
        WyConfig::currentConfig().setToken("token-of-the-user");
        WyConfig::currentConfig().setIsLogin(true);
        WyConfig::currentConfig().setCityId("7");
        WyConfig::currentConfig().setCityName("包头");
        // The remembered-password file that expectReset later requires to be gone.
        ASSERT_TRUE(platform::writeDataToFile(
            platform::dataFromString("<plist/>"), Utilities::documentsPath("pwd.plist"), true));
        defaults().synchronize();
    }
    // The state a reset must leave: empty token, isLogin removed (nullopt, not false), the city
    // back to id "1", and the bundle version recorded as "1.0".
    void expectReset()
    {
        EXPECT_EQ(WyConfig::currentConfig().token(), "");
        EXPECT_EQ(WyConfig::currentConfig().isLogin(), std::nullopt);
        EXPECT_EQ(WyConfig::currentConfig().cityId(), "1");
        EXPECT_EQ(WyConfig::currentConfig().cityName(), "呼和浩特");
        EXPECT_FALSE(NSFileManager::defaultManager().fileExistsAtPath(Utilities::documentsPath("pwd.plist")));
        EXPECT_EQ(defaults().stringForKey(DefaultsKey::BundleVersion), "1.0");
    }
};

TEST_F(StartupLaunchTest, VeryFirstLaunchResetsMakesTheIdentifierAndShowsTheGuide)
{
    // The state is written before any launch, with no bundle version stored beside it.
    leaveUserState();  // nothing says which version wrote it: the check resets it
    ASSERT_TRUE(launch());

    expectReset();
    // The identifier is upper-case hex in 8-4-4-4-12 groups, 36 characters with the dashes.
    EXPECT_TRUE(
        std::regex_match(identifier(), std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
        << identifier();
    EXPECT_TRUE(showsGuide());
    EXPECT_EQ(delegate->customTBC(), nullptr);
    // The counter starts at 1 on the run that shows the guide.
    EXPECT_EQ(defaults().integerForKey(DefaultsKey::LaunchTimes), 1);
    EXPECT_TRUE(window().isKeyWindow());
}

TEST_F(StartupLaunchTest, SecondLaunchShowsTheShellAndKeepsEverything)
{
    ASSERT_TRUE(launch());
    const std::string first = identifier();
    WyConfig::currentConfig().setIsLogin(true);
    WyConfig::currentConfig().setToken("token-of-the-user");
    // The values set during the run must outlive quit(), which reads the defaults again from disk
    // at the next launch.
    quit();

    ASSERT_TRUE(launch());
    EXPECT_TRUE(showsShell());
    EXPECT_EQ(root(), delegate->customTBC().get());
    // Each launch adds one: 2 here, 3 after the next restart.
    EXPECT_EQ(defaults().integerForKey(DefaultsKey::LaunchTimes), 2);
    EXPECT_EQ(identifier(), first);
    EXPECT_EQ(WyConfig::currentConfig().token(), "token-of-the-user");

    quit();
    ASSERT_TRUE(launch());
    EXPECT_EQ(defaults().integerForKey(DefaultsKey::LaunchTimes), 3);
}

TEST_F(StartupLaunchTest, ALaunchMovesASecretLeftInTheClearIntoTheKeychain)
{
    ASSERT_TRUE(launch());
    quit();
    // As an older version stored it: the token in the preferences file itself, of a user
    // logged in.
    defaults().setObject(true, ConfigKey::isLogin);
    defaults().setObject("token-in-the-clear", ConfigKey::token);
    ASSERT_TRUE(defaults().synchronize());
    NSUserDefaults::resetStandardUserDefaults();

    ASSERT_TRUE(launch());  // no screen reads the configuration on the way
    // Reads the preferences file itself rather than the defaults, falling back to "moravi" when
    // the bundle has no identifier.
    auto stored = platform::dictionaryWithContentsOfFile(
        Sandbox::library() + "/Preferences/" + NSBundle::mainBundle().bundleIdentifier().value_or("moravi") + ".plist");
    ASSERT_TRUE(stored.has_value());
    EXPECT_FALSE(stored->contains(ConfigKey::token)) << "the preferences file keeps no clear secret";
    // The secret must now be in the keychain under the service name derived from the same key.
    auto item = Keychain::item(SecretStore::service(ConfigKey::token));
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(platform::stringFromData(item->data), "token-in-the-clear");
}

// What a crash between the log-in's two stores leaves: a launch makes it a log-out.
TEST_F(StartupLaunchTest, ALaunchLogsOutWhatAnInterruptedLogInOrLogOutLeft)
{
    struct Left {
        const char* what;
        bool isLogin;
        const char* token;
    };
    // Each case gets its own launch to store the broken pair and a second launch to check it, with
    // quit() between and after.
    for (const Left& left :
        {Left{"a token without isLogin", false, "token-of-a-cut-log-in"}, Left{"isLogin without a token", true, ""},
            // Stored before log-ins refused it: with it every request failed in the client.
            Left{"a token no header can carry", true, "tok\x7f令牌\x01end"}}) {
        // Labels any failure with the case's description.
        SCOPED_TRACE(left.what);
        ASSERT_TRUE(launch());
        WyConfig::currentConfig().setIsLogin(left.isLogin);
        WyConfig::currentConfig().setToken(std::string(left.token));
        quit();

        // Only the second launch's requests are checked.
        backend.clearRequests();
        ASSERT_TRUE(launch());
        // value_or(false) accepts isLogin either removed or stored as false.
        EXPECT_FALSE(WyConfig::currentConfig().isLogin().value_or(false));
        EXPECT_EQ(WyConfig::currentConfig().token().value_or(""), "");
        // The launch's own requests go out, and without a token.
        EXPECT_FALSE(backend.requests().empty());
        for (const ReceivedRequest& request : backend.requests())
            EXPECT_EQ(request.header("X-AUTH-TOKEN").value_or(""), "") << request.target;
        quit();
    }
}

// Two launches first, so the identifier and the launch counter exist before the version is
// changed.
TEST_F(StartupLaunchTest, FirstLaunchAfterAVersionChangeResetsAndShowsTheGuideKeepingTheIdentifier)
{
    ASSERT_TRUE(launch());
    quit();
    ASSERT_TRUE(launch());
    const std::string first = identifier();
    leaveUserState();
    // Any stored version other than "1.0" counts as a version change, so the counter starts again
    // at 1 while the identifier is kept.
    defaults().setObject("0.9", DefaultsKey::BundleVersion);  // the run before was of another version
    defaults().synchronize();
    quit();

    ASSERT_TRUE(launch());
    expectReset();
    EXPECT_TRUE(showsGuide());
    EXPECT_EQ(defaults().integerForKey(DefaultsKey::LaunchTimes), 1);
    EXPECT_EQ(identifier(), first);
}

TEST_F(StartupLaunchTest, AnEmptyStoredIdentifierIsReplacedAtTheFirstLaunch)
{
    // An empty stored identifier is replaced as if none were stored; 36 is the length of the
    // dashed form.
    defaults().setObject("", DefaultsKey::uduuid);
    defaults().synchronize();
    ASSERT_TRUE(launch());
    EXPECT_EQ(identifier().size(), 36u);
}

TEST_F(StartupLaunchTest, EveryLaunchRegistersTheServicesWithTheirSettings)
{
    ASSERT_TRUE(launch());
    // launch() resets OutsideApps before connecting the services, so the calls checked below come
    // only from this second launch.
    ASSERT_TRUE(launch());  // the second launch too, after the shell was chosen

    // Lists the "call" names recorded for one service, in the order they were made.
    auto only = [](const std::string& service) {
        std::vector<std::string> calls;
        for (const Json& call : OutsideApps::calls(service))
            calls.push_back(call["call"].get<std::string>());
        return calls;
    };
    ASSERT_EQ(only("map"), std::vector<std::string>{"setApiKey"});
    EXPECT_TRUE(OutsideApps::calls("map")[0]["valid"].get<bool>());
    EXPECT_EQ(only("weibo"), (std::vector<std::string>{"enableDebugMode", "registerApp"}));
    EXPECT_EQ(WeiboSDK::registeredAppKey(), ServiceSettings::value("weiboAppKey"));
    EXPECT_TRUE(WeiboSDK::isDebugMode());
    // The sharing facility carries the WeChat registration.
    EXPECT_EQ(WXApi::registeredAppId(), ServiceSettings::value("wechatAppId"));
    EXPECT_EQ(SocialShare::wxShareUrl(), ServiceSettings::value("sharePageUrl"));

    // In this order; the device token follows once the platform has answered the registration.
    const std::vector<std::string> push = only("push");
    // Only the first five calls are fixed; the device token call may follow them, so the count is
    // a lower bound.
    ASSERT_GE(push.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(push.begin(), push.begin() + 5),
        (std::vector<std::string>{"start", "setTags", "getAllTags", "registerUserNotificationSettings", "setLogOn"}));
    const PushClientRecord& record = PushClient::record();
    EXPECT_EQ(record.appKey, ServiceSettings::value("pushAppKey"));
    EXPECT_EQ(record.tags, (std::vector<std::string>{"南京", "男", "教师", "16-20岁"}));
    // One tag query, matching the single getAllTags call above.
    EXPECT_EQ(record.tagQueries, 1);
    EXPECT_TRUE(record.logOn);
}

TEST_F(StartupLaunchTest, NotificationSettingsFollowTheSystemVersion)
{
    struct Case {
        const char* version;
        bool withCategory;
    };
    // Versions below 8.0 pass the types directly with no settings object; 8.0 and above pass a
    // settings object with one category, and the plain types stay zero.
    for (const Case& c : {Case{"7.1", false}, Case{"7.1.2", false}, Case{"8.0", true}, Case{"8.4", true}}) {
        DeviceProfile profile = DeviceProfile::iphone6();
        profile.systemVersion = c.version;
        // Each iteration starts a fresh run with its own profile, since launch() quits the run
        // before.
        ASSERT_TRUE(launch(profile));
        const PushClientRecord& push = PushClient::record();
        if (!c.withCategory) {
            EXPECT_EQ(push.types, 7u) << c.version;
            EXPECT_FALSE(push.settings) << c.version;
            continue;
        }
        EXPECT_FALSE(push.types) << c.version;
        ASSERT_TRUE(push.settings) << c.version;
        EXPECT_EQ(push.settings->types, 7u);
        ASSERT_EQ(push.settings->categories.size(), 1u);
        const UIUserNotificationCategory& category = push.settings->categories[0];
        EXPECT_EQ(category.identifier, "category1");
        ASSERT_EQ(category.defaultActions.size(), 2u);
        const auto& accept = category.defaultActions[0];
        const auto& reject = category.defaultActions[1];
        EXPECT_EQ(accept.identifier, "action1_identifier");
        EXPECT_EQ(accept.title, "Accept");
        EXPECT_EQ(accept.activationMode, UIUserNotificationActivationMode::Foreground);
        EXPECT_EQ(reject.identifier, "action2_identifier");
        EXPECT_EQ(reject.title, "Reject");
        EXPECT_EQ(reject.activationMode, UIUserNotificationActivationMode::Background);
        EXPECT_TRUE(reject.authenticationRequired);
        EXPECT_TRUE(reject.destructive);
    }
}

TEST_F(StartupLaunchTest, PushTokenAndNotificationsGoToThePushClient)
{
    ASSERT_TRUE(launch());
    // The device token arrives through the run loop, so it is checked only after the loop is idle.
    app()->registerForRemoteNotifications();
    loop().runUntilIdle();
    EXPECT_EQ(PushClient::record().deviceToken, UIApplication::deviceToken());

    // The payload reaches the push client unchanged, one record per notification.
    app()->receiveRemoteNotification(Json{{"aps", {{"alert", "新礼品上架"}}}});
    loop().runUntilIdle();
    ASSERT_EQ(PushClient::record().notifications.size(), 1u);
    EXPECT_EQ(PushClient::record().notifications[0]["aps"]["alert"], "新礼品上架");
    EXPECT_EQ(delegate->supportedInterfaceOrientationsForWindow(app(), &window()), 2u);
}

}  // namespace
