// The user agreement: the server's "license.html" under the title bar, asked for each time
// the screen comes into view, its title in the bar once loaded; no page, no title.
#include "src/account/UserAgreementViewController.h"
#include "src/ui/BackButton.h"
#include "tests/app_account/AccountScreenFixture.h"

namespace {

class UserAgreementTest : public AccountScreenFixture {
protected:
    std::size_t pageLoads() const
    {
        std::size_t count = 0;
        for (const auto& request : backend.requests())
            count += request.path == "/license.html";
        return count;
    }
};

TEST_F(UserAgreementTest, LoadsThePageEachTimeItComesIntoViewAndTakesItsTitle)
{
    auto screen = open<UserAgreementViewController>();
    auto web = screen->webView();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->frame(), CGRectMake(0, 64, 375, 603));
    EXPECT_EQ(web->superview(), screen->view().get());
    ASSERT_TRUE(web->request().has_value());
    ASSERT_TRUE(web->request()->URL().has_value());
    EXPECT_EQ(web->request()->URL()->absoluteString(), backend.baseURL() + "/license.html");
    EXPECT_EQ(pageLoads(), 1u);
    EXPECT_EQ(screen->topTitleLabel()->text(), "用户协议");

    // Back from a screen over it: the page again.
    navigation->pushViewController(UIViewController::create(), false);
    navigation->popViewControllerAnimated(false);
    runUntilIdle();
    EXPECT_EQ(pageLoads(), 2u);
    EXPECT_EQ(screen->topTitleLabel()->text(), "用户协议");
}

TEST_F(UserAgreementTest, APageWithoutTitleOrNoPageLeavesTheTitleEmpty)
{
    FakeBackend::Reply untitled = FakeBackend::Reply::text("<html><body><p>条款</p></body></html>");
    untitled.contentType = "text/html; charset=utf-8";
    backend.script("/license.html", untitled);
    auto screen = open<UserAgreementViewController>();
    EXPECT_EQ(pageLoads(), 1u);
    EXPECT_EQ(screen->topTitleLabel()->text(), "");

    // A server that is not there: an empty page, and the way back still works.
    ServerSetting::setServerAddress("127.0.0.1:1");
    screen = open<UserAgreementViewController>();
    EXPECT_EQ(screen->topTitleLabel()->text(), "");
    EXPECT_TRUE(screen->webView()->pageText().empty());
    tap(*screen->backBtn());
    EXPECT_EQ(top(), root.get());
}

}  // namespace
