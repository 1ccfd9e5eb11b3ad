/*
 * Tests the shared UIApplication against a delegate that records each callback as a string. The
 * cases cover life-cycle order, URL opening by registered scheme and from outside, notification
 * answers delivered through the run loop, the device token's derivation and key-window tracking.
 * SetUp resets the shared application before installing the delegate, and TearDown resets it
 * again, so no test sees another's delegate, schemes or pending answers.
 */
#include "platform/foundation/Sandbox.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/PlatformTest.h"

#include <openssl/sha.h>

namespace {

class RecordingDelegate : public UIApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(UIApplication*, const Json&) override { return note("launch"), true; }
    void applicationDidBecomeActive(UIApplication*) override { note("active"); }
    void applicationWillResignActive(UIApplication*) override { note("resign"); }
    void applicationDidEnterBackground(UIApplication*) override { note("background"); }
    void applicationWillEnterForeground(UIApplication*) override { note("foreground"); }
    void applicationWillTerminate(UIApplication*) override { note("terminate"); }
    bool openURL(UIApplication*, const std::string& url, const std::string&, const Json&) override
    {
        note("open " + url);
        return url.rfind("wx", 0) == 0;
    }
    void didRegisterForRemoteNotificationsWithDeviceToken(UIApplication*, const std::vector<std::uint8_t>& t) override
    {
        // Stored rather than noted, so the registration test's call list holds only the settings
        // answer.
        token = t;
    }
    void didRegisterUserNotificationSettings(UIApplication*, const UIUserNotificationSettings& s) override
    {
        note("settings " + std::to_string(s.types));
    }
    void note(const std::string& call) { calls.push_back(call); }
    std::vector<std::string> calls;
    std::vector<std::uint8_t> token;
};

class ApplicationTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        app()->reset();
        app()->setDelegate(delegate);
    }
    void TearDown() override
    {
        app()->reset();
        PlatformTest::TearDown();
    }
    static UIApplication* app() { return UIApplication::sharedApplication(); }
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

}  // namespace

TEST_F(ApplicationTest, LifeEventsReachTheDelegateInOrder)
{
    EXPECT_TRUE(app()->launch());
    app()->enterBackground();
    app()->enterForeground();
    app()->terminate();
    // Trace: launch gives launch and active; enterBackground gives resign then background;
    // enterForeground gives foreground then active; terminate from the foreground again gives
    // resign and background before terminate.
    EXPECT_EQ(delegate->calls,
        (std::vector<std::string>{
            "launch", "active", "resign", "background", "foreground", "active", "resign", "background", "terminate"}));
}

TEST_F(ApplicationTest, OpenURLGoesToTheHandlerOfItsSchemeAndIsRecorded)
{
    std::vector<std::string> dialled;
    app()->registerURLScheme("tel", [&](const std::string& url) { return dialled.push_back(url), true; });

    struct Case {
        const char* url;
        bool opens;
    };
    // "TEL:110" shows the scheme match ignores case. The http URL opens though this test
    // registered no handler for it.
    const Case cases[] = {
        {"tel://40012345678", true},
        {"TEL:110", true},
        {"http://127.0.0.1/notice.html", true},
        {"weixin://app/wx123/", false},  // nobody registered WeChat
        {"no scheme here", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app()->openURL(c.url), c.opens) << c.url;
        EXPECT_EQ(app()->canOpenURL(c.url), c.opens) << c.url;
    }
    EXPECT_EQ(dialled, (std::vector<std::string>{"tel://40012345678", "TEL:110"}));
    // Every attempt is recorded, including the two that did not open.
    EXPECT_EQ(app()->openedURLs().size(), 5u);
}

TEST_F(ApplicationTest, CallBackURLsFromOutsideReachTheDelegate)
{
    EXPECT_TRUE(app()->openURLFromOutside("wx1234://pay"));
    EXPECT_FALSE(app()->openURLFromOutside("other://x"));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"open wx1234://pay", "open other://x"}));
}

TEST_F(ApplicationTest, RegistrationAnswersArriveOnTheRunLoop)
{
    app()->registerUserNotificationSettings(UIUserNotificationSettings::settingsForTypes(7, {}));
    app()->registerForRemoteNotifications();
    // Nothing is delivered before the run loop runs.
    EXPECT_TRUE(delegate->calls.empty());
    runUntilIdle();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"settings 7"}));
    // 32 bytes is the SHA-256 digest length.
    EXPECT_EQ(delegate->token.size(), 32u);
    EXPECT_EQ(delegate->token, UIApplication::deviceToken());
    EXPECT_TRUE(app()->isRegisteredForRemoteNotifications());
}

// The push server keeps the token a device registered with: it is the SHA-256 of the
// sandbox's seed, the same for a sandbox from launch to launch and from build to build.
TEST_F(ApplicationTest, TheDeviceTokenIsTheDigestOfTheSandboxSeed)
{
    // A second folder name with a space and non-ASCII characters gives a different seed, and each
    // must match its own digest.
    for (const char* folder : {"a", "手机 2"}) {
        Sandbox::setHome(home.path() + "/" + folder);
        const std::string seed = "moravi-device-token:" + Sandbox::home();
        std::vector<std::uint8_t> digest(SHA256_DIGEST_LENGTH);
        SHA256(reinterpret_cast<const unsigned char*>(seed.data()), seed.size(), digest.data());
        EXPECT_EQ(UIApplication::deviceToken(), digest) << folder;
    }
}

TEST_F(ApplicationTest, ResetDropsTheDelegateAndAnswersStillOnTheirWay)
{
    app()->registerForRemoteNotifications();
    // Reset runs before the run loop delivers the pending answer, so the token never arrives.
    app()->reset();
    runUntilIdle();
    EXPECT_TRUE(delegate->token.empty());
    EXPECT_EQ(app()->delegate(), nullptr);
}

TEST_F(ApplicationTest, KeyWindowIsTheLastMadeKey)
{
    auto first = UIWindow::create(CGRectMake(0, 0, 375, 667));
    auto second = UIWindow::create(CGRectMake(0, 0, 375, 667));
    first->makeKeyAndVisible();
    EXPECT_EQ(app()->keyWindow(), first.get());
    second->makeKeyAndVisible();
    EXPECT_EQ(app()->keyWindow(), second.get());
    // Releasing the window clears the key window, so the application does not keep it alive.
    second.reset();
    EXPECT_EQ(app()->keyWindow(), nullptr);
}
