// The password log-in and the registration: what is checked before anything is sent,
// what is sent, which answers log the user in (only those whose header fields carry a
// token), and leaving afterwards, also when the user has gone back already.
#include "src/account/LoginViewController.h"
#include "src/ui/LoginViewControllerDelegate.h"
#include "tests/app_account/AccountScreenFixture.h"

#include "platform/services/PushClient.h"

#include <algorithm>

namespace {

// Records every index passed to loginDelegate, in call order, so a test can check the screen hands
// back the index it was given.
class RecordingDelegate : public LoginViewControllerDelegate {
public:
    void loginDelegate(long index) override { indexes.push_back(index); }
    std::vector<long> indexes;
};

// An empty-bodied reply carrying one header under the given name, for checking how the header's
// name is matched.
FakeBackend::Reply tokenHeader(const std::string& name, const std::string& token)
{
    FakeBackend::Reply reply = FakeBackend::Reply::empty();
    reply.headers[name] = token;
    return reply;
}

// A token that no request's header can carry again: every request would fail with it.
const std::string kUnsendableToken = "tok\x7f令牌\x01end";

class LoginRequestTest : public AccountScreenFixture {
protected:
    void SetUp() override
    {
        AccountScreenFixture::SetUp();
        // Observing this notification fills `posted`, which tests check to see whether the ticket
        // tab was told.
        observe({NotificationName::refreshUsedTicket1});
    }

    void fill(UIView& box, long tag, const std::string& text)
    {
        // Empty text types nothing, so the field stays empty and the screen's own empty-field
        // check is what gets exercised.
        if (text.empty())
            return;
        auto* field = dynamic_cast<UITextField*>(box.viewWithTag(tag));
        // A failed ASSERT here returns from fill only; the test carries on.
        ASSERT_NE(field, nullptr);
        type(*field, text);
    }

    // Fills the fields and presses the button; the caller lets the answer arrive.
    void logInWith(LoginViewController& screen, const std::string& user, const std::string& password)
    {
        fill(*screen.loginView(), LoginViewController::kUserNameTag, user);
        fill(*screen.loginView(), LoginViewController::kPasswordTag, password);
        press(*screen.loginButton());
    }

    void registerWith(
        LoginViewController& screen, const std::string& user, const std::string& password, const std::string& phone)
    {
        // A throwaway button tagged 1, handed to changeType as the tab bar would, switches the
        // screen to registration before its fields are filled.
        auto tab = UIButton::buttonWithType(UIButtonType::Custom);
        tab->setTag(1);
        screen.changeType(tab.get());
        fill(*screen.registView(), LoginViewController::kUserNameTag, user);
        fill(*screen.registView(), LoginViewController::kPasswordTag, password);
        fill(*screen.registView(), LoginViewController::kTelephoneTag, phone);
        press(*screen.registButton());
    }

    // An absent isLogin counts as logged out.
    static bool loggedIn() { return WyConfig::currentConfig().isLogin().value_or(false); }

