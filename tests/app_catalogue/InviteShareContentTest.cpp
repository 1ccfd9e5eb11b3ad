// The invitation's share content: one request for constants 10 to 12, the share image
// fetched without holding up the page, whatever the answer holds read only where it is
// present, and targets that stay inert until the content has arrived.
#include "platform/net/RemoteImageLoader.h"
#include "tests/app_catalogue/InviteFixture.h"
#include "tests/support/BadAnswers.h"

namespace {

class InviteShareContentTest : public InviteFixture {
protected:
    std::vector<ReceivedRequest> shareRequests() const
    {
        std::vector<ReceivedRequest> found;
        for (const ReceivedRequest& request : backend.requestsTo("const/list"))
            if (request.query.count("search_GT_id") && request.query.at("search_GT_id") == "9")
                found.push_back(request);
        return found;
    }

    std::optional<ReceivedRequest> imageRequest() const
    {
        for (const ReceivedRequest& request : backend.requests())
            if (request.path == kShareImagePath)
                return request;
        return std::nullopt;
    }

    // Taps every target; true when none of them handed anything over or showed anything.
    bool targetsAreInert()
    {
        const std::size_t before = OutsideApps::handOvers().size();
        for (long tag = 0; tag < 6; ++tag)
            tapTarget(tag);
        return OutsideApps::handOvers().size() == before && UIAlertView::shownAlerts().empty() &&
            UIApplication::sharedApplication()->openedURLs().empty();
    }

    void leaveInvite()
    {
        allianceNavigation().popToRootViewControllerAnimated(false);
        invite.reset();
        settle();
        backend.clearRequests();
    }
};

TEST_F(InviteShareContentTest, OneRequestForTheThreeConstantsFillsTheShareContent)
{
    openInvite();
    const auto requests = shareRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].query,
        (std::map<std::string, std::string>{{"page.size", "3"}, {"search_GT_id", "9"}, {"search_LT_id", "13"}}));
    EXPECT_TRUE(invite->hasShareContent());
    EXPECT_EQ(invite->shareContent(), kDemoText);
    EXPECT_EQ(invite->shareUrl(), demoLink());
    const auto image = UIImage::imageWithData(invite->shareImageData());
    ASSERT_NE(image, nullptr);
    const auto served = UIImage::imageWithContentsOfFile(demo::defaultDataDir() + "/www" + kShareImagePath);
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(image->size(), served->size());

    // Appearing again, back from a screen above it, asks nothing more.
    allianceNavigation().pushViewController(UIViewController::create(), false);
    settle();
    allianceNavigation().popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(allianceNavigation().topViewController(), invite.get());
    EXPECT_EQ(shareRequests().size(), 1u);
}

// The image used to be fetched inside the answer, freezing the page until it came or timed out.
TEST_F(InviteShareContentTest, ThePageIsReadyWhileTheShareImageIsStillOnItsWay)
{
    backend.script(kShareImagePath, FakeBackend::Reply::timeout());
    pushInvite();
    ASSERT_TRUE(runUntil([&] { return invite->hasShareContent(); }));
    EXPECT_NE(invite->qrCodeView(), nullptr);
    EXPECT_TRUE(invite->shareImageData().empty());
    EXPECT_EQ(RemoteImageLoader::shared().runningDownloads(), 1);
    ASSERT_TRUE(runUntil([&] { return imageRequest().has_value(); }));
    EXPECT_EQ(imageRequest()->method, "GET");
    EXPECT_EQ(imageRequest()->header("Accept"), RemoteImageLoader::acceptHeader);

    // A share meanwhile goes without the picture.
    tapTarget(InviteFriendViewController::WeChatFriend);
    ASSERT_EQ(handOversTo(OutsideApp::WeChat).size(), 1u);
    EXPECT_EQ(handOversTo(OutsideApp::WeChat)[0].request["thumbBytes"], 0);

    // The image times out: the shares stay without it.
    advance(RemoteImageLoader::timeout + 0.1);
    settle();
    EXPECT_TRUE(invite->shareImageData().empty());
    EXPECT_EQ(RemoteImageLoader::shared().runningDownloads(), 0);
}

