// The spread and agent pages: their text view, the server text constant each asks for
// (6 or 7, with the loading overlay) on every visit, the line spacing of the text shown,
// and every answer that carries no text.
#include "src/catalogue/alliance/SpreadViewController.h"
#include "src/catalogue/alliance/DelegateViewController.h"

#include "src/ui/BackButton.h"

#include "tests/app_ui/BackendScreenFixture.h"

namespace {

// Both texts are checked with rfind(..., 0) == 0. Only the start of each answer has to match.
constexpr const char* kSpreadText = "Ostrel 联盟把本地商家的好物送给你。";  // the start of the sample text 6
constexpr const char* kAgentText = "成为 Ostrel 代理";                      // ... and of text 7

class SpreadViewControllerTest : public BackendScreenFixture {
protected:
    // With settle set to false, the request is still in flight on return, so a test can look at
    // the loading overlay before the answer arrives.
    template <class Page>
    std::shared_ptr<Page> showPage(bool settle = true)
    {
        auto page = Page::create();
        show(page, settle);
        return page;
    }
    // A null attributedText reads as an empty string, so no text and an empty text compare alike.
    static std::string shownText(SpreadViewController& page)
    {
        const auto& text = page.contentTextView()->attributedText();
        return text ? text->string() : std::string();
    }
    // Returns the requested constant id of each const/list request, in the order the requests were
    // sent. at() throws if a request lacks search_EQ_id.
    std::vector<std::string> constantsAskedFor() const
    {
        std::vector<std::string> ids;
        for (const auto& request : backend.requestsTo("const/list"))
            ids.push_back(request.query.at("search_EQ_id"));
        return ids;
    }
};

TEST_F(SpreadViewControllerTest, SpreadPageShowsConstantSixInARoundedGreyFramedTextView)
{
    auto page = showPage<SpreadViewController>(false);
    EXPECT_EQ(page->topTitleLabel()->text(), "我要传播");
    EXPECT_FALSE(page->backBtn()->isHidden());
    EXPECT_EQ(page->view()->backgroundColor(), UIColor::white(238.0 / 255));
    EXPECT_TRUE(overlayShows());
    // Delivers the pending answer. After it, the text view is filled and the overlay is gone.
    runUntilIdle();

    auto text = page->contentTextView();
    EXPECT_EQ(text->superview(), page->view().get());
    EXPECT_EQ(text->frame(), CGRectMake(15, 77, 345, 577));
    EXPECT_EQ(text->backgroundColor(), UIColor::whiteColor());
    EXPECT_EQ(text->layer().cornerRadius, 6);
    EXPECT_EQ(text->layer().borderWidth, 0.5);
    EXPECT_EQ(text->layer().borderColor, UIColor::white(200.0 / 255));
    EXPECT_EQ(text->textColor(), UIColor::white(106.0 / 255));
    EXPECT_EQ(text->textContainerInset(), UIEdgeInsetsMake(15, 15, 15, 15));
    EXPECT_FALSE(text->isEditable());
    EXPECT_EQ(text->alpha(), 1);

    EXPECT_EQ(constantsAskedFor(), std::vector<std::string>{"6"});
    // The id travels only in the query string of the exact path.
    EXPECT_EQ(backend.lastRequestTo("const/list")->target, "/api/v1/const/list?search_EQ_id=6");
    EXPECT_EQ(shownText(*page).rfind(kSpreadText, 0), 0u);
    // Lines 10 points apart; font and colour are the text view's own.
    const NSTextAttributes attributes = text->attributedText()->attributesAtIndex(3);
    ASSERT_TRUE(attributes.paragraphStyle.has_value());
    EXPECT_EQ(attributes.paragraphStyle->lineSpacing, 10);
    EXPECT_FALSE(attributes.font.has_value());
    EXPECT_FALSE(attributes.foregroundColor.has_value());
    EXPECT_FALSE(overlayShows());
}

TEST_F(SpreadViewControllerTest, AgentPageAsksOnlyForConstantSevenUnderItsOwnTitle)
{
    auto page = showPage<DelegateViewController>();
    EXPECT_EQ(page->topTitleLabel()->text(), "我要代理");
    EXPECT_EQ(constantsAskedFor(), std::vector<std::string>{"7"});
    EXPECT_EQ(shownText(*page).rfind(kAgentText, 0), 0u);
    EXPECT_EQ(page->contentTextView()->frame(), CGRectMake(15, 77, 345, 577));
}

TEST_F(SpreadViewControllerTest, EveryVisitAsksAgain)
{
    showPage<SpreadViewController>();
    showPage<SpreadViewController>();
    EXPECT_EQ(constantsAskedFor(), (std::vector<std::string>{"6", "6"}));
}

TEST_F(SpreadViewControllerTest, TheAttributedTextOnlySpacesTheLines)
{
    // An empty string may have no runs at all. Only a non-empty text is required to form exactly
    // one run, with the 10-point line spacing.
    for (const std::string text : {"", "一行", "第一行\n第二行 with ASCII"}) {
        const NSMutableAttributedString attributed = SpreadViewController::setAttributeString(text);
        EXPECT_EQ(attributed.string(), text);
        NSParagraphStyle spaced;
        spaced.lineSpacing = 10;
        const NSTextAttributes expected{.paragraphStyle = spaced};
        for (const auto& run : attributed.runs())
            EXPECT_EQ(run.attributes, expected) << text;
        if (!text.empty()) {
            EXPECT_EQ(attributed.runs().size(), 1u) << text;
        }
    }
}

// Neither a 500 nor a time-out raises a tip, and the overlay is cleared after the failure.
TEST_F(SpreadViewControllerTest, AFailedRequestKeepsTheTextWithoutATip)
{
    // A first answer that fails leaves the text view empty.
    backend.scriptOnce("const/list", FakeBackend::Reply::withStatus(500));
    auto first = showPage<SpreadViewController>();
    EXPECT_EQ(shownText(*first), "");
    EXPECT_TRUE(tips().empty());

    // A later one keeps the text shown. The time-out goes last: later requests could
    // wait behind the answer the back-end holds.
    const FakeBackend::Reply failures[] = {FakeBackend::Reply::withStatus(500), FakeBackend::Reply::timeout()};
    for (const auto& failure : failures) {
        auto page = showPage<SpreadViewController>();
        ASSERT_EQ(shownText(*page).rfind(kSpreadText, 0), 0u);
        backend.scriptOnce("const/list", failure);
        // getContent asks again on a page that already shows text. settle(failure) waits as long
        // as that reply needs, including the time-out.
        page->getContent();
        settle(failure);
        EXPECT_EQ(shownText(*page).rfind(kSpreadText, 0), 0u) << failure.status;
        EXPECT_TRUE(tips().empty()) << failure.status;
        EXPECT_FALSE(overlayShows()) << failure.status;
    }
}

TEST_F(SpreadViewControllerTest, AnAnswerWithoutATextEmptiesTheTextView)
{
    // The text is read from content[0].str. Each reply here lacks a usable value there, and each
    // one clears the text view. A number is not among them, because it is shown as its digits.
    const BadAnswers cases = unreadableAnswers({
        {"a bare array", FakeBackend::Reply::json(Json::array({{{"str", "x"}}}))},
        {"no content", FakeBackend::Reply::json(Json::object())},
        {"content null", FakeBackend::Reply::json({{"content", nullptr}})},
        {"content a text", FakeBackend::Reply::json({{"content", "text"}})},
        {"content empty", FakeBackend::Reply::json({{"content", Json::array()}})},
        {"entry no object", FakeBackend::Reply::json({{"content", Json::array({42})}})},
        {"entry without str", FakeBackend::Reply::json({{"content", Json::array({{{"id", 6}}})}})},
        {"str null", FakeBackend::Reply::json({{"content", Json::array({{{"str", nullptr}}})}})},
        {"str an object", FakeBackend::Reply::json({{"content", Json::array({{{"str", {{"a", 1}}}}})}})},
    });
    for (const BadAnswer& c : cases) {
        auto page = showPage<SpreadViewController>();
        backend.scriptOnce("const/list", c.reply);
        page->getContent();
        runUntilIdle();
        EXPECT_EQ(shownText(*page), "") << c.what;
        EXPECT_TRUE(tips().empty()) << c.what;
    }
}

TEST_F(SpreadViewControllerTest, ATextThatIsANumberShowsAsItsDigits)
{
    backend.scriptOnce("const/list", FakeBackend::Reply::json({{"content", Json::array({{{"str", 2015}}})}}));
    auto page = showPage<SpreadViewController>();
    EXPECT_EQ(shownText(*page), "2015");
}

TEST_F(SpreadViewControllerTest, AnAnswerForAPageThatIsGoneDoesNothing)
{
    // The page is never shown, yet one request for 6 is recorded. Its answer arrives only after
    // the page is destroyed, and runUntilIdle delivers it with nothing left to update.
    std::weak_ptr<SpreadViewController> weak;
    {
        auto page = SpreadViewController::create();
        weak = page;
    }
    EXPECT_TRUE(weak.expired());
    runUntilIdle();
    EXPECT_EQ(constantsAskedFor(), std::vector<std::string>{"6"});
}

}  // namespace
