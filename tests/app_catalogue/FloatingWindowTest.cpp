// The home screen's floating promotion: the picture over the key window once it has
// loaded, gone after 6 seconds, at a tap on its close button or at a tap on itself, which
// opens the promotion page; and no picture for an answer that holds none.
#include "platform/uikit/TouchDispatch.h"
#include "src/catalogue/home/FloatingWindowJumpViewController.h"
#include "src/ui/FloatingButton.h"
#include "tests/app_catalogue/HomeFixture.h"
#include "tests/support/BadAnswers.h"

namespace {

// kPicture lies on the full-screen picture but outside the close button. kCloseButton is the
// centre of the close button's frame (275 + 100/2 = 325, 64 + 50/2 = 89).
constexpr CGPoint kPicture{187, 400};
constexpr CGPoint kCloseButton{325, 89};

class FloatingWindowTest : public HomeTest {
protected:
    // The picture is searched among the window's own subviews, not inside any screen.
    FloatingButton* floating() const
    {
        for (const auto& view : window->subviews())
            if (auto* button = dynamic_cast<FloatingButton*>(view.get()))
                return button;
        return nullptr;
    }
    std::string promotionLink() const { return backend.baseURL() + "/pages/promo.html"; }
    FloatingWindowJumpViewController* promotionPage() const
    {
        // This is null unless the top screen is a promotion page.
        return dynamic_cast<FloatingWindowJumpViewController*>(topScreen());
    }
    void tap(CGPoint point)
    {
        // The touch goes through the window, so hit-testing decides between the picture and its
        // close button.
        platform::tapAt(*window, point);
        runUntilIdle();
    }
};

TEST_F(FloatingWindowTest, ThePictureLiesOverTheKeyWindowForSixSeconds)
{
    openLoaded();
    FloatingButton* picture = floating();
    ASSERT_NE(picture, nullptr);
    // As the window's last subview, the picture lies in front of everything else.
    EXPECT_EQ(window->subviews().back().get(), picture) << "above every screen";
    EXPECT_EQ(picture->frame(), CGRectMake(0, 0, 375, 667));
    EXPECT_EQ(picture->url(), std::optional<std::string>(promotionLink()));
    const auto placeholder = UIImage::imageNamed("placeholderImage");
    // Both the normal and the highlighted state hold the loaded picture, not the placeholder.
    for (UIControlState state : {UIControlStateNormal, UIControlStateHighlighted}) {
        ASSERT_NE(picture->backgroundImageForState(state), nullptr);
        EXPECT_NE(picture->backgroundImageForState(state), placeholder) << "the loaded picture";
    }
    ASSERT_NE(picture->closeButton(), nullptr);
    EXPECT_EQ(picture->closeButton()->frame(), CGRectMake(275, 64, 100, 50));

    // The picture is still there at 5.9 seconds and gone by 6.1.
    advance(5.9);
    EXPECT_NE(floating(), nullptr);
    advance(0.2);
    EXPECT_EQ(floating(), nullptr);
    EXPECT_EQ(topScreen(), home.get());
}

TEST_F(FloatingWindowTest, ATapOnThePictureOpensItsPageOnceAndLogsTheClick)
{
    openLoaded();
    ASSERT_NE(floating(), nullptr);
    tap(kPicture);
    EXPECT_EQ(floating(), nullptr);
    ASSERT_NE(promotionPage(), nullptr);
    EXPECT_EQ(promotionPage()->jumpURL(), std::optional<std::string>(promotionLink()));
    EXPECT_TRUE(promotionPage()->hidesBottomBarWhenPushed());

    // Six seconds later the timed removal runs against a picture that is already gone. It leaves
    // the pushed page where it is.
    advance(6);  // the delayed removal finds the picture gone
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    const auto logs = backend.requestsTo("adLog/add");
    ASSERT_EQ(logs.size(), 1u);
    // Exactly one click log is sent, and its keyValue is the picture's link.
    EXPECT_EQ(logs[0].parameters, (Json{{"keyValue", promotionLink()}}));
}

TEST_F(FloatingWindowTest, TheCloseButtonRemovesThePictureAndOpensNothing)
{
    openLoaded();
    ASSERT_NE(floating(), nullptr);
    // The close button removes the picture without opening the page or logging.
    tap(kCloseButton);
    EXPECT_EQ(floating(), nullptr);
    EXPECT_EQ(topScreen(), home.get());
    advance(6);
    EXPECT_EQ(topScreen(), home.get());
    EXPECT_TRUE(backend.requestsTo("adLog/add").empty());
}

TEST_F(FloatingWindowTest, APictureThatCannotLoadShowsThePlaceholderForTheSameTime)
{
    // A picture that fails with 404 still shows, with the placeholder, and goes at the same 6
    // seconds.
    backend.script("/images/float/promo.png", FakeBackend::Reply::withStatus(404));
    openLoaded();
    FloatingButton* picture = floating();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->backgroundImageForState(UIControlStateNormal), UIImage::imageNamed("placeholderImage"));
    advance(6);
    EXPECT_EQ(floating(), nullptr);
}

