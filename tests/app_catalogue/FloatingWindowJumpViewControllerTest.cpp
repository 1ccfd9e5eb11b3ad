// The promotion page: its address (percent escapes decoded) in a web view below the title
// bar, the document's title in the bar once loaded, and one click log with the address as
// it came at every appearance.
#include "src/catalogue/home/FloatingWindowJumpViewController.h"
#include "src/ui/BackButton.h"
#include "tests/app_catalogue/HomeFixture.h"

namespace {

class FloatingWindowJumpViewControllerTest : public CatalogueTest {
protected:
    // The loop is not run here, so a test can look at the page before anything loads.
    std::shared_ptr<FloatingWindowJumpViewController> openPage(std::optional<std::string> url)
    {
        showInNavigation(UIViewController::create());
        auto page = FloatingWindowJumpViewController::create();
        page->setJumpURL(std::move(url));
        navigation->pushViewController(page, false);
        return page;
    }
    std::vector<Json> loggedKeys() const
    {
        std::vector<Json> keys;
        // A log whose parameters hold no "keyValue" shows up as a JSON null.
        for (const ReceivedRequest& log : backend.requestsTo("adLog/add"))
            keys.push_back(log.parameters.value_or(Json()).value("keyValue", Json()));
        return keys;
    }
};

TEST_F(FloatingWindowJumpViewControllerTest, LoadsThePageBelowTheTitleBarAndTakesItsTitle)
{
    const std::string url = backend.baseURL() + "/pages/promo.html";
    auto page = openPage(url);
    // The title bar stays empty until the document has loaded.
    EXPECT_EQ(page->topTitleLabel()->text(), "") << "no title before the page has loaded";
    ASSERT_NE(page->webView(), nullptr);
    EXPECT_EQ(page->webView()->frame(), CGRectMake(0, 64, 375, 667 - 64));
    EXPECT_EQ(page->webView()->superview(), page->view().get());
    runUntilIdle();
    EXPECT_EQ(page->topTitleLabel()->text(), "限时活动");
    EXPECT_FALSE(page->backBtn()->isHidden());
    // One log is sent, carrying the full address.
    EXPECT_EQ(loggedKeys(), (std::vector<Json>{url}));
    // Apart from the address in the parameters, the log's query carries keyValue "1".
    EXPECT_EQ(backend.lastRequestTo("adLog/add")->query.at("keyValue"), "1");
}

TEST_F(FloatingWindowJumpViewControllerTest, EveryAppearanceLoadsThePageAgainAndLogsOnce)
{
    const std::string url = backend.baseURL() + "/pages/promo.html";
    openPage(url);
    runUntilIdle();
    // Pushing a screen over the page and popping it makes the page appear a second time.
    navigation->pushViewController(UIViewController::create(), false);
    navigation->popViewControllerAnimated(false);
    runUntilIdle();
    EXPECT_EQ(loggedKeys(), (std::vector<Json>{url, url}));
    // Each appearance asks for the page once and sends one click log.
    EXPECT_EQ(backend.requests().size(), 4u) << "two loads of the page, two logs";
}

// Escapes decode before loading; text that then makes no URL (escaped Chinese) loads as
// it came. The log always carries the address as it came.
TEST_F(FloatingWindowJumpViewControllerTest, TheAddressLoadsDecodedAndIsLoggedAsItCame)
{
    const std::string base = backend.baseURL() + "/pages/";
    // %2E decodes to a dot before loading. The escaped Chinese is loaded still escaped.
    const std::pair<std::string, std::string> cases[] = {
        {base + "promo%2Ehtml?from=home", base + "promo.html?from=home"},
        {base + "promo.html?from=%E9%A6%96%E9%A1%B5", base + "promo.html?from=%E9%A6%96%E9%A1%B5"},
    };
    for (const auto& [link, loaded] : cases) {
        SCOPED_TRACE(link);
        backend.clearRequests();
        auto page = openPage(link);
        ASSERT_TRUE(page->webView()->request().has_value());
        ASSERT_TRUE(page->webView()->request()->URL().has_value());
        EXPECT_EQ(page->webView()->request()->URL()->absoluteString(), loaded);
        runUntilIdle();
        EXPECT_EQ(page->topTitleLabel()->text(), "限时活动");
        // The log keeps the link as it came, escapes included.
        EXPECT_EQ(loggedKeys(), (std::vector<Json>{link}));
    }
}

TEST_F(FloatingWindowJumpViewControllerTest, APageThatDoesNotLoadKeepsTheEmptyTitleAndStillLogs)
{
    struct Case {
        const char* name;
        std::optional<std::string> url;
        std::string logged;
    };
    // With no address the log carries an empty text. The other cases log their text unchanged even
    // though nothing loads. Port 1 has no server listening.
    const Case cases[] = {
        {"no address", std::nullopt, ""},
        {"no URL", std::string("not a page"), "not a page"},
        {"escapes that decode to no text", std::string("http://127.0.0.1:1/%FF"), "http://127.0.0.1:1/%FF"},
        {"a dead server", std::string("http://127.0.0.1:1/promo.html"), "http://127.0.0.1:1/promo.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        auto page = openPage(c.url);
        runUntilIdle();
        EXPECT_EQ(page->topTitleLabel()->text(), "");
        // A failed load leaves the page open.
        EXPECT_EQ(topScreen(), page.get());
        EXPECT_EQ(loggedKeys(), (std::vector<Json>{c.logged}));
    }
}

TEST_F(FloatingWindowJumpViewControllerTest, AFailedClickLogIsIgnored)
{
    // When the click log fails with status 500, the page stays open and its title still loads.
    backend.script("adLog/add", FakeBackend::Reply::withStatus(500));
    auto page = openPage(backend.baseURL() + "/pages/promo.html");
    runUntilIdle();
    EXPECT_EQ(topScreen(), page.get());
    EXPECT_EQ(page->topTitleLabel()->text(), "限时活动");
}

}  // namespace
