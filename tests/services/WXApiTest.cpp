/*
 * Tests the WeChat bridge end to end: a share request is checked, handed to the simulated WeChat
 * app and answered, and the answer comes back as a callback URL. The application delegate passes
 * that URL to handleOpenURL, which reports an errCode to the response delegate. The fixture
 * installs WeChatApp as the application delegate, connects the services to the application and
 * registers the bundled identifier, so every TEST_F starts registered. webpageShare builds a
 * typical webpage message and image() draws test pictures for the thumbnail limit. The other tests
 * cover missing WeChat, invalid requests, strict URL parsing and automatic answers.
 */
#include "platform/services/WXApi.h"
#include "platform/graphics/UIImage.h"
#include "platform/services/ApplicationBridge.h"
#include "platform/services/ServiceSettings.h"
#include "tests/services/ServicesTest.h"

#include <cairo.h>
#include <random>

namespace {

// The application's side of the round trip: its delegate hands "wx" call-backs to WeChat's
// URL handler with itself as the response delegate.
class WeChatApp : public UIApplicationDelegate, public WXApiDelegate, public std::enable_shared_from_this<WeChatApp> {
public:
    // Every opened URL records its source. Only URLs starting with wx go to WeChat's handler,
    // passed weak_from_this so it can see a delegate that is gone. Any other URL is reported as
    // handled.
    bool openURL(UIApplication*, const std::string& url, const std::string& source, const Json&) override
    {
        sources.push_back(source);
        return url.rfind("wx", 0) == 0 ? WXApi::handleOpenURL(url, weak_from_this()) : true;
    }
    // Responses are recorded by errCode, in arrival order.
    void onResp(const BaseResp& resp) override { errCodes.push_back(resp.errCode); }

    std::vector<int> errCodes;
    std::vector<std::string> sources;
};

std::shared_ptr<SendMessageToWXReq> webpageShare(int scene)
{
    auto page = WXWebpageObject::object();
    page->webpageUrl = "http://127.0.0.1/activity/7.html";
    auto message = WXMediaMessage::message();
    message->title = "春季好礼";
    message->description = "蒙牛酸奶一箱";
    message->mediaObject = page;
    // bText false marks a media message. scene picks the destination and is handed over as the
    // request's scene, for example 1 for WXSceneTimeline in the answer test.
    auto req = std::make_shared<SendMessageToWXReq>();
    req->bText = false;
    req->message = message;
    req->scene = scene;
    return req;
}

class WXApiTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // make_shared is required: openURL calls weak_from_this, which is empty for an object not
        // owned by a shared_ptr.
        app = std::make_shared<WeChatApp>();
        UIApplication::sharedApplication()->setDelegate(app);
        // Connecting is what brings the simulated apps' callback URLs to WeChatApp::openURL, as
        // urlsOpenedInApplication and app->sources show below.
        platform::connectServicesToApplication();
        ASSERT_TRUE(WXApi::registerApp(ServiceSettings::value("wechatAppId")));
    }
    std::shared_ptr<WeChatApp> app;
};

struct AnswerCase {
    HandOverAnswer answer;
    int errCode;
};

// Runs once for each AnswerCase in the instantiation below.
class WXApiAnswerTest : public WXApiTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(WXApiAnswerTest, TheAnswerReturnsThroughTheCallbackUrlToTheDelegate)
{
    ASSERT_TRUE(WXApi::sendReq(webpageShare(WXSceneTimeline)));