TEST_F(FloatingWindowTest, AnEmptyLinkShowsThePictureAndATapOpensNothing)
{
    // An id 13 record holds the picture path and an id 14 record the link. Here the link is an
    // empty text.
    backend.script("const/list",
        FakeBackend::Reply::json(
            {{"content", Json::array({{{"id", 13}, {"str", "/images/float/promo.png"}}, {{"id", 14}, {"str", ""}}})}}));
    openLoaded();
    ASSERT_NE(floating(), nullptr);
    tap(kPicture);
    EXPECT_EQ(floating(), nullptr);
    EXPECT_EQ(topScreen(), home.get());
    EXPECT_TRUE(backend.requestsTo("adLog/add").empty());
}

TEST_F(FloatingWindowTest, AnAnswerWithoutAPromotionShowsNoPicture)
{
    using Reply = FakeBackend::Reply;
    const Json picture = {{"id", 13}, {"str", "/images/float/promo.png"}};
    const Json link = {{"id", 14}, {"str", "http://127.0.0.1/pages/promo.html"}};
    // The picture needs both the id 13 path, as non-empty text, and the id 14 link as text. An
    // empty link still shows the picture, but a missing or null link shows nothing. Any other
    // shape of answer shows nothing either.
    const BadAnswers cases = badAnswersThenTimeOut({
        {"plain text of its own", Reply::text("promo")},
        {"no content", Reply::json(Json::object())},
        {"a text for the content", Reply::json({{"content", "promo"}})},
        {"an object for the content", Reply::json({{"content", picture}})},
        {"an empty list", Reply::json({{"content", Json::array()}})},
        {"the picture alone", Reply::json({{"content", Json::array({picture})}})},
        {"no picture path", Reply::json({{"content", Json::array({{{"id", 13}}, link})}})},
        {"an empty picture path", Reply::json({{"content", Json::array({{{"id", 13}, {"str", ""}}, link})}})},
        {"a number for the path", Reply::json({{"content", Json::array({{{"id", 13}, {"str", 13}}, link})}})},
        {"JSON null for the link", Reply::json({{"content", Json::array({picture, {{"id", 14}, {"str", nullptr}}})}})},
        {"no link", Reply::json({{"content", Json::array({picture, {{"id", 14}}})}})},
        {"entries that are no records", Reply::json({{"content", Json::array({"/images/float/promo.png", "link"})}})},
    });
    for (const BadAnswer& c : cases) {
        SCOPED_TRACE(c.what);
        backend.script("const/list", c.reply);
        open();
        // A reply with a delay stands for a request that times out, so the clock is moved just
        // past the data centre's timeout.
        const bool timesOut = c.reply.delay > 0;
        if (timesOut)
            advance(ZrServiceDataCentre::timeoutInterval + 0.1);
        runUntilIdle();
        EXPECT_EQ(floating(), nullptr);
        EXPECT_EQ(topScreen(), home.get());
        if (!timesOut) {
            // The six products of the fake back-end's first page show that the home screen does
            // not wait for the promotion. They are only checked when the request did not time out.
            EXPECT_EQ(home->productList().size(), 6u) << "the rest of the home screen loads";
        }
    }
}

}  // namespace
