// The change-password screen: its fields and button, the two checks before sending, and
// the answer: taken, the user is logged out everywhere and the navigation returns to its
// root a second later (while the screen is still on it); refused or unreadable, the user
// stays logged in with the old password.
#include "src/account/ChangePasswordViewController.h"
#include "src/ui/LoginTextField.h"
#include "tests/app_account/AccountScreenFixture.h"

#include "platform/graphics/UIImage.h"

namespace {

class ChangePasswordTest : public AccountScreenFixture {
protected:
    void SetUp() override
    {
        AccountScreenFixture::SetUp();
        // Every test can check posted: only a taken change may post changeRes, and
        // expectStillLoggedIn requires posted to stay empty.
        observe({NotificationName::changeRes});
    }

    // Logged in as "demo", the screen pushed over the account screen.
    std::shared_ptr<ChangePasswordViewController> openLoggedIn()
    {
        logIn();
        WyConfig::currentConfig().setWeiboToken("weibo-token");
        // Kept so that a sent change can be checked for carrying this token in its header, and a
        // refused one for leaving the same token in place.
        token = WyConfig::currentConfig().token().value_or("");
        pushOnNewStack(UIViewController::create());  // the account screen
        auto screen = push(ChangePasswordViewController::create());
        // Cleared after the push, so callsOf sees only the calls the log-out makes and none from
        // logging in or opening screens.
        OutsideApps::reset();  // what the log-out asks of QQ and Weibo, alone
        return screen;
    }

    void submit(ChangePasswordViewController& screen, const std::string& password, const std::string& confirmation)
    {
        // An empty argument leaves that field untouched, which is how the cases reach the screen's
        // empty-password and mismatch checks.
        if (!password.empty())
            type(*screen.passwordField(), password);
        if (!confirmation.empty())
            type(*screen.confirmField(), confirmation);
        press(*screen.confirmButton());
    }

    // Keeps only the call names in order, so a test can compare the whole sequence of QQ or Weibo
    // calls with one vector.
    static std::vector<std::string> callsOf(const std::string& service)
    {
        std::vector<std::string> names;
        for (const Json& call : OutsideApps::calls(service))
            names.push_back(call["call"]);
        return names;
    }

    // Checks every effect a taken change would have: the login flag, the token, the stored
    // password (still 123456), the notification and the log-outs at QQ and Weibo.
    void expectStillLoggedIn()
    {
        const WyConfig& config = WyConfig::currentConfig();
        // value_or(false) counts a missing flag as logged out, so the flag must be present and
        // true.
        EXPECT_TRUE(config.isLogin().value_or(false));
        EXPECT_EQ(config.token(), token);
        EXPECT_EQ(config.phonePwd(), "123456");
        EXPECT_TRUE(posted.empty());
        EXPECT_TRUE(callsOf("qq").empty());
        EXPECT_TRUE(callsOf("weibo").empty());
    }

