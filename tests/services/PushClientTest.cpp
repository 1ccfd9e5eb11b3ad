/*
 * Checks the push client: tags set and read back through completions on the main run loop, which
 * tags are accepted, and whether the client has started. It also checks that the icon badge resets
 * on each activation, that a notification arriving while active shows an alert, and that
 * registration is recorded. Each test starts with the client started with the app key from the
 * service settings. keep() returns a completion that appends each answer to answers.
 * PushClient::record() exposes what the client received, and the tests compare it against what
 * they sent.
 */
#include "platform/services/PushClient.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/services/ServiceAlerts.h"
#include "platform/services/ServiceSettings.h"
#include "tests/services/ServicesTest.h"

namespace {

using Tags = std::vector<std::string>;

class PushClientTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        PushClient::startWithAppKey(ServiceSettings::value("pushAppKey"), Json::object());
    }
    // Captures this, so answers must still exist when the completions run; each test runs them
    // with runUntilIdle before it ends.
    PushClient::TagsCompletion keep()
    {
        return [this](int code, const Tags& tags) { answers.emplace_back(code, tags); };
    }
    std::vector<std::pair<int, Tags>> answers;
};

TEST_F(PushClientTest, TagsAreKeptInTheOrderGivenAndReplacedByTheNextSet)
{
    const Tags launch{"南京", "男", "教师", "16-20岁"};
    const Tags survey{"呼和浩特", "女", "25--35岁", "学生", "1B4E28BA-2FA1-11D2-883F-0016D3CCA427"};
    PushClient::setTags(launch, keep());
    PushClient::getAllTags(keep());
    PushClient::setTags(survey, keep());
    // All three calls are only queued here; nothing has answered yet.
    EXPECT_TRUE(answers.empty()) << "completions come on the main run loop";
    runUntilIdle();

    using Answer = std::pair<int, Tags>;
    // Answers come in call order. The query sits between the two sets, so it sees the first set.
    EXPECT_EQ(answers, (std::vector<Answer>{{0, launch}, {0, launch}, {0, survey}}));
    EXPECT_EQ(PushClient::record().tags, survey);
    // tagRequests keeps every set in order, while tags holds only the last.
    EXPECT_EQ(PushClient::record().tagRequests, (std::vector<Tags>{launch, survey}));
    EXPECT_EQ(PushClient::record().tagQueries, 1);
}

TEST_F(PushClientTest, BadTagsAndAnUnstartedClientAreRefused)
{
    // A repeated tag is dropped while the first-seen order is kept, giving success with {"a",
    // "b"}.
    PushClient::setTags({"a", "b", "a"}, keep());
    PushClient::setTags({"ok", ""}, keep());
    // A tag made of 41 characters is refused, as the empty tag above is.
    PushClient::setTags({std::string(41, 'x')}, keep());
    runUntilIdle();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], (std::pair<int, Tags>{PushResultSuccess, {"a", "b"}}));
    EXPECT_EQ(answers[1].first, PushResultInvalidTag);
    EXPECT_EQ(answers[2].first, PushResultInvalidTag);
    // The refused sets left the last accepted tags in place.
    EXPECT_EQ(PushClient::record().tags, (Tags{"a", "b"}));

    // After this reset the test expects the client to report that it has not started.
    OutsideApps::reset();
    answers.clear();
    PushClient::setTags({"a"}, keep());
    // A null completion is accepted, and this call adds no answer.
    PushClient::setTags({"b"}, nullptr);  // no completion: nothing to call
    runUntilIdle();
    EXPECT_EQ(answers, (std::vector<std::pair<int, Tags>>{{PushResultNotStarted, {"a"}}}));
}

TEST_F(PushClientTest, BadgeGoesToZeroWhenTheApplicationBecomesActive)
{
    auto* application = UIApplication::sharedApplication();
    // Arriving in the background: the system puts the payload's badge on the icon.
    PushClient::handleRemoteNotification({{"aps", {{"alert", "新品上架"}, {"badge", 3}}}});
    EXPECT_EQ(application->applicationIconBadgeNumber(), 3);
    EXPECT_TRUE(ServiceAlerts::shown().empty());

    // Posting the activation notification by name is enough to clear the badge, and so is the
    // direct call below.
    NSNotificationCenter::defaultCenter().postNotificationName("UIApplicationDidBecomeActiveNotification");
    EXPECT_EQ(application->applicationIconBadgeNumber(), 0);

    application->setApplicationIconBadgeNumber(2);
    PushClient::applicationDidBecomeActive();
    EXPECT_EQ(application->applicationIconBadgeNumber(), 0);
}

