// The web poster's page: the poster's address in a web view under a grey strip with a
// back button, and one click log per opening whatever the poster carries.
#include "src/catalogue/alliance/NoteViewController.h"
#include "platform/host/StatusBarContrast.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIWebView.h"
#include "tests/app_catalogue/HomeFixture.h"

namespace {

class NoteViewControllerTest : public CatalogueTest {
protected:
    std::shared_ptr<NoteViewController> openPage(const Json& poster)
    {
        showInNavigation(UIViewController::create());
        auto page = NoteViewController::create();
        page->setInfoDic(poster);
        navigation->pushViewController(page, false);
        runUntilIdle();
        return page;
    }

    static UIWebView* webView(NoteViewController& page)
    {
        for (const auto& view : page.view()->subviews())
            if (auto* web = dynamic_cast<UIWebView*>(view.get()))
                return web;
        return nullptr;
    }
};

TEST_F(NoteViewControllerTest, OpeningLoadsThePosterPageAndLogsTheClickOnce)
{
    const std::string url = backend.baseURL() + "/pages/alliance.html";
    auto page = openPage({{"id", 3}, {"type", 1}, {"url", url}});

    UIWebView* web = webView(*page);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->frame(), CGRectMake(0, 50, 375, 667 - 50 - 30));
    ASSERT_TRUE(web->request().has_value());
    ASSERT_TRUE(web->request()->URL().has_value());
    EXPECT_EQ(web->request()->URL()->absoluteString(), url);

    // The strip lies above the page, with the back button; there is no title bar.
    EXPECT_EQ(page->view()->subviews().back(), page->topView());
    EXPECT_EQ(page->topView()->frame(), CGRectMake(0, 0, 375, 50));
    EXPECT_EQ(page->topView()->backgroundColor(), UIColor::lightGrayColor());

    const auto logs = backend.requestsTo("adLog/add");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].query.at("keyValue"), "1");
    EXPECT_EQ(logs[0].parameters, (Json{{"keyValue", url}}));

    auto* back = dynamic_cast<UIButton*>(page->topView()->subviews().at(0).get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->frame(), CGRectMake(0, 25, 20, 20));
    back->sendActionsForControlEvents(UIControlEventTouchUpInside);
    runUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// The demo's page is short: it does not scroll, so a heading under the strip could never
// be seen. The status bar lies on the pale strip and must read there.
TEST_F(NoteViewControllerTest, ThePageStartsBelowTheStripAndTheStatusBarReadsOnIt)
{
    auto page = openPage({{"id", 3}, {"type", 1}, {"url", backend.baseURL() + "/pages/alliance.html"}});
    UIWebView* web = webView(*page);
    ASSERT_NE(web, nullptr);
    ASSERT_EQ(web->pageTitle(), "Ostrel 本地推广联盟");
    const CGRect strip = page->topView()->convertRect(page->topView()->bounds(), nullptr);
    EXPECT_GE(web->convertRect(web->bounds(), nullptr).minY(), strip.maxY());
    auto reading = platform::readStatusBar();
    ASSERT_TRUE(reading.has_value());
    EXPECT_GE(reading->contrast, platform::kLeastStatusBarContrast) << "under its " << reading->part;
}

TEST_F(NoteViewControllerTest, APosterWithoutAnAddressLogsAnEmptyKeyAndOpensABlankPage)
{
    const Json posters[] = {
        {{"id", 3}, {"type", 1}},
        {{"id", 3}, {"type", 1}, {"url", nullptr}},
        {{"id", 3}, {"type", 1}, {"url", Json::array()}},
        {{"id", 3}, {"type", 1}, {"url", "not an address"}},
    };
    for (const Json& poster : posters) {
        backend.clearRequests();
        auto page = openPage(poster);
        const auto logs = backend.requestsTo("adLog/add");
        ASSERT_EQ(logs.size(), 1u) << poster.dump();
        ASSERT_TRUE(logs[0].parameters.has_value()) << poster.dump();
        EXPECT_TRUE((*logs[0].parameters)["keyValue"].is_string()) << poster.dump();
        EXPECT_NE(webView(*page), nullptr);
    }
}

TEST_F(NoteViewControllerTest, AFailedClickLogIsIgnored)
{
    backend.script("adLog/add", FakeBackend::Reply::withStatus(500));
    auto page = openPage({{"id", 3}, {"type", 1}, {"url", backend.baseURL() + "/pages/alliance.html"}});
    EXPECT_EQ(topScreen(), page.get());
    EXPECT_EQ(backend.requestsTo("adLog/add").size(), 1u);
}

}  // namespace
