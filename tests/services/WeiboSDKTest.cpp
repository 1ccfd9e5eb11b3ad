/*
 * Tests the Weibo bridge: authorisation and message requests are handed to the simulated Weibo
 * app, their answers come back through wb URLs, and open-API calls are made with the resulting
 * token. The fixture sends every URL the simulated apps open to WeiboSDK::handleOpenURL when it
 * starts with wb, enables debug mode and registers the bundled key. authorize() sends the log-in
 * screen's request, answers it and drains the run loop. requestUserInfo() asks for one user's
 * profile under the tag userInfo. WeiboApp sorts what comes back into authorisations, other status
 * codes, results and failures, each failure or result kept with its request's tag.
 */
#include "platform/services/WeiboSDK.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/WBHttpRequest.h"
#include "tests/services/ServicesTest.h"

namespace {

// Plays the application delegate: "wb" call-backs go to Weibo's URL handler; the answers
// and the open-API results are kept.
class WeiboApp : public WeiboSDKDelegate, public WBHttpRequestDelegate {
public:
    void didReceiveWeiboResponse(const WBBaseResponse& response) override
    {
        // dynamic_cast picks authorisation answers out of the base response. Any other kind of
        // answer keeps only its status code.
        if (auto authorize = dynamic_cast<const WBAuthorizeResponse*>(&response))
            authorizations.push_back(*authorize);
        else
            otherAnswers.push_back(response.statusCode);
    }
    void didFinishLoadingWithDataResult(const WBHttpRequest& request, const std::string& data) override
    {
        // Results are parsed as JSON and stored with the request's tag, which is how tests tell
        // the calls apart.
        results.push_back({request.tag(), Json::parse(data)});
    }
    void didFailWithError(const WBHttpRequest& request, const NSError& error) override
    {
        failures.push_back({request.tag(), error.code});
    }

    std::vector<WBAuthorizeResponse> authorizations;
    std::vector<int> otherAnswers;
    std::vector<std::pair<std::string, Json>> results;
    std::vector<std::pair<std::string, long>> failures;
};

class WeiboSDKTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        app = std::make_shared<WeiboApp>();
        OutsideApps::setUrlOpener(
            [this](const std::string& url) { return url.rfind("wb", 0) == 0 && WeiboSDK::handleOpenURL(url, app); });
        WeiboSDK::enableDebugMode(true);
        ASSERT_TRUE(WeiboSDK::registerApp(ServiceSettings::value("weiboAppKey")));
    }

    // The log-in screen's authorisation, answered by the Weibo app.
    void authorize(HandOverAnswer answer)
    {
        auto request = WBAuthorizeRequest::request();
        // The redirect URI is required: a request without one is refused in
        // RequestsNeedAKeyAndWellFormedContent. userInfo comes back in the answer as
        // requestUserInfo.
        request->redirectURI = ServiceSettings::value("weiboRedirectUri");
        request->scope = "all";
        request->userInfo = Json{{"from", "login"}};
        ASSERT_TRUE(WeiboSDK::sendRequest(request));
        ASSERT_TRUE(OutsideApps::answer(OutsideApp::Weibo, answer));
        runUntilIdle();
    }

    void requestUserInfo(const std::string& token, const std::string& uid)
    {
        // The configured base ends in a slash, so appending 2/users/show.json gives the full path.
        // The token is passed both as the argument and as a parameter.
        WBHttpRequest::requestWithAccessToken(token, ServiceSettings::value("weiboApiBase") + "2/users/show.json",
            "GET", Json{{"access_token", token}, {"uid", uid}}, app, "userInfo");
        runUntilIdle();
    }

    std::shared_ptr<WeiboApp> app;
};

