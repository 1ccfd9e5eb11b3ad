// Accounts on the demo server: log-in, registration and social log-in answer with an
// empty body and the token header; the token then identifies the user.
#include "tests/demo/DemoServerFixture.h"

namespace {

using DemoAccounts = DemoServerTest;

TEST_F(DemoAccounts, logInAnswersAnEmptyBodyWithTheTokenHeader)
{
    // Posts straight to the "login" path through the client rather than through a request code.
    ProtocolAnswer answer = client().post("login", Json{{"username", "demo"}, {"password", "123456"}, {"imei", "d"}});
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "");
    ASSERT_TRUE(answer.token);

    // The token given as the fourth argument is what identifies the user.
    Json me = send(kRequestUserMe, {}, {}, *answer.token).json();
    EXPECT_EQ(me["telephone"], "13800000001");
    EXPECT_TRUE(me["email"].is_null());
    EXPECT_EQ(me["lastLoginTime"], 1450000000000);  // the sample data's: the log-in before this one
    // The record never carries the password.
    EXPECT_FALSE(me.contains("password"));
}

TEST_F(DemoAccounts, aFailedLogInCarriesNoToken)
{
    struct Case {
        const char* what;
        std::optional<Json> body;
    };
    const Case cases[] = {
        {"wrong password", Json{{"username", "demo"}, {"password", "wrong"}}},
        {"unknown user", Json{{"username", "nobody"}, {"password", "123456"}}},
        {"no body", std::nullopt},
        {"a body that is not an object", Json::array({"demo", "123456"})},
        {"a social account has no password", Json{{"username", "sina_1"}, {"password", ""}}},
    };
    // Makes a social account first, so the last case can try its username with an empty password.
    send(kRequestThirdLogin, {}, Json{{"thirdType", "sina"}, {"openId", "1"}, {"screenName", "s"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A nullopt body posts nothing at all.
        ProtocolAnswer answer = client().post("login", c.body);
        EXPECT_EQ(answer.status, 401);
        EXPECT_FALSE(answer.token);
        // Every failure gets the same 401 message, so the answer does not tell whether the name or
        // the password was wrong.
        EXPECT_EQ(answer.json(), Json({{"message", "用户名或密码错误"}}));
    }
}

TEST_F(DemoAccounts, theUsersRecordNeedsAKnownToken)
{
    // Both the empty token and a well-formed unknown one are refused.
    for (const std::string token : {"", "0123456789abcdef0123456789abcdef"}) {
        ProtocolAnswer answer = send(kRequestUserMe, {}, {}, token);
        EXPECT_EQ(answer.status, 401);
        EXPECT_EQ(answer.json(), Json({{"message", "请先登录"}}));
    }
}

TEST_F(DemoAccounts, registrationSignsTheNewUserInOrSaysWhyNot)
{
    Json newcomer = {{"username", "newcomer"}, {"password", "pw1234"}, {"telephone", "13900000000"},
        {"newRoles", {"USER"}}, {"imei", "d"}};
    // Registration answers like log-in: an empty body plus the token header.
    ProtocolAnswer first = send(kRequestRegister, {}, newcomer);
    EXPECT_EQ(first.body, "");
    ASSERT_TRUE(first.token);
    EXPECT_EQ(send(kRequestUserMe, {}, {}, *first.token).json()["telephone"], "13900000000");
    // signIn gives an empty string when the log-in fails, which the password test relies on.
    EXPECT_FALSE(signIn("newcomer", "pw1234").empty());

    ProtocolAnswer again = send(kRequestRegister, {}, newcomer);
    EXPECT_FALSE(again.token);
    // A second registration under the same name gets no token.
    EXPECT_EQ(again.json(), Json({{"message", "用户名已存在"}}));

    newcomer["username"] = "other";
    newcomer.erase("password");
    EXPECT_EQ(send(kRequestRegister, {}, newcomer).json(), Json({{"message", "用户名和密码不能为空"}}));
}

TEST_F(DemoAccounts, aNewAccountIsAPlainUserWhateverRolesItAsksFor)
{
    struct Case {
        const char* username;
        std::optional<Json> roles;
    };
    // Roles asked for in each shape: an array with ADMIN, a mixed array, plain text, null and
    // absent.
    const Case cases[] = {
        {"asks-admin", Json{"ADMIN"}},
        {"asks-both", Json{"USER", "ADMIN"}},
        {"asks-text", Json("ADMIN")},
        {"asks-null", Json()},
        {"asks-nothing", std::nullopt},
    };
    for (const Case& c : cases) {
        Json record = {{"username", c.username}, {"password", "pw1234"}};
        if (c.roles)
            record["newRoles"] = *c.roles;
        ASSERT_TRUE(send(kRequestRegister, {}, record).token) << c.username;
    }
    send(kRequestThirdLogin, {}, Json{{"thirdType", "qq"}, {"openId", "7"}, {"newRoles", {"ADMIN"}}});
    // Every stored user, sample accounts included, ends with exactly ["USER"].
    for (const Json& user : server().api().users())
        EXPECT_EQ(user["roles"], Json::array({"USER"})) << user["username"];
}

// "lastLoginTime" of the user's record is the log-in before the current one, as a number
// or as the numeric text the sample data holds; an account's first log-in stands for
// itself until the next.
TEST_F(DemoAccounts, theRecordTellsTheLogInBeforeTheCurrentOne)
{
    auto lastLogIn = [&](const std::string& token) {
        return send(kRequestUserMe, {}, {}, token).json()["lastLoginTime"];
    };
    std::string first = signIn();
    // The first sign-in reports the sample data's earlier time.
    EXPECT_EQ(lastLogIn(first), 1450000000000);
    passDays(2);
    std::string second = signIn();
    // Two days later, the second sign-in reports the first one's time, kStart.
    EXPECT_EQ(lastLogIn(second), kStart);
    EXPECT_EQ(lastLogIn(first), kStart);  // the account's, whichever token asks
    // Alice's sample value is numeric text and comes back as text, not as a number.
    EXPECT_EQ(lastLogIn(signIn("alice", "alice2015")), "1449000000000");

    std::string registered =
        send(kRequestRegister, {}, Json{{"username", "newcomer"}, {"password", "pw1234"}}).token.value_or("");
    // A new account reports its own creation time as its last log-in.
    EXPECT_EQ(lastLogIn(registered), now());
    Json social = {{"thirdType", "sina"}, {"openId", "42"}, {"screenName", "s"}};
    std::string socialToken = send(kRequestThirdLogin, {}, social).token.value_or("");
    EXPECT_EQ(lastLogIn(socialToken), now());

    std::int64_t registeredAt = now();
    passDays(1);
    // registeredAt was read before the clock moved, so the next log-in reports the registration
    // instant.
    EXPECT_EQ(lastLogIn(signIn("newcomer", "pw1234")), registeredAt);
    EXPECT_EQ(lastLogIn(send(kRequestThirdLogin, {}, social).token.value_or("")), registeredAt);
}

TEST_F(DemoAccounts, socialLogInKeepsOneUserPerAccountOfTheService)
{
    // The numeric openId makes the username "sina_2718281828".
    Json record = {{"thirdType", "sina"}, {"openId", 2718281828}, {"screenName", "微博用户"}, {"imei", "d"}};
    ProtocolAnswer first = send(kRequestThirdLogin, {}, record);
    ProtocolAnswer second = send(kRequestThirdLogin, {}, record);
    ASSERT_TRUE(first.token && second.token);
    // Each log-in hands out a new token for the same user.
    EXPECT_NE(*first.token, *second.token);
    Json me = send(kRequestUserMe, {}, {}, *second.token).json();
    EXPECT_EQ(me["username"], "sina_2718281828");
    EXPECT_TRUE(me["telephone"].is_null());

    record.erase("openId");
    ProtocolAnswer missing = send(kRequestThirdLogin, {}, record);
    // Without an openId the request is refused with 400 and no token.
    EXPECT_EQ(missing.status, 400);
    EXPECT_FALSE(missing.token);
}

TEST_F(DemoAccounts, bindingATelephoneAndAnEmailShowsInTheRecord)
{
    std::string token = signIn();
    // Success answers with an empty message.
    EXPECT_EQ(send(kRequestUserUpdate, {}, Json{{"telephone", "13911112222"}}, token).json(), Json({{"message", ""}}));
    EXPECT_EQ(send(kRequestUserUpdate, {}, Json{{"email", "demo@example.com"}}, token).json(), Json({{"message", ""}}));
    Json me = send(kRequestUserMe, {}, {}, token).json();
    EXPECT_EQ(me["telephone"], "13911112222");
    EXPECT_EQ(me["email"], "demo@example.com");

    // A field other than telephone or email gets 400; no token gets 401.
    EXPECT_EQ(send(kRequestUserUpdate, {}, Json{{"nickname", "x"}}, token).status, 400);
    EXPECT_EQ(send(kRequestUserUpdate, {}, Json{{"email", "x@example.com"}}).status, 401);
}

TEST_F(DemoAccounts, aChangedPasswordReplacesTheOldOne)
{
    std::string token = signIn();
    EXPECT_EQ(send(kRequestChangePassword, {}, Json{{"newPassword", "654321"}}, token).json(), Json({{"message", ""}}));
    EXPECT_TRUE(signIn("demo", "123456").empty());
    EXPECT_FALSE(signIn("demo", "654321").empty());
    // An empty new password is refused with 400.
    EXPECT_EQ(send(kRequestChangePassword, {}, Json{{"newPassword", ""}}, token).status, 400);
}

TEST_F(DemoAccounts, theSurveyOfADeviceIsKeptOnce)
{
    // An unknown device answers with an empty imei.
    EXPECT_EQ(send(kRequestUserInfo, {"fresh"}).json(), Json({{"imei", ""}}));
    Json answers = {{"age", "3"}, {"gender", "2"}, {"job", "5"}, {"imei", "fresh"}};
    EXPECT_EQ(send(kRequestUserInfoSave, {}, answers).json(), Json({{"message", ""}}));
    Json info = send(kRequestUserInfo, {"fresh"}).json();
    EXPECT_EQ(info["imei"], "fresh");
    EXPECT_EQ(info["age"], "3");
    // A save without an imei is refused with 400.
    EXPECT_EQ(send(kRequestUserInfoSave, {}, Json{{"age", "3"}}).status, 400);
}

}  // namespace
