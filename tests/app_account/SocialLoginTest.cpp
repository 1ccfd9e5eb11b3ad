// The social log-in: the Weibo button hands an authorisation to Weibo; the identity that
// comes back ("thirdPartLogin") is sent to the server while the log-in screen is on view,
// and only a token in the answer's header fields logs the user in; QQ's user information
// becomes an identity only when it holds a whole one.
#include "src/account/LoginViewController.h"
#include "src/core/RecordsBuilt.h"
#include "src/ui/ForgetButton.h"
#include "tests/app_account/AccountScreenFixture.h"

#include "platform/services/PushClient.h"

namespace {

// The fixture also observes refreshUsedTicket1, so the check on `posted` after a social log-in can
// show that no such notification went out.
class SocialLoginTest : public AccountScreenFixture {
protected:
    void SetUp() override
    {
        AccountScreenFixture::SetUp();
        observe({NotificationName::refreshUsedTicket1});
    }

    UIButton& weiboButton(LoginViewController& screen)
    {
        // The Weibo button is found by kWeiboTag inside the bottom strip, not by position. The
        // reference dynamic_cast throws std::bad_cast if the tagged view is not a UIButton, so a
        // wrong view fails the test instead of being tapped.
        return dynamic_cast<UIButton&>(*screen.bottomView()->viewWithTag(LoginViewController::kWeiboTag));
    }

    static Json weiboIdentity()
    {
        // This one record is both posted and compared with the request parameters later, so its
        // values only need to stay the same between the two uses.
        return Records::makeThirdLoginRecord(Records::kThirdTypeWeibo, 5712345678LL, "草原上的风", kDevice);
    }

    // The application delegate hands a Weibo identity over.
    void identityArrives(const Json& identity = weiboIdentity(), bool settleNow = true)
    {
        NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::thirdPartLogin, identity);
        // With settleNow false the request stays unanswered, so the caller can settle a scripted
        // reply itself. AnswersWithoutAUsableTokenStoreNothing does this so that a time-out gets
        // its time run.
        if (settleNow)
            runUntilIdle();
    }

    static Json lastWeiboRequest()
    {
        // The recorded Weibo calls are walked from newest to oldest, and the first "sendRequest"
        // found is returned. Any other kind of recorded call is skipped.
        const auto calls = OutsideApps::calls("weibo");
        for (auto call = calls.rbegin(); call != calls.rend(); ++call)
            if ((*call)["call"] == "sendRequest")
                return *call;
        // No request was handed to Weibo, so a null Json is returned and the field checks on it
        // fail.
        return nullptr;
    }
};

TEST_F(SocialLoginTest, WeiboButtonHandsAnAuthorisationToWeibo)
{
    auto screen = open<LoginViewController>();
    tap(weiboButton(*screen));
    Json asked = lastWeiboRequest();
    EXPECT_EQ(asked["type"], "authorize");
    EXPECT_EQ(asked["redirectURI"], ServiceSettings::value("weiboRedirectUri"));
    EXPECT_EQ(asked["scope"], "all");
    EXPECT_EQ(asked["via"], "weibo");
    EXPECT_EQ(asked["accepted"], true);
    // One tap leaves exactly one handover waiting for Weibo's answer.
    ASSERT_EQ(OutsideApps::pending().size(), 1u);

    // Without the Weibo app the library takes it to its own page; the screen asks the same.
    OutsideApps::setInstalled(OutsideApp::Weibo, false);
    tap(weiboButton(*screen));
    EXPECT_EQ(lastWeiboRequest()["via"], "web");
    EXPECT_EQ(OutsideApps::pending().size(), 2u);

    // Another button of the strip, or none, asks nothing.
    auto other = UIButton::buttonWithType(UIButtonType::Custom);
    // thirdPartLogin acts only for the Weibo button. A foreign button or nullptr adds no handover,
    // so the total stays at the 2 made by the two taps.
    screen->thirdPartLogin(other.get());
    screen->thirdPartLogin(nullptr);
    EXPECT_EQ(OutsideApps::handOvers().size(), 2u);
}