    std::string token;
};

TEST_F(ChangePasswordTest, FieldsAndButtonLieBelowTheTitleBar)
{
    struct Case {
        const char* device;
        double s, v;
    };
    // s and v are the width and height scales against the 375 by 667 layout; for iphone4s s is
    // 320/375 (about 0.853) and v is 568/667 (about 0.852).
    const Case cases[] = {{"iphone6", 1, 1}, {"iphone4s", 320.0 / 375, 568.0 / 667}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const DeviceProfile& device = *DeviceProfile::named(c.device);
        DeviceProfile::setCurrent(device);
        // The window takes the device's size before the push, so the screen lays itself out for
        // that profile.
        window = UIWindow::create(CGRectMake(0, 0, device.widthPoints, device.heightPoints));
        auto screen = ChangePasswordViewController::create();
        pushOnNewStack(screen);
        EXPECT_EQ(screen->topTitleLabel()->text(), "修改密码");
        EXPECT_EQ(screen->view()->backgroundColor(), UIColor::white(238.0 / 255));
        // A margin of 17 scaled points on each side: on a 375-point screen the width is 375 - 34 =
        // 341.
        const double width = device.widthPoints - 34 * c.s;
        struct FieldCase {
            LoginTextField* field;
            const char* placeholder;
            long tag;
        };
        const FieldCase fields[] = {
            {screen->passwordField().get(), "新密码", -1}, {screen->confirmField().get(), "确认密码", -2}};
        for (int i = 0; i < 2; ++i) {
            LoginTextField& f = *fields[i].field;
            // The first field sits 19 scaled points under the 64-point title bar, and the second
            // 46 below that: on iphone6 y is 83 and 129, with height 35.
            EXPECT_EQ(f.frame(), CGRectMake(17 * c.s, 64 + 19 * c.v + 46 * c.v * i, width, 35 * c.v)) << i;
            EXPECT_EQ(f.placeholder(), fields[i].placeholder);
            EXPECT_EQ(f.tag(), fields[i].tag);
            EXPECT_EQ(f.font().pointSize, 13 * c.v);
            EXPECT_EQ(f.backgroundColor(), UIColor::whiteColor());
            EXPECT_EQ(f.layer().cornerRadius, 10);
            EXPECT_TRUE(f.isSecureTextEntry());
            EXPECT_EQ(f.leftViewMode(), UITextFieldViewMode::Always);
            EXPECT_EQ(f.leftView()->displayedImageName(), "passwordIcon");
        }
        auto button = screen->confirmButton();
        EXPECT_EQ(
            button->frame(), CGRectMake(17 * c.s, 64 + 19 * c.v + 46 * c.v + 35 * c.v + 30 * c.v, width, 66 * c.v));
        EXPECT_EQ(button->imageForState(UIControlStateNormal)->name(), "confirmBtn");
        EXPECT_EQ(button->layer().cornerRadius, 10);
        // The fields, the button, then the title bar.
        const auto& views = screen->view()->subviews();
        ASSERT_EQ(views.size(), 4u);
        EXPECT_EQ(views[0], screen->passwordField());
        EXPECT_EQ(views[1], screen->confirmField());
        EXPECT_EQ(views[2], screen->confirmButton());
        EXPECT_EQ(views[3], screen->topTitleView());
        // Drops this case's navigation before the next case replaces the window.
        navigation.reset();
    }
}

TEST_F(ChangePasswordTest, OnlyAnEmptyPasswordOrAMismatchKeepsItFromBeingSent)
{
    struct Case {
        std::string password, confirmation;
        const char* tip;  // none: sent
    };
    const Case cases[] = {
        {"", "", "请输入新密码"},
        {"", "abc", "请输入新密码"},
        {"abc", "", "请保持密码一致"},
        {"abc", "abc ", "请保持密码一致"},  // compared as typed
        {"abc", "ABC", "请保持密码一致"},
        {" ", " ", nullptr},  // no strength or trimming
        {"new-secret", "new-secret", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password + "|" + c.confirmation);
        // Each case starts logged off with no recorded requests, so requestCount and lastRequestTo
        // see only this case's submission.
        WyConfig::currentConfig().rese();
        backend.clearRequests();
        auto screen = openLoggedIn();
        // The title bar's line carries the new-password field's tag: it must not matter
        // which of them comes first in the view.
        screen->view()->sendSubviewToBack(screen->topTitleView().get());
        // Every sent change gets status 500, so each case checks only whether a request was sent
        // and what it carried.
        answerWith("user/changePassword", FakeBackend::Reply::withStatus(500));
        submit(*screen, c.password, c.confirmation);
        settle(FakeBackend::Reply::withStatus(500));
        // Pressing confirm leaves the keyboard hidden whether the change is sent or refused by the
        // checks.
        EXPECT_FALSE(platform::Keyboard::shared().isShown());
        if (c.tip) {
            EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
            EXPECT_EQ(requestCount("user/changePassword"), 0u);
            advance(1 + ProgressHUD::fadeDuration);
            EXPECT_TRUE(tips().empty());  // shown for one second
        } else {
            const auto sent = backend.lastRequestTo("user/changePassword");
            ASSERT_TRUE(sent.has_value());
            // Only the new password is sent, exactly as typed, and the request is authorised with
            // the token from logIn.
            EXPECT_EQ(sent->parameters, (Json{{"newPassword", c.password}}));
            EXPECT_EQ(sent->header("X-AUTH-TOKEN"), token);
        }
    }
}

TEST_F(ChangePasswordTest, ATakenChangeLogsOutEverywhereAndReturnsToTheRoot)
{
    struct Case {
        const char* what;
        std::optional<FakeBackend::Reply> reply;  // none: the demo back-end's own answer
    };
    const Case cases[] = {
        {"an empty body", FakeBackend::Reply::empty()},
        {"an object without message", FakeBackend::Reply::json(Json::object())},
        {"the back-end's empty message", std::nullopt},  // last: it changes the password
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WyConfig::currentConfig().rese();
        posted.clear();
        auto screen = openLoggedIn();
        // With no reply staged, the demo back-end answers the request itself.
        if (c.reply)
            answerWith("user/changePassword", *c.reply);
        submit(*screen, "654321", "654321");
        settle(c.reply.value_or(FakeBackend::Reply::empty()));

        EXPECT_EQ(tips(), std::vector<std::string>{"密码修改成功"});
        EXPECT_EQ(posted, std::vector<std::string>{NotificationName::changeRes});
        const WyConfig& config = WyConfig::currentConfig();
        // value_or(true) makes a missing flag fail, so the flag must be present and false.
        EXPECT_FALSE(config.isLogin().value_or(true));
        EXPECT_EQ(config.token(), "");
        EXPECT_EQ(config.phonePwd(), std::nullopt);  // the old password is not kept
        // QQ is initialised with the app id and then logged out, in that order and with no other
        // calls.
        ASSERT_EQ(callsOf("qq"), (std::vector<std::string>{"initWithAppId", "logout"}));
        EXPECT_EQ(OutsideApps::calls("qq")[0]["appId"], ServiceSettings::value("qqAppId"));
        ASSERT_FALSE(callsOf("weibo").empty());
        EXPECT_EQ(callsOf("weibo")[0], "logOutWithToken");
        EXPECT_EQ(OutsideApps::calls("weibo")[0]["token"], "weibo-token");
        EXPECT_EQ(OutsideApps::calls("weibo")[0]["tag"], "0");

        // A second later the account screen below goes too.
        advance(0.9);
        // At 0.9 seconds the root, the account screen and this screen are still stacked; after the
        // full second only the root remains.
        EXPECT_EQ(navigation->viewControllers().size(), 3u);
        advance(0.1);
        runUntilIdle();
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        // Lets the success tip go, so the next case's tips() sees only its own.
        letTipsGo();
    }
}

TEST_F(ChangePasswordTest, RefusedOrUnreadableAnswersKeepTheUserLoggedIn)
{
    const auto keepsTheUserLoggedIn = [this](const BadAnswer& c, const std::vector<std::string>& tipsShown) {
        SCOPED_TRACE(c.what);
        WyConfig::currentConfig().rese();
        auto screen = openLoggedIn();
        answerWith("user/changePassword", c.reply);
        submit(*screen, "654321", "654321");
        settle(c.reply);
        EXPECT_EQ(tips(), tipsShown);
        expectStillLoggedIn();
        letTipsGo();
        // After the tips have gone, running until idle gives any delayed pop its chance, so top()
        // shows that the screen was never left.
        runUntilIdle();
        EXPECT_EQ(top(), screen.get());
        EXPECT_EQ(screen->passwordField()->text(), "654321");
    };
    keepsTheUserLoggedIn(
        {"a refusal", FakeBackend::Reply::message("新密码不能与旧密码相同")}, {"新密码不能与旧密码相同"});
    // No other answer shows a tip; an empty body is the change done.
    const BadAnswers others = without(badAnswersThenTimeOut({
                                          {"a message that is no text", FakeBackend::Reply::json({{"message", 5}})},
                                          {"a message of JSON null", FakeBackend::Reply::json({{"message", nullptr}})},
                                          {"an array", FakeBackend::Reply::json(Json::array({{{"message", ""}}}))},
                                          {"plain text of its own", FakeBackend::Reply::text("OK")},
                                          {"status 401", FakeBackend::Reply::withStatus(401)},
                                      }),
        "an empty body");
    // The empty body is taken out of the list because the screen treats it as a change that was
    // taken; every other answer here must show no tip.
    for (const BadAnswer& c : others)
        keepsTheUserLoggedIn(c, {});
}

TEST_F(ChangePasswordTest, ReturnsToTheRootOnlyWhileItIsStillOnTheStack)
{
    auto screen = openLoggedIn();
    submit(*screen, "654321", "654321");
    runUntilIdle();
    // The change is taken at once; the notification shows that the success path ran and the
    // one-second return is pending.
    EXPECT_EQ(posted, std::vector<std::string>{NotificationName::changeRes});

    // The user leaves it at once and opens another screen over the account screen.
    navigation->popViewControllerAnimated(false);
    auto other = UIViewController::create();
    navigation->pushViewController(other, false);
    // When the second passes, the screen is no longer on the stack, so the stack stays as the user
    // left it: root, account screen and the other screen.
    advance(1);
    runUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_EQ(top(), other.get());
}

}  // namespace