TEST_F(InviteShareContentTest, FailedOrMalformedAnswersLeaveThePageWithoutCardAndTargetsInert)
{
    const BadAnswers cases = badAnswersThenTimeOut({
        {"plain text of its own", FakeBackend::Reply::text("服务器维护中")},
        {"no content", FakeBackend::Reply::json(Json::object())},
        {"content null", FakeBackend::Reply::json({{"content", nullptr}})},
        {"empty content", FakeBackend::Reply::json({{"content", Json::array()}})},
        {"content an object", FakeBackend::Reply::json({{"content", {{"str", "/a.png"}}}})},
        {"content a text", FakeBackend::Reply::json({{"content", "/a.png"}})},
        {"a bare array", FakeBackend::Reply::json(Json::array({{{"str", "/a.png"}}}))},
    });
    for (const BadAnswer& c : cases) {
        SCOPED_TRACE(c.what);
        backend.scriptOnce(kSharePath, c.reply);
        pushInvite();
        passTimeOut();
        EXPECT_EQ(invite->qrCodeView(), nullptr);
        EXPECT_FALSE(invite->hasShareContent());
        EXPECT_EQ(invite->shareContent(), "");
        EXPECT_EQ(invite->shareUrl(), "");
        EXPECT_EQ(tip(), std::nullopt);
        EXPECT_TRUE(targetsAreInert());
        leaveInvite();
    }
}

// Entries 1 and 2 used to be read whenever there was one entry at all.
TEST_F(InviteShareContentTest, ShortOrOddEntriesFillOnlyWhatTheyHold)
{
    const std::string link = "http://moravi.example/i";
    struct Case {
        const char* what;
        Json content;
        std::string text, url;
        bool image;
    };
    const Case cases[] = {
        {"image only", Json::array({{{"str", kShareImagePath}}}), "", "", true},
        {"image and text", Json::array({{{"str", kShareImagePath}}, {{"str", "来试试"}}}), "来试试", "", true},
        {"null and missing texts", Json::array({{{"str", nullptr}}, {{"id", 11}}, {{"str", link}}}), "", link, false},
        {"entries that are no records", Json::array({1, "来试试", nullptr}), "", "", false},
        {"a text of the wrong kind", Json::array({{{"str", Json::array()}}, {{"str", {{"a", 1}}}}, {{"str", link}}}),
            "", link, false},
        // A number is the text it reads as, as everywhere the screens expect a text.
        {"numbers for the text and the link",
            Json::array({{{"str", kShareImagePath}}, {{"str", 2016}}, {{"str", 4006001234}}}), "2016", "4006001234",
            true},
        {"an extra entry", Json::array({{{"str", ""}}, {{"str", "来试试"}}, {{"str", link}}, {{"str", "多余"}}}),
            "来试试", link, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend.scriptOnce(kSharePath, FakeBackend::Reply::json({{"content", c.content}}));
        openInvite();
        EXPECT_TRUE(invite->hasShareContent());
        EXPECT_NE(invite->qrCodeView(), nullptr);
        EXPECT_EQ(invite->shareContent(), c.text);
        EXPECT_EQ(invite->shareUrl(), c.url);
        EXPECT_EQ(!invite->shareImageData().empty(), c.image);
        EXPECT_EQ(invite->qrCodeView()->image() != nullptr, !c.url.empty());

        // The SMS body holds what there is, and never "(null)".
        tapTarget(InviteFriendViewController::SMS);
        ASSERT_FALSE(handOversTo(OutsideApp::SMS).empty());
        EXPECT_EQ(handOversTo(OutsideApp::SMS).back().request["body"], c.text + c.url);
        ASSERT_TRUE(OutsideApps::answer(OutsideApp::SMS, HandOverAnswer::Cancel));
        settle();
        leaveInvite();
    }
}

// Before the content arrived the targets shared nothing but "(null)" texts and empty links.
TEST_F(InviteShareContentTest, TargetsAreInertUntilTheContentArrives)
{
    backend.scriptOnce(kSharePath, FakeBackend::Reply::timeout());
    OutsideApps::setInstalled(OutsideApp::WeChat, false);  // not even the missing-app alert
    pushInvite();
    EXPECT_FALSE(invite->hasShareContent());
    EXPECT_TRUE(targetsAreInert());
    passTimeOut();
    EXPECT_TRUE(targetsAreInert());
}

}  // namespace
