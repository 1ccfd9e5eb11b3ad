// The alliance tab as a person uses it on the second launch: every row of its menu opens
// its page without the tab bar, and the way back (the back button, or the guide's last
// page) returns to the menu with the tab bar; customer service calls its number.
#include "src/catalogue/alliance/AnnouncementViewController.h"
#include "src/catalogue/alliance/DelegateViewController.h"
#include "src/catalogue/alliance/SpreadViewController.h"
#include "src/catalogue/alliance/UnionViewController.h"
#include "src/ui/BackButton.h"
#include "src/ui/DefaultCell.h"
#include "src/ui/UseGuideViewController.h"

#include "platform/services/Telephone.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWebView.h"
#include "tests/flows/StartupFixture.h"

namespace {

class AllianceFlowTest : public StartupFixture {
protected:
    // The second launch, on the alliance tab.
    UINavigationController& openAllianceTab()
    {
        launchAgain();
        return *selectTabOf<UnionViewController>();
    }

    void tapView(UIView& view)
    {
        window().layoutIfNeeded();
        const CGRect frame = window().convertRectFromView(view.bounds(), &view);
        tap(CGPointMake(frame.midX(), frame.midY()));
    }

    void tapRow(UnionViewController& tab, long section, long row)
    {
        window().layoutIfNeeded();
        tapView(*tab.tableView()->cellForRowAtIndexPath({section, row}));
        advance(1);  // the push's animation
    }

    bool tabBarHidden() { return delegate->customTBC()->tabBar().isHidden(); }
};

TEST_F(AllianceFlowTest, EveryRowOpensItsPageWithoutTheTabBarAndTheWayBackReturnsToTheMenu)
{
    UINavigationController& navigation = openAllianceTab();
    auto* tab = dynamic_cast<UnionViewController*>(navigation.topViewController());
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tabBarHidden());

    struct Row {
        long section, row;
        const char* opens;
        const char* title;  // of the page's title bar; none for the guide
    };
    const Row rows[] = {
        {0, 0, "SpreadViewController", "我要传播"},
        {0, 1, "DelegateViewController", "我要代理"},
        {0, 2, "InviteFriendViewController", "邀请好友"},
        {1, 0, "AnnouncementViewController", "Moravi公告"},
        {1, 1, "UseGuideViewController", nullptr},
        {1, 2, "ContactCustomerViewController", "联系客服"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.opens);
        tapRow(*tab, r.section, r.row);
        ASSERT_EQ(navigation.viewControllers().size(), 2u);
        auto* page = navigation.topViewController();
        EXPECT_EQ(page->className(), r.opens);
        EXPECT_TRUE(tabBarHidden());

        if (r.title) {
            auto* titled = dynamic_cast<BaseViewController*>(page);
            ASSERT_NE(titled, nullptr);
            EXPECT_EQ(titled->topTitleLabel()->text(), r.title);
            tapView(*titled->backBtn());
        } else {
            // Through the four pages; a tap on the last one, beside its start area, ends it.
            for (int page = 0; page < 4; ++page)
                tap(CGPointMake(187, 200));
        }
        advance(1);  // the pop's animation
        EXPECT_EQ(navigation.topViewController(), tab);
        EXPECT_FALSE(tabBarHidden());
    }
}

TEST_F(AllianceFlowTest, TheTextPagesShowTheAlliancesTextsAndTheAnnouncementsItsPage)
{
    UINavigationController& navigation = openAllianceTab();
    auto* tab = dynamic_cast<UnionViewController*>(navigation.topViewController());
    ASSERT_NE(tab, nullptr);

    struct TextPage {
        long row;
        const char* starts;
    };
    for (const TextPage& p : {TextPage{0, "Ostrel 联盟把本地商家的好物送给你"}, TextPage{1, "成为 Ostrel 代理"}}) {
        tapRow(*tab, 0, p.row);
        auto* page = dynamic_cast<SpreadViewController*>(navigation.topViewController());
        ASSERT_NE(page, nullptr);
        const auto& text = page->contentTextView()->attributedText();
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->string().rfind(p.starts, 0), 0u);
        tapView(*page->backBtn());
        advance(1);
    }

    tapRow(*tab, 1, 0);
    auto* announcements = navigation.topViewController();
    ASSERT_NE(dynamic_cast<AnnouncementViewController*>(announcements), nullptr);
    const UIWebView* web = nullptr;
    for (const auto& view : announcements->view()->subviews())
        if (auto* found = dynamic_cast<UIWebView*>(view.get()))
            web = found;
    ASSERT_NE(web, nullptr);
    EXPECT_NE(web->pageText().find("包头站礼品活动正式开始"), std::string::npos);
}

// A swipe from the left edge across the menu, or a sideways drag over a row, used to open
// the row under the finger (联系客服).
TEST_F(AllianceFlowTest, ASidewaysDragOpensNoRowAndTheSwipeBackStillLeavesAPage)
{
    UINavigationController& navigation = openAllianceTab();
    auto* tab = dynamic_cast<UnionViewController*>(navigation.topViewController());
    ASSERT_NE(tab, nullptr);
    window().layoutIfNeeded();
    const CGRect contact =
        window().convertRectFromView(tab->tableView()->rectForRowAtIndexPath({1, 2}), tab->tableView().get());
    const auto swipe = [&](CGPoint from, CGPoint to) {
        platform::dragFrom(window(), from, to);
        loop().runUntilIdle();
        advance(1);  // a push's or pop's animation
    };
    for (auto [from, to] : {std::pair{CGPointMake(2, contact.midY()), CGPointMake(300, contact.midY())},
             std::pair{CGPointMake(300, contact.midY()), CGPointMake(60, contact.midY())}}) {
        swipe(from, to);
        EXPECT_EQ(navigation.viewControllers().size(), 1u) << from.x << " to " << to.x;
    }

    // A tap still opens the row, and the swipe from the left edge leads back.
    tapRow(*tab, 1, 2);
    ASSERT_EQ(navigation.topViewController()->className(), "ContactCustomerViewController");
    swipe(CGPointMake(2, 300), CGPointMake(300, 300));
    EXPECT_EQ(navigation.topViewController(), tab);
    EXPECT_TRUE(Telephone::calls().empty());
}

TEST_F(AllianceFlowTest, CustomerServiceCallsItsNumberFromTheTelephoneIconOnly)
{
    UINavigationController& navigation = openAllianceTab();
    auto* tab = dynamic_cast<UnionViewController*>(navigation.topViewController());
    ASSERT_NE(tab, nullptr);
    tapRow(*tab, 1, 2);
    auto* page = dynamic_cast<BaseViewController*>(navigation.topViewController());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->className(), "ContactCustomerViewController");

    // The icons, top to bottom: telephone, QQ, WeChat.
    std::vector<UIButton*> icons;
    for (const auto& view : page->view()->subviews())
        if (auto* button = dynamic_cast<UIButton*>(view.get()))
            icons.push_back(button);
    ASSERT_EQ(icons.size(), 3u);

    tapView(*icons[1]);
    tapView(*icons[2]);
    EXPECT_TRUE(Telephone::calls().empty());
    tapView(*icons[0]);
    EXPECT_EQ(Telephone::calls(), std::vector<std::string>{"13904717000"});
}

}  // namespace