    // Nothing of a log-in is stored.
    static void expectLoggedOut()
    {
        const WyConfig& config = WyConfig::currentConfig();
        EXPECT_FALSE(loggedIn());
        // An optional compared to "" is only equal when it holds a value, so the logged-out state
        // requires an empty token, not a missing one, while user name and password must be absent.
        EXPECT_EQ(config.token(), "");
        EXPECT_EQ(config.userName(), std::nullopt);
        EXPECT_EQ(config.phonePwd(), std::nullopt);
    }
};

TEST_F(LoginRequestTest, EmptyOrMalformedInputStopsBeforeAnythingIsSent)
{
    struct Case {
        bool registration;
        std::string user, password, phone;
        const char* tip;
    };
    // The user name is checked before the password, and the telephone last; it must be eleven
    // digits beginning with 1.
    const Case cases[] = {
        {false, "", "", "", "请输入用户名"},
        {false, "", "123456", "", "请输入用户名"},
        {false, "demo", "", "", "请输入密码"},
        {true, "", "secret", "13800138000", "请输入用户名"},
        {true, "new", "", "13800138000", "请输入密码"},
        {true, "new", "secret", "", "请输入正确的手机号"},
        {true, "new", "secret", "1380013800", "请输入正确的手机号"},    // ten digits
        {true, "new", "secret", "138001380000", "请输入正确的手机号"},  // twelve
        {true, "new", "secret", "23800138000", "请输入正确的手机号"},   // not beginning with 1
        {true, "new", "secret", "1380013800a", "请输入正确的手机号"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user + "/" + c.password + "/" + c.phone);
        // Each case opens a new screen so no field text carries over.
        auto screen = open<LoginViewController>();
        if (c.registration)
            registerWith(*screen, c.user, c.password, c.phone);
        else
            logInWith(*screen, c.user, c.password);
        runUntilIdle();
        // Exactly one tip, and no request reaches the backend.
        EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
        EXPECT_EQ(backend.requests().size(), 0u);
        // Waiting out the one second plus the fade clears the tip, so the next case starts with
        // none.
        advance(1 + ProgressHUD::fadeDuration);
        EXPECT_TRUE(tips().empty());  // shown for one second
    }
}

TEST_F(LoginRequestTest, PasswordLogInStoresTheStateThenLeavesAndTellsTheTicketTab)
{
    auto screen = open<LoginViewController>();
    auto delegate = std::make_shared<RecordingDelegate>();
    screen->setDelegate(delegate);
    // 20 is an arbitrary index; the delegate must receive it back after the log-in.
    screen->setIndex(20);
    logInWith(*screen, " demo", "123456");  // a blank is kept: the server decides
    runUntilIdle();

    const auto sent = backend.lastRequestTo("login");
    ASSERT_TRUE(sent.has_value());
    // The parameters carry the user name untouched, the password and the device identifier as
    // imei.
    EXPECT_EQ(sent->parameters, (Json{{"username", " demo"}, {"password", "123456"}, {"imei", kDevice}}));
    EXPECT_EQ(tips(), std::vector<std::string>{"登录失败"});  // no such user
    expectLoggedOut();
    // Clears the failure tip so the next check sees only the new one.
    letTipsGo();

    auto user = screen->loginView()->viewWithTag(LoginViewController::kUserNameTag);
    // Changing the field directly leaves the password as typed; only the user name is corrected
    // before the second try.
    dynamic_cast<UITextField&>(*user).setText("demo");
    tap(*screen->loginButton());
    EXPECT_EQ(tips(), std::vector<std::string>{"登录成功"});
    const WyConfig& config = WyConfig::currentConfig();
    EXPECT_TRUE(loggedIn());
    EXPECT_EQ(config.userName(), "demo");
    EXPECT_EQ(config.phonePwd(), "123456");
    ASSERT_TRUE(config.token().has_value());
    EXPECT_FALSE(config.token()->empty());
    // After a password log-in the push client is asked to tag the device with the user name.
    ASSERT_FALSE(PushClient::record().tagRequests.empty());
    EXPECT_EQ(PushClient::record().tagRequests.back(), std::vector<std::string>{"demo"});

    // It stays with its tip for three seconds, then leaves at once and tells the others.
    advance(2.9);
    // At 2.9 s the screen is still on top and nothing is posted; at 3.0 s the stack is back to its
    // root, the notification is posted and the delegate gets 20.
    EXPECT_EQ(top(), screen.get());
    EXPECT_TRUE(posted.empty());
    advance(0.1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(posted, std::vector<std::string>{NotificationName::refreshUsedTicket1});
    EXPECT_EQ(delegate->indexes, std::vector<long>{20});
}

TEST_F(LoginRequestTest, OnlyATokenInTheHeaderFieldsLogsIn)
{
    // (An empty body is an answer without a token header.)
    const BadAnswers failures = badAnswersThenTimeOut({
        {"an empty token", FakeBackend::Reply::token("")},
        {"a token no header can carry", FakeBackend::Reply::token(kUnsendableToken)},
        {"the token in a body", FakeBackend::Reply::json({{"X-AUTH-TOKEN", "body-token"}})},
        {"a message body", FakeBackend::Reply::json({{"message", ""}})},
        {"an array", FakeBackend::Reply::json(Json::array({"X-AUTH-TOKEN"}))},
        {"the header's name as plain text", FakeBackend::Reply::text("X-AUTH-TOKEN")},
        {"status 401", FakeBackend::Reply::withStatus(401)},
    });
    for (const BadAnswer& c : failures) {
        SCOPED_TRACE(c.what);
        // Scripts the next reply to "login" before the screen sends anything.
        answerWith("login", c.reply);
        auto screen = open<LoginViewController>();
        logInWith(*screen, "demo", "123456");
        settle(c.reply);
        EXPECT_EQ(tips(), std::vector<std::string>{"登录失败"});
        expectLoggedOut();
        // After three seconds plus the fade a failed log-in is still on top and has posted
        // nothing.
        advance(3 + ProgressHUD::fadeDuration);
        EXPECT_EQ(top(), screen.get());
        EXPECT_TRUE(posted.empty());
    }

    // The header's name in any letter case.
    const FakeBackend::Reply lowerCase = tokenHeader("x-Auth-Token", "lower-case-token");
    answerWith("login", lowerCase);
    auto screen = open<LoginViewController>();
    logInWith(*screen, "demo", "123456");
    settle(lowerCase);
    EXPECT_EQ(tips(), std::vector<std::string>{"登录成功"});
    EXPECT_EQ(WyConfig::currentConfig().token(), "lower-case-token");
}

TEST_F(LoginRequestTest, RegistrationLogsInOnlyWithATokenAndShowsTheServersRefusal)
{
    auto screen = open<LoginViewController>();
    registerWith(*screen, "newcomer", "secret1", "13800138000");
    runUntilIdle();
    const auto sent = backend.lastRequestTo("user/register");
    ASSERT_TRUE(sent.has_value());
    // Registration also sends the telephone and a fixed role list holding "USER".
    EXPECT_EQ(sent->parameters,
        (Json{{"username", "newcomer"}, {"password", "secret1"}, {"telephone", "13800138000"},
            {"newRoles", Json::array({"USER"})}, {"imei", kDevice}}));
    EXPECT_EQ(tips(), std::vector<std::string>{"注册成功"});
    const WyConfig& config = WyConfig::currentConfig();
    EXPECT_TRUE(loggedIn());
    EXPECT_EQ(config.userName(), "newcomer");
    // After registration the stored password is empty rather than absent, and no push tags are
    // requested, unlike a password log-in.
    EXPECT_EQ(config.phonePwd(), "");
    ASSERT_TRUE(config.token().has_value());
    EXPECT_FALSE(config.token()->empty());
    EXPECT_TRUE(PushClient::record().tagRequests.empty());

    // Three seconds later it leaves, animated, and tells nobody.
    advance(3);
    runUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(posted.empty());

    // The same name again: the server's reason, and nothing changes.
    WyConfig::currentConfig().rese();
    screen = open<LoginViewController>();
    registerWith(*screen, "newcomer", "secret1", "13800138000");
    runUntilIdle();
    // The refusal shows the server's own text, unlike the log-in's fixed failure tip.
    EXPECT_EQ(tips(), std::vector<std::string>{"用户名已存在"});
    expectLoggedOut();

    // Answers without a token log nobody in and show nothing, as a failed request.
    const BadAnswers failures = badAnswersThenTimeOut({
        {"a token no header can carry", FakeBackend::Reply::token(kUnsendableToken)},
        {"an empty message", FakeBackend::Reply::json({{"message", ""}})},
        {"the token in a body", FakeBackend::Reply::json({{"X-AUTH-TOKEN", "body-token"}})},
        {"a message that is no text", FakeBackend::Reply::json({{"message", 42}})},
        {"an array", FakeBackend::Reply::json(Json::array())},
    });
    for (const BadAnswer& c : failures) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's tip, since a failed registration must show no tip at all.
        letTipsGo();
        answerWith("user/register", c.reply);
        screen = open<LoginViewController>();
        registerWith(*screen, "another", "secret2", "13800138001");
        settle(c.reply);
        EXPECT_TRUE(tips().empty());
        expectLoggedOut();
        advance(3);
        runUntilIdle();
        // A failed registration does not leave the screen after three seconds.
        EXPECT_EQ(top(), screen.get());
    }
}

// A redirect elsewhere would take the user name and password to another server, and the
// token it answers would then be sent with every request: it is a failed request.
TEST_F(LoginRequestTest, ALogInOrRegistrationRedirectedToAnotherServerSendsNothingThere)
{
    // A second backend, only so any request reaching it can be counted.
    FakeBackend elsewhere;
    elsewhere.script("login", FakeBackend::Reply::token("token-of-elsewhere"));
    elsewhere.script("user/register", FakeBackend::Reply::token("token-of-elsewhere"));
    // Both 307 and 308 keep the method and body, so following them would send the credentials
    // again.
    for (int status : {307, 308}) {
        SCOPED_TRACE(status);
        answerWith("login", FakeBackend::Reply::redirect(status, elsewhere.apiBaseURL() + "login"));
        auto screen = open<LoginViewController>();
        logInWith(*screen, "demo", "123456");
        runUntilIdle();
        EXPECT_EQ(tips(), std::vector<std::string>{"登录失败"});
        expectLoggedOut();
        letTipsGo();

        answerWith("user/register", FakeBackend::Reply::redirect(status, elsewhere.apiBaseURL() + "user/register"));
        screen = open<LoginViewController>();
        registerWith(*screen, "newcomer", "secret1", "13800138000");
        runUntilIdle();
        EXPECT_TRUE(tips().empty());  // as any failed registration
        expectLoggedOut();
        settle(FakeBackend::Reply::empty());
    }
    // Neither redirect led to a request at the other server.
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(LoginRequestTest, WithoutADeviceIdentifierTheImeiIsEmpty)
{
    // Without a stored device identifier, imei is still sent, as an empty string.
    NSUserDefaults::standardUserDefaults().removeObjectForKey(DefaultsKey::uduuid);
    auto screen = open<LoginViewController>();
    logInWith(*screen, "demo", "123456");
    runUntilIdle();
    ASSERT_TRUE(backend.lastRequestTo("login").has_value());
    EXPECT_EQ(backend.lastRequestTo("login")->parameters->at("imei"), "");

    screen = open<LoginViewController>();
    registerWith(*screen, "nodevice", "secret", "13800138000");
    runUntilIdle();
    ASSERT_TRUE(backend.lastRequestTo("user/register").has_value());
    EXPECT_EQ(backend.lastRequestTo("user/register")->parameters->at("imei"), "");
}

TEST_F(LoginRequestTest, LeavingLaterTakesOnlyThisScreenAndOnlyWhileItIsStacked)
{
    // Gone already: nothing more is popped, and the ticket tab still hears of the log-in.
    auto screen = open<LoginViewController>();
    logInWith(*screen, "demo", "123456");
    runUntilIdle();
    // The user leaves before the three-second delay ends and another screen is pushed.
    navigation->popViewControllerAnimated(false);
    auto other = UIViewController::create();
    navigation->pushViewController(other, false);
    advance(3);
    runUntilIdle();
    // Nothing is popped, since this screen is no longer stacked, but the notification is still
    // posted.
    EXPECT_EQ(top(), other.get());
    EXPECT_EQ(posted, std::vector<std::string>{NotificationName::refreshUsedTicket1});

    // Covered by another screen: only this screen goes, from under the one the user sees.
    WyConfig::currentConfig().rese();
    screen = open<LoginViewController>();
    registerWith(*screen, "covered", "secret", "13800138000");
    runUntilIdle();
    auto cover = UIViewController::create();
    navigation->pushViewController(cover, false);
    advance(3);
    runUntilIdle();
    // Only the registration screen is removed, from beneath the cover; the root and the cover
    // stay.
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<UIViewController>>{root, cover}));
}

}  // namespace
