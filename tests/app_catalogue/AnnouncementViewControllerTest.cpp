// The announcements page: the server's "notice.html" in a web view below the title bar,
// loaded on every visit; a page that cannot be loaded leaves the view blank.
#include "src/catalogue/alliance/AnnouncementViewController.h"

#include "platform/uikit/UIWebView.h"
#include "tests/app_ui/BackendScreenFixture.h"

namespace {

class AnnouncementViewControllerTest : public BackendScreenFixture {
protected:
    std::shared_ptr<AnnouncementViewController> showPage()
    {
        auto page = AnnouncementViewController::create();
        show(page);
        return page;
    }
    // The first UIWebView among the page's direct subviews is returned. If there is none, the
    // result is nullptr and the tests' ASSERT_NE catches it.
    static UIWebView* webViewOf(AnnouncementViewController& page)
    {
        for (const auto& view : page.view()->subviews())
            if (auto* web = dynamic_cast<UIWebView*>(view.get()))
                return web;
        return nullptr;
    }
    std::size_t noticeRequests() const
    {
        std::size_t count = 0;
        // Only requests for "/notice.html" are counted, so other requests made while the page
        // loads do not affect the visit count.
        for (const auto& request : backend.requests())
            count += request.path == "/notice.html";
        return count;
    }
};

TEST_F(AnnouncementViewControllerTest, ShowsTheServersNoticePageBelowTheTitleBar)
{
    auto page = showPage();
    EXPECT_EQ(page->topTitleLabel()->text(), "Moravi公告");
    UIWebView* web = webViewOf(*page);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->frame(), CGRectMake(0, 64, 375, 603));
    ASSERT_TRUE(web->request().has_value());
    EXPECT_EQ(web->request()->URL()->absoluteString(), backend.baseURL() + "/notice.html");
    // The web view is given no delegate.
    EXPECT_TRUE(web->delegate().expired());
    // The title and the text both come from the notice page served by the test backend, which
    // shows that the page really loaded.
    EXPECT_EQ(web->pageTitle(), "联盟公告");
    EXPECT_NE(web->pageText().find("包头站礼品活动正式开始"), std::string::npos);
    EXPECT_EQ(noticeRequests(), 1u);

    // A second visit asks the server again, which raises the count to 2.
    showPage();
    EXPECT_EQ(noticeRequests(), 2u);  // loaded again on the next visit
}

TEST_F(AnnouncementViewControllerTest, APageThatCannotBeLoadedLeavesTheViewBlank)
{
    // A 404 and a time-out are both failures. Each one is scripted for a single request only.
    const FakeBackend::Reply failures[] = {FakeBackend::Reply::withStatus(404), FakeBackend::Reply::timeout()};
    for (const auto& failure : failures) {
        backend.scriptOnce("/notice.html", failure);
        auto page = AnnouncementViewController::create();
        show(page, false);
        if (failure.delay > 0)
            advance(NSURLRequest(std::nullopt).timeoutInterval());  // the web view gives up
        runUntilIdle();
        UIWebView* web = webViewOf(*page);
        ASSERT_NE(web, nullptr);
        // A failed load shows none of the notice's text, and the page shows no tip.
        EXPECT_EQ(web->pageText().find("联盟公告"), std::string::npos) << failure.status;
        EXPECT_TRUE(tips().empty());
    }
}

}  // namespace
