/*
 * Checks QQ log-in through TencentOAuth and QQ sharing through QQApiInterface, both talking to
 * simulated outside apps. QQApp records the log-in outcome, each user-information response and
 * each share result code. The fixture sends every URL opened back into the application to both
 * handlers, then creates the TencentOAuth, which registers the app id. A call such as authorize or
 * sendReq hands a request to the outside app. OutsideApps::answer then picks the outcome, and
 * runUntilIdle delivers the call-back through the URL opener to QQApp.
 */
#include "platform/services/QQApiInterface.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/TencentOAuth.h"
#include "tests/services/ServicesTest.h"

namespace {

class QQApp : public TencentSessionDelegate, public QQApiInterfaceDelegate {
public:
    void tencentDidLogin() override { events.push_back("login"); }
    void tencentDidNotLogin(bool cancelled) override { events.push_back(cancelled ? "cancelled" : "failed"); }
    void tencentDidLogout() override { events.push_back("logout"); }
    void getUserInfoResponse(const APIResponse& response) override { userInfo.push_back(response); }
    void onResp(const QQBaseResp& resp) override { shareResults.push_back(resp.result); }

    std::vector<std::string> events;
    std::vector<APIResponse> userInfo;
    std::vector<std::string> shareResults;
};

class QQTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        app = std::make_shared<QQApp>();
        // The application delegate hands "tencent" call-backs to both URL handlers.
        OutsideApps::setUrlOpener([this](const std::string& url) {
            QQApiInterface::handleOpenURL(url, app);
            return TencentOAuth::HandleOpenURL(url);
        });
        oauth = TencentOAuth::create(ServiceSettings::value("qqAppId"), app);
    }

    // Asks for two permissions, answers Ok and runs the loop so that tencentDidLogin arrives. An
    // ASSERT here returns only from this helper.
    void logIn()
    {
        ASSERT_TRUE(oauth->authorize({kOPEN_PERMISSION_GET_USER_INFO, kOPEN_PERMISSION_GET_SIMPLE_USER_INFO}));
        OutsideApps::answer(HandOverAnswer::Ok);
        runUntilIdle();
    }

    std::shared_ptr<SendMessageToQQReq> news()
    {
        return SendMessageToQQReq::reqWithContent(
            QQApiNewsObject::objectWithURL("http://127.0.0.1/invite", "邀请", "邀请好友", "preImageUrl.png"));
    }

    std::shared_ptr<QQApp> app;
    std::shared_ptr<TencentOAuth> oauth;
};

TEST_F(QQTest, LogInThenUserInformationWithNicknameAndFigureUrl)
{
    logIn();
    EXPECT_EQ(app->events, std::vector<std::string>{"login"});
    EXPECT_TRUE(oauth->isSessionValid());
    EXPECT_EQ(oauth->openId(), OutsideApps::accounts().qqOpenId);
    // The hand-over records the permissions in the order asked.
    EXPECT_EQ(OutsideApps::handOvers().at(0).request["permissions"][0], "get_user_info");

    ASSERT_TRUE(oauth->getUserInfo());
    runUntilIdle();
    ASSERT_EQ(app->userInfo.size(), 1u);
    const auto& answer = app->userInfo[0];
    EXPECT_EQ(answer.retCode, URLREQUEST_SUCCEED);
    EXPECT_EQ(answer.jsonResponse["nickname"], OutsideApps::accounts().qqNickname);
    // The open id stands at characters 39 to 70 of "figureurl".
    EXPECT_EQ(answer.jsonResponse["figureurl"].get<std::string>().substr(39, 32), oauth->openId());
    // message is the raw JSON text that jsonResponse was parsed from.
    EXPECT_EQ(Json::parse(answer.message), answer.jsonResponse);
}