TEST_F(WeiboSDKTest, AuthorisationAnswersWithTokenAndUid)
{
    authorize(HandOverAnswer::Ok);

    auto asked = OutsideApps::handOvers().at(0).request;
    EXPECT_EQ(asked["redirectURI"], ServiceSettings::value("weiboRedirectUri"));
    EXPECT_EQ(asked["scope"], "all");
    // via tells which side handled the authorisation: the app here, the web page when the app is
    // missing.
    EXPECT_EQ(asked["via"], "weibo");
    ASSERT_EQ(app->authorizations.size(), 1u);
    const auto& answer = app->authorizations[0];
    EXPECT_EQ(answer.statusCode, WeiboSDKResponseStatusCodeSuccess);
    EXPECT_FALSE(answer.accessToken.empty());
    // The token appears both as a field and inside userInfo, and the uid there also fills userID.
    EXPECT_EQ(answer.userInfo["access_token"], answer.accessToken);
    EXPECT_EQ(answer.userInfo["uid"], "5712345678");
    EXPECT_EQ(answer.userID, "5712345678");
    EXPECT_EQ(answer.requestUserInfo, (Json{{"from", "login"}}));
    // Expiry lies after the manual clock's present time.
    EXPECT_GT(answer.expirationDate, clock->now());
    EXPECT_EQ(OutsideApps::urlsOpenedInApplication().at(0).rfind("wb" + WeiboSDK::registeredAppKey() + "://", 0), 0u);
}

TEST_F(WeiboSDKTest, AuthorisationWithoutUidStillCarriesTheToken)
{
    // The simulated account can leave the uid out of its answer, and then userID stays empty.
    OutsideApps::accounts().weiboAnswerCarriesUid = false;
    authorize(HandOverAnswer::Ok);

    ASSERT_EQ(app->authorizations.size(), 1u);
    EXPECT_EQ(app->authorizations[0].statusCode, 0);
    EXPECT_FALSE(app->authorizations[0].accessToken.empty());
    EXPECT_FALSE(app->authorizations[0].userInfo.contains("uid"));
    EXPECT_TRUE(app->authorizations[0].userID.empty());
}

TEST_F(WeiboSDKTest, RefusedOrCancelledAuthorisationHasAFailureStatusAndNoToken)
{
    // Cancel maps to UserCancel and Fail to AuthDeny. Neither answer carries a token.
    for (auto [answer, status] : {std::pair{HandOverAnswer::Cancel, WeiboSDKResponseStatusCodeUserCancel},
             std::pair{HandOverAnswer::Fail, WeiboSDKResponseStatusCodeAuthDeny}}) {
        // Cleared each round so index 0 holds this round's answer.
        app->authorizations.clear();
        authorize(answer);
        ASSERT_EQ(app->authorizations.size(), 1u);
        EXPECT_EQ(app->authorizations[0].statusCode, status);
        EXPECT_TRUE(app->authorizations[0].accessToken.empty());
        EXPECT_FALSE(app->authorizations[0].userInfo.contains("access_token"));
    }
}

TEST_F(WeiboSDKTest, WithoutTheAppTheLibrarysWebPageAuthorises)
{
    // Without the app the request is still handed over, via web, and answered with success.
    OutsideApps::setInstalled(OutsideApp::Weibo, false);
    authorize(HandOverAnswer::Ok);
    EXPECT_EQ(OutsideApps::handOvers().at(0).request["via"], "web");
    ASSERT_EQ(app->authorizations.size(), 1u);
    EXPECT_EQ(app->authorizations[0].statusCode, 0);
}

TEST_F(WeiboSDKTest, UserInformationAnswersFromTheSimulatedAccount)
{
    authorize(HandOverAnswer::Ok);
    const auto token = app->authorizations.at(0).accessToken;
    requestUserInfo(token, "5712345678");

    ASSERT_EQ(app->results.size(), 1u);
    EXPECT_EQ(app->results[0].first, "userInfo");
    // The profile id is compared as a 64-bit integer, while the uid in the call's params is a
    // string.
    EXPECT_EQ(app->results[0].second["id"], 5712345678LL);
    EXPECT_EQ(app->results[0].second["screen_name"], "草原上的风");
    // The last weibo call is the request itself, with its method and parameters.
    auto asked = OutsideApps::calls("weibo").back();
    EXPECT_EQ(asked["call"], "request");
    EXPECT_EQ(asked["httpMethod"], "GET");
    EXPECT_EQ(asked["params"]["uid"], "5712345678");
}