TEST_F(SocialLoginTest, AnIdentityOnViewLogsInWithTheServersToken)
{
    auto screen = open<LoginViewController>();
    identityArrives();
    const auto sent = backend.lastRequestTo("user/thirdLogin");
    ASSERT_TRUE(sent.has_value());
    // The identity goes to "user/thirdLogin" exactly as posted, with no field added or dropped.
    EXPECT_EQ(sent->parameters, weiboIdentity());
    EXPECT_EQ(tips(), std::vector<std::string>{"登录成功"});
    const WyConfig& config = WyConfig::currentConfig();
    EXPECT_TRUE(config.isLogin().value_or(false));
    EXPECT_EQ(config.userName(), "草原上的风");
    // A social log-in leaves the stored telephone password empty, and the user name comes from the
    // identity's screen name.
    EXPECT_EQ(config.phonePwd(), "");
    ASSERT_TRUE(config.token().has_value());
    EXPECT_FALSE(config.token()->empty());
    EXPECT_TRUE(PushClient::record().tagRequests.empty());

    // Three seconds later it leaves, animated, without telling the ticket tab.
    advance(2.9);
    EXPECT_EQ(top(), screen.get());
    advance(0.1);
    runUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(posted.empty());
}

TEST_F(SocialLoginTest, AnswersWithoutAUsableTokenStoreNothing)
{
    FakeBackend::Reply lowerCase = FakeBackend::Reply::empty();
    // The header name is given in lower case. The case of "the header in lower case" expects it to
    // count, so the token is found whatever the case of the header name.
    lowerCase.headers["x-auth-token"] = "social-token";
    struct Case {
        std::string what;
        FakeBackend::Reply reply;
        std::vector<std::string> tips;
        bool logsIn;
    };
    std::vector<Case> cases;
    // (An empty body is an answer without a token header.)
    for (BadAnswer& c : unreadableAnswers({
             {"an empty token", FakeBackend::Reply::token("")},
             {"a token no header can carry", FakeBackend::Reply::token("tok\x7f令牌\x01end")},
             {"the token in a body", FakeBackend::Reply::json({{"X-AUTH-TOKEN", "body-token"}})},
         }))
        cases.push_back({c.what, c.reply, {"登录失败"}, false});
    // A 400 status and a time-out show no tip at all.
    cases.push_back({"status 400", FakeBackend::Reply::withStatus(400), {}, false});
    cases.push_back({"a time-out", FakeBackend::Reply::timeout(), {}, false});
    cases.push_back({"the header in lower case", lowerCase, {"登录成功"}, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The config is reset before each case so that a log-in from an earlier case cannot
        // satisfy this case's checks.
        WyConfig::currentConfig().rese();
        answerWith("user/thirdLogin", c.reply);
        auto screen = open<LoginViewController>();
        identityArrives(weiboIdentity(), false);
        settle(c.reply);
        EXPECT_EQ(tips(), c.tips);
        EXPECT_EQ(WyConfig::currentConfig().isLogin().value_or(false), c.logsIn);
        // When the log-in is refused, the token is expected to read as an empty string.
        EXPECT_EQ(WyConfig::currentConfig().token(), c.logsIn ? "social-token" : "");
        EXPECT_EQ(WyConfig::currentConfig().userName().has_value(), c.logsIn);
        letTipsGo();
        runUntilIdle();
        // Once the tips have gone, only a case that logged in has taken the log-in screen off the
        // top.
        EXPECT_EQ(top() == screen.get(), !c.logsIn);
    }
}

TEST_F(SocialLoginTest, IdentitiesCountOnlyWhileTheScreenIsOnView)
{
    auto screen = open<LoginViewController>();
    // The change-password screen pushed over the log-in screen takes it off view, so the arriving
    // identity is ignored.
    tap(*screen->forgetPasswordButton());  // the change-password screen covers it
    identityArrives();
    EXPECT_EQ(requestCount("user/thirdLogin"), 0u);

    navigation->popViewControllerAnimated(false);
    // The screen is on view again, but a null identity still sends no request.
    identityArrives(nullptr);  // no record: nothing to send
    EXPECT_EQ(requestCount("user/thirdLogin"), 0u);
    // The request is answered with a 500 so it cannot log the user in, and the screen stays on
    // view for the next step.
    backend.scriptOnce("user/thirdLogin", FakeBackend::Reply::withStatus(500));
    identityArrives();
    EXPECT_EQ(requestCount("user/thirdLogin"), 1u);

    // This pops the log-in screen itself. Identities arriving after that are ignored, so the count
    // stays at 1.
    navigation->popViewControllerAnimated(false);  // the user leaves
    identityArrives();
    EXPECT_EQ(requestCount("user/thirdLogin"), 1u);
}

TEST_F(SocialLoginTest, QQUserInformationBecomesAnIdentityOnlyWhenWhole)
{
    const std::string openId = "5A3C8E1F0B7D4926A1E3C5B7D9F02468";
    // The open id, 32 characters long, sits right after this 39-character prefix, in characters 39
    // to 70 of the address. Cutting one character leaves only 70 characters in all, and no
    // identity is posted. Dropping the trailing "/30" still posts one.
    const std::string base = "http://qzapp.qlogo.cn/qzapp/1104567890/";  // 39 characters
    ASSERT_EQ(base.size(), 39u);
    const Json whole{{"ret", 0}, {"nickname", "敕勒川"}, {"figureurl", base + openId + "/30"}};
    // The helper copies the whole answer and replaces a single key, so each case differs from
    // `whole` in one field only.
    auto with = [&](const char* key, Json value) {
        Json info = whole;
        info[key] = std::move(value);
        return info;
    };
    Json withoutNickname = whole;
    withoutNickname.erase("nickname");
    struct Case {
        const char* what;
        Json userInfo;
        bool posts;
    };
    const Case cases[] = {
        {"whole", whole, true},
        {"the address ends with the open id", with("figureurl", base + openId), true},
        {"an address one character short", with("figureurl", base + openId.substr(1)), false},
        {"no address", with("figureurl", nullptr), false},
        {"an address that is no text", with("figureurl", 42), false},
        {"no nickname", withoutNickname, false},
        {"a nickname that is no text", with("nickname", Json::array()), false},
        {"no answer", nullptr, false},
        {"an array", Json::array({whole}), false},
    };
    std::vector<Json> identities;
    // The observer collects every posted thirdPartLogin object, so each case can count exactly
    // what it posted.
    auto token = NSNotificationCenter::defaultCenter().addObserverForName(
        NotificationName::thirdPartLogin, [&](const NSNotification& n) { identities.push_back(n.object); });
    // The screen is created but not shown, so it posts identities without sending them. The
    // request count of 0 at the end confirms this.
    auto screen = LoginViewController::create();  // not on view: it sends nothing itself
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        identities.clear();
        APIResponse response;
        response.jsonResponse = c.userInfo;
        screen->getUserInfoResponse(response);
        // This is an ASSERT rather than an EXPECT so that identities[0] is read only when exactly
        // one identity was posted.
        ASSERT_EQ(identities.size(), c.posts ? 1u : 0u);
        if (c.posts) {
            // The identity is built from the answer: thirdType "qq", the open id cut from
            // figureurl, the nickname as screenName, and the device as imei.
            EXPECT_EQ(identities[0],
                (Json{{"thirdType", "qq"}, {"openId", openId}, {"screenName", "敕勒川"}, {"imei", kDevice}}));
        }
    }
    EXPECT_EQ(requestCount("user/thirdLogin"), 0u);

    // On view, the QQ identity goes to the server like Weibo's.
    auto shown = open<LoginViewController>();
    APIResponse response;
    response.jsonResponse = whole;
    // On view, the same answer both posts the identity and sends it. Its open id reaches the
    // request, and the nickname becomes the stored user name.
    shown->getUserInfoResponse(response);
    runUntilIdle();
    ASSERT_TRUE(backend.lastRequestTo("user/thirdLogin").has_value());
    EXPECT_EQ(backend.lastRequestTo("user/thirdLogin")->parameters->at("openId"), openId);
    EXPECT_EQ(WyConfig::currentConfig().userName(), "敕勒川");
}

}  // namespace