TEST_F(QQTest, CancelledOrFailedLogInLeavesNoSession)
{
    // Cancel is expected to report cancelled = true and Fail to report false, and neither starts a
    // session.
    for (auto answer : {HandOverAnswer::Cancel, HandOverAnswer::Fail}) {
        ASSERT_TRUE(oauth->authorize({kOPEN_PERMISSION_GET_USER_INFO}));
        OutsideApps::answer(answer);
        runUntilIdle();
    }
    EXPECT_EQ(app->events, (std::vector<std::string>{"cancelled", "failed"}));
    EXPECT_FALSE(oauth->isSessionValid());
    // Without a session, getUserInfo returns false and starts no request.
    EXPECT_FALSE(oauth->getUserInfo());
}

TEST_F(QQTest, SessionEndsAtLogOutAndWhenTheTokenExpires)
{
    logIn();
    // 91 days later the token is expected to have expired.
    advance(91 * 86400.0);
    EXPECT_FALSE(oauth->isSessionValid());

    logIn();
    ASSERT_TRUE(oauth->isSessionValid());
    oauth->logout(app);
    EXPECT_FALSE(oauth->isSessionValid());
    EXPECT_EQ(app->events.back(), "logout");
    // A second logout with an empty delegate must not throw or call anything.
    oauth->logout({});  // again, without a delegate: harmless
}

TEST_F(QQTest, UserInformationWithoutNetworkFails)
{
    logIn();
    Reachability::setNetworkStatus(NotReachable);
    // The request still starts, and the failure arrives later as a response with URLREQUEST_FAILED
    // and null JSON.
    ASSERT_TRUE(oauth->getUserInfo());
    runUntilIdle();
    ASSERT_EQ(app->userInfo.size(), 1u);
    EXPECT_EQ(app->userInfo[0].retCode, URLREQUEST_FAILED);
    EXPECT_TRUE(app->userInfo[0].jsonResponse.is_null());
}

TEST_F(QQTest, SharesToFriendAndQzoneAreHandedOverAndAnswered)
{
    EXPECT_EQ(QQApiInterface::sendReq(news()), EQQAPISENDSUCESS);
    EXPECT_EQ(QQApiInterface::SendReqToQZone(news()), EQQAPISENDSUCESS);
    // Pending hand-overs are listed in send order, and target tells the friend share from the
    // QZone share.
    auto pending = OutsideApps::pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].request["target"], "qq");
    EXPECT_EQ(pending[1].request["target"], "qzone");
    EXPECT_EQ(pending[0].request["previewImageURL"], "preImageUrl.png");

    // Answers apply to pending hand-overs in order, giving result codes "0" for Ok and "-4" for
    // Cancel.
    OutsideApps::answer(HandOverAnswer::Ok);
    OutsideApps::answer(HandOverAnswer::Cancel);
    runUntilIdle();
    EXPECT_EQ(app->shareResults, (std::vector<std::string>{"0", "-4"}));
}

TEST_F(QQTest, ShareResultCodes)
{
    auto noUrl = SendMessageToQQReq::reqWithContent(QQApiNewsObject::objectWithURL("", "t", "d", ""));
    // A news object with an empty URL is refused as invalid content.
    EXPECT_EQ(QQApiInterface::sendReq(noUrl), EQQAPIMESSAGECONTENTINVALID);
    EXPECT_EQ(QQApiInterface::sendReq(SendMessageToQQReq::reqWithContent(nullptr)), EQQAPIMESSAGECONTENTNULL);
    OutsideApps::setInstalled(OutsideApp::QQ, false);
    // With QQ not installed, even a QZone share reports QQ missing.
    EXPECT_EQ(QQApiInterface::SendReqToQZone(news()), EQQAPIQQNOTINSTALLED);
    // None of the refused requests was handed over.
    EXPECT_TRUE(OutsideApps::handOvers().empty());

    OutsideApps::reset();  // no TencentOAuth made: the identifier is not registered
    EXPECT_EQ(QQApiInterface::sendReq(news()), EQQAPIAPPNOTREGISTED);
}

}  // namespace