TEST_F(WeiboSDKTest, UserInformationFailsForABadTokenAUnknownUserOrNoNetwork)
{
    authorize(HandOverAnswer::Ok);
    const auto token = app->authorizations.at(0).accessToken;

    // Three failures in order: a forged token, an unknown uid, and a request made with the network
    // unreachable. Each reaches didFailWithError with the userInfo tag, and the expected codes
    // below follow the same order.
    requestUserInfo("2.00forged", "5712345678");
    requestUserInfo(token, "1");
    Reachability::setNetworkStatus(NotReachable);
    requestUserInfo(token, "5712345678");

    EXPECT_TRUE(app->results.empty());
    using Failure = std::pair<std::string, long>;
    EXPECT_EQ(app->failures, (std::vector<Failure>{{"userInfo", 21332}, {"userInfo", 20003}, {"userInfo", -1009}}));
}

TEST_F(WeiboSDKTest, LogOutRevokesTheTokenAndAnswersByTag)
{
    authorize(HandOverAnswer::Ok);
    const auto token = app->authorizations.at(0).accessToken;

    // The tag "0" comes back with the log-out result.
    WeiboSDK::logOutWithToken(token, app, "0");
    runUntilIdle();
    ASSERT_EQ(app->results.size(), 1u);
    EXPECT_EQ(app->results[0].first, "0");
    EXPECT_EQ(app->results[0].second, (Json{{"result", "true"}}));

    // After log-out the revoked token fails with the same code as the forged one.
    requestUserInfo(token, "5712345678");
    EXPECT_EQ(app->failures.back(), (std::pair<std::string, long>{"userInfo", 21332}));

    // A log-out without a token and without a delegate is recorded and harms nothing.
    WeiboSDK::logOutWithToken(std::nullopt, {}, "0");
    runUntilIdle();
    // The recorded call has empty params because no token was given.
    EXPECT_TRUE(OutsideApps::calls("weibo").back()["params"].empty());
}

TEST_F(WeiboSDKTest, MessageWithTextAndImageIsHandedOverAndAnswered)
{
    auto message = WBMessageObject::message();
    message->text = "来抢礼品 下载地址:http://127.0.0.1/d";
    message->imageObject = WBImageObject::object();
    message->imageObject->imageData = {1, 2, 3};
    auto request =
        WBSendMessageToWeiboRequest::requestWithMessage(message, WBAuthorizeRequest::request(), std::nullopt);
    request->userInfo = Json{{"ShareMessageFrom", "ShareViewController"}};
    ASSERT_TRUE(WeiboSDK::sendRequest(request));

    auto asked = OutsideApps::pending().at(0).request;
    EXPECT_EQ(asked["text"], "来抢礼品 下载地址:http://127.0.0.1/d");
    // Only the image's byte count is handed over: 3 for the three bytes set.
    EXPECT_EQ(asked["imageBytes"], 3);
    OutsideApps::answer(HandOverAnswer::Cancel);
    runUntilIdle();
    // The cancelled message answer lands in otherAnswers, since it is not an authorisation
    // response.
    EXPECT_EQ(app->otherAnswers, std::vector<int>{WeiboSDKResponseStatusCodeUserCancel});
    EXPECT_TRUE(app->authorizations.empty());
}

TEST_F(WeiboSDKTest, RequestsNeedAKeyAndWellFormedContent)
{
    auto noRedirect = WBAuthorizeRequest::request();
    // An authorisation request without a redirect URI is refused, and so is a message with neither
    // text nor image.
    EXPECT_FALSE(WeiboSDK::sendRequest(noRedirect));
    auto empty = WBSendMessageToWeiboRequest::requestWithMessage(WBMessageObject::message(), nullptr, std::nullopt);
    EXPECT_FALSE(WeiboSDK::sendRequest(empty));

    // After a reset nothing is registered. A five-digit key is refused, sending then fails, and
    // even a wb URL in the answer's form is not taken.
    OutsideApps::reset();
    EXPECT_FALSE(WeiboSDK::registerApp("12345"));
    auto request = WBAuthorizeRequest::request();
    request->redirectURI = "http://share.example.com/oauth/weibo";
    EXPECT_FALSE(WeiboSDK::sendRequest(request));
    EXPECT_TRUE(OutsideApps::handOvers().empty());
    EXPECT_FALSE(WeiboSDK::handleOpenURL("wb2748193056://response?id=1&type=authorize&statusCode=0", app));
}

}  // namespace