TEST_F(PushClientTest, TheApplicationsStateChangesResetTheBadgeOnEachActivation)
{
    auto* application = UIApplication::sharedApplication();
    std::vector<std::string> posted;
    // The observation tokens are held for the whole test; the observers capture posted by
    // reference.
    std::vector<std::shared_ptr<void>> observations;
    for (const char* name : {"UIApplicationDidBecomeActiveNotification", "UIApplicationWillResignActiveNotification",
             "UIApplicationDidEnterBackgroundNotification", "UIApplicationWillEnterForegroundNotification",
             "UIApplicationWillTerminateNotification"})
        observations.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
            name, [&posted, name](const NSNotification&) { posted.push_back(name); }));

    application->setApplicationIconBadgeNumber(4);
    // Launch posts DidBecomeActive, which takes the badge from 4 to 0.
    application->launch();  // after launch the application becomes active
    EXPECT_EQ(application->applicationIconBadgeNumber(), 0);

    // Leaving the active state posts WillResignActive, then DidEnterBackground, as the expected
    // list shows.
    application->enterBackground();
    PushClient::handleRemoteNotification({{"aps", {{"alert", "新品上架"}, {"badge", 2}}}});
    EXPECT_EQ(application->applicationIconBadgeNumber(), 2);
    // Coming back posts WillEnterForeground and then DidBecomeActive, which clears the badge of 2
    // set in the background.
    application->enterForeground();
    EXPECT_EQ(application->applicationIconBadgeNumber(), 0);
    // Terminating while active posts WillResignActive, DidEnterBackground and WillTerminate, in
    // that order.
    application->terminate();

    EXPECT_EQ(posted,
        (std::vector<std::string>{"UIApplicationDidBecomeActiveNotification",
            "UIApplicationWillResignActiveNotification", "UIApplicationDidEnterBackgroundNotification",
            "UIApplicationWillEnterForegroundNotification", "UIApplicationDidBecomeActiveNotification",
            "UIApplicationWillResignActiveNotification", "UIApplicationDidEnterBackgroundNotification",
            "UIApplicationWillTerminateNotification"}));
}

TEST_F(PushClientTest, ANotificationWhileActiveShowsAnAlert)
{
    UIApplication::sharedApplication()->launch();
    ASSERT_EQ(UIApplication::sharedApplication()->applicationState(), UIApplicationState::Active);

    // A plain string alert becomes the message, under the title "Notification" with a single "OK"
    // button.
    PushClient::handleRemoteNotification({{"aps", {{"alert", "新品上架"}, {"badge", 1}}}});
    // A dictionary alert supplies its body as the message.
    PushClient::handleRemoteNotification({{"aps", {{"alert", {{"title", "t"}, {"body", "领券啦"}}}}}});
    PushClient::handleRemoteNotification({{"aps", {{"badge", 1}}}});  // silent: nothing to show
    // A null payload shows nothing but is still recorded, making four recorded notifications in
    // all.
    PushClient::handleRemoteNotification(nullptr);

    const auto& shown = ServiceAlerts::shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Notification");
    EXPECT_EQ(shown[0].message, "新品上架");
    EXPECT_EQ(shown[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(shown[1].message, "领券啦");
    EXPECT_EQ(PushClient::record().notifications.size(), 4u);
    // While the application is active, the payload's badge of 1 does not stay on the icon.
    EXPECT_EQ(UIApplication::sharedApplication()->applicationIconBadgeNumber(), 0);
}

TEST_F(PushClientTest, RegistrationWithSettingsOrTypesIsRecordedAndReachesTheApplication)
{
    UIMutableUserNotificationAction accept;
    accept.identifier = "action1_identifier";
    accept.title = "Accept";
    accept.activationMode = UIUserNotificationActivationMode::Foreground;
    UIMutableUserNotificationAction reject;
    reject.identifier = "action2_identifier";
    reject.title = "Reject";
    reject.authenticationRequired = true;
    reject.destructive = true;
    UIMutableUserNotificationCategory category;
    category.identifier = "category1";
    // The actions keep their order, so index 1 in defaultActions below is reject.
    category.setActions({accept, reject}, UIUserNotificationActionContext::Default);
    PushClient::registerUserNotificationSettings(UIUserNotificationSettings::settingsForTypes(7, {category}));
    PushClient::setLogOn(true);

    const auto& record = PushClient::record();
    ASSERT_TRUE(record.settings);
    EXPECT_EQ(record.settings->types, 7u);
    ASSERT_EQ(record.settings->categories.size(), 1u);
    EXPECT_EQ(record.settings->categories[0].identifier, "category1");
    EXPECT_EQ(record.settings->categories[0].defaultActions.at(1).identifier, "action2_identifier");
    EXPECT_TRUE(record.logOn);
    // Registering the settings is expected to reach the application too, which then reports both
    // settings and remote registration.
    EXPECT_TRUE(UIApplication::sharedApplication()->currentUserNotificationSettings());
    EXPECT_TRUE(UIApplication::sharedApplication()->isRegisteredForRemoteNotifications());

    PushClient::registerForRemoteNotificationTypes(7);
    EXPECT_EQ(record.types, 7u);
    PushClient::registerDeviceToken(UIApplication::deviceToken());
    // The token from UIApplication::deviceToken is recorded as 32 bytes.
    EXPECT_EQ(record.deviceToken.size(), 32u);
}

}  // namespace