    auto pending = OutsideApps::pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].app, OutsideApp::WeChat);
    EXPECT_EQ(pending[0].request["title"], "春季好礼");
    EXPECT_EQ(pending[0].request["description"], "蒙牛酸奶一箱");
    EXPECT_EQ(pending[0].request["webpageUrl"], "http://127.0.0.1/activity/7.html");
    EXPECT_EQ(pending[0].request["scene"], 1);
    EXPECT_TRUE(app->errCodes.empty()) << "WeChat keeps the share until it is answered";

    ASSERT_TRUE(OutsideApps::answer(GetParam().answer));
    EXPECT_TRUE(app->errCodes.empty()) << "the answer comes later, on the main run loop";
    runUntilIdle();

    // Exactly one errCode arrives, the one paired with the answer.
    EXPECT_EQ(app->errCodes, std::vector<int>{GetParam().errCode});
    ASSERT_EQ(OutsideApps::urlsOpenedInApplication().size(), 1u);
    // The callback URL starts with wx, the registered identifier and ://, the scheme handleOpenURL
    // accepts.
    EXPECT_EQ(OutsideApps::urlsOpenedInApplication()[0].rfind("wx" + WXApi::registeredAppId() + "://", 0), 0u);
    EXPECT_EQ(app->sources, std::vector<std::string>{"com.tencent.xin"});
    EXPECT_TRUE(OutsideApps::pending().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, WXApiAnswerTest,
    ::testing::Values(AnswerCase{HandOverAnswer::Ok, WXSuccess},
        AnswerCase{HandOverAnswer::Cancel, WXErrCodeUserCancel}, AnswerCase{HandOverAnswer::Fail, WXErrCodeCommon}));

TEST_F(WXApiTest, SendingWithoutWeChatReturnsNoAndHandsNothingOver)
{
    OutsideApps::setInstalled(OutsideApp::WeChat, false);
    EXPECT_FALSE(WXApi::isWXAppInstalled());
    EXPECT_FALSE(WXApi::sendReq(webpageShare(WXSceneSession)));
    EXPECT_TRUE(OutsideApps::handOvers().empty());
    // With nothing pending, answer() returns false and no response turns up after draining.
    EXPECT_FALSE(OutsideApps::answer(HandOverAnswer::Ok));
    runUntilIdle();
    EXPECT_TRUE(app->errCodes.empty());
    // The refusal still appears in the call log, marked as not accepted.
    EXPECT_EQ(OutsideApps::calls("wechat").back()["accepted"], false);
}

TEST_F(WXApiTest, RefusesRequestsWeChatWouldRefuse)
{
    auto noPage = webpageShare(WXSceneSession);
    // Three invalid messages: no media object, a thumbnail one byte over maxThumbBytes, and a text
    // message with no text. A null request is refused as well, and none of the four is handed
    // over.
    noPage->message->mediaObject = nullptr;
    auto bigThumb = webpageShare(WXSceneSession);
    bigThumb->message->thumbData.assign(WXMediaMessage::maxThumbBytes + 1, 0xff);
    auto emptyText = std::make_shared<SendMessageToWXReq>();
    emptyText->bText = true;

    EXPECT_FALSE(WXApi::sendReq(noPage));
    EXPECT_FALSE(WXApi::sendReq(bigThumb));
    EXPECT_FALSE(WXApi::sendReq(emptyText));
    EXPECT_FALSE(WXApi::sendReq(nullptr));
    EXPECT_TRUE(OutsideApps::handOvers().empty());
}

std::shared_ptr<UIImage> image(int side, bool noisy)
{
    // ARGB32 uses four bytes a pixel. The loop sets every fourth byte, the alpha byte on
    // little-endian hosts, to 0xff and the rest to flat 0x80 or seeded noise. Seed 7 gives the
    // same bytes each run, and noise compresses badly. flush before the direct writes and
    // mark_dirty after are what cairo requires.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    std::mt19937 random(7);
    for (int i = 0; i < cairo_image_surface_get_stride(surface) * side; ++i)
        pixels[i] = (i % 4 == 3) ? 0xff : noisy ? static_cast<unsigned char>(random()) : 0x80;
    cairo_surface_mark_dirty(surface);
    return UIImage::fromSurface(surface, 1);
}

TEST_F(WXApiTest, AThumbnailImageGoesAsJpegWithinTheLimit)
{
    auto req = webpageShare(WXSceneSession);
    req->message->setThumbImage(image(120, false));
    ASSERT_GE(req->message->thumbData.size(), 2u);
    // A JPEG stream starts with 0xff 0xd8, so these two bytes show the encoding.
    EXPECT_EQ(req->message->thumbData[0], 0xff);
    EXPECT_EQ(req->message->thumbData[1], 0xd8);
    EXPECT_TRUE(WXApi::sendReq(req));
    // The handed-over request carries the thumbnail's byte count.
    EXPECT_EQ(OutsideApps::pending().at(0).request["thumbBytes"], req->message->thumbData.size());

    // A picture too rich for 32 KB even at low quality: WeChat refuses the message.
    auto big = webpageShare(WXSceneSession);
    // A 600 by 600 noise picture stays over the limit after encoding, and sendReq then refuses the
    // message.
    big->message->setThumbImage(image(600, true));
    EXPECT_GT(big->message->thumbData.size(), WXMediaMessage::maxThumbBytes);
    EXPECT_FALSE(WXApi::sendReq(big));

    // A null image clears the thumbnail data.
    big->message->setThumbImage(nullptr);
    EXPECT_TRUE(big->message->thumbData.empty());
}

// A plain TEST with no fixture, so nothing is registered. It resets the outside apps itself,
// before and after. This short identifier is refused, and sending stays refused.
TEST(WXApiRegistration, SendingNeedsARegisteredIdentifier)
{
    OutsideApps::reset();
    EXPECT_FALSE(WXApi::registerApp("wx123"));
    EXPECT_FALSE(WXApi::sendReq(webpageShare(WXSceneSession)));
    EXPECT_TRUE(OutsideApps::handOvers().empty());
    OutsideApps::reset();
}

TEST_F(WXApiTest, HandleOpenUrlTakesOnlyWeChatsAnswersToThisApplication)
{
    const std::string scheme = "wx" + WXApi::registeredAppId();
    // Refused: another identifier's scheme, a non-numeric errcode, no query, a path other than
    // sendresp, and a broken percent escape. None of them reaches the delegate.
    EXPECT_FALSE(WXApi::handleOpenURL("wx0000000000000000://sendresp?errcode=0", app));
    EXPECT_FALSE(WXApi::handleOpenURL(scheme + "://sendresp?errcode=abc", app));
    EXPECT_FALSE(WXApi::handleOpenURL(scheme + "://sendresp", app));
    EXPECT_FALSE(WXApi::handleOpenURL(scheme + "://other?errcode=0", app));
    EXPECT_FALSE(WXApi::handleOpenURL(scheme + "://sendresp?errcode=%zz", app));
    EXPECT_TRUE(app->errCodes.empty());

    // A well-formed answer is taken, and its errcode of -3 reaches the delegate as
    // WXErrCodeSentFail.
    EXPECT_TRUE(WXApi::handleOpenURL(scheme + "://sendresp?errcode=-3", app));
    EXPECT_EQ(app->errCodes, std::vector<int>{WXErrCodeSentFail});
    // A delegate that is gone is not called, the URL is still WeChat's.
    EXPECT_TRUE(WXApi::handleOpenURL(scheme + "://sendresp?errcode=0", std::weak_ptr<WXApiDelegate>{}));
}

TEST_F(WXApiTest, AnAutomaticAnswerServesUnattendedRuns)
{
    // With an automatic Ok, each send is answered without calling answer(). Both responses arrive
    // after one drain, each with errCode 0.
    OutsideApps::setAutoAnswer(HandOverAnswer::Ok);
    ASSERT_TRUE(WXApi::sendReq(webpageShare(WXSceneSession)));
    ASSERT_TRUE(WXApi::sendReq(webpageShare(WXSceneTimeline)));
    runUntilIdle();
    EXPECT_EQ(app->errCodes, (std::vector<int>{0, 0}));
}

}  // namespace
