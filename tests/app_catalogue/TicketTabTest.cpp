// The ticket tab ("我的券"): its menu for a logged-off and a logged-in user with the two
// count badges, the screens its rows and its log-in button open, the log-out, the
// notifications it answers, the pull, and answers that are no list.
#include "src/catalogue/tickets/LoginButgton.h"
#include "src/catalogue/tickets/MyTicketViewController.h"
#include "src/core/Keys.h"
#include "src/ui/BackButton.h"
#include "src/ui/GetStringWidthAndHeight.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/services/OutsideApps.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/RefreshHeader.h"
#include "tests/app_catalogue/TicketScreenFixture.h"

namespace {

// Stands for a screen of the account subsystem.
class StandInScreen : public UIViewController {
    MORAVI_CREATE(StandInScreen)

protected:
    StandInScreen() = default;
};

class TicketTabTest : public TicketScreenFixture {
protected:
    // Removes only the names this fixture added, then hands over to the fixture, so a later test
    // finds the registry as it was before.
    void TearDown() override
    {
        for (const auto& name : standIns_)
            ControllerRegistry::shared().remove(name);
        TicketScreenFixture::TearDown();
    }

    std::shared_ptr<MyTicketViewController> showTab()
    {
        auto screen = MyTicketViewController::create();
        show(screen);
        return screen;
    }
    // A name already in the registry is left alone and not recorded, so TearDown never removes a
    // class that was registered outside this fixture.
    void registerStandIn(const std::string& name)
    {
        if (ControllerRegistry::shared().contains(name))
            return;
        ControllerRegistry::shared().add<StandInScreen>(name);
        standIns_.push_back(name);
    }
    std::string badge(MyTicketViewController& screen, long row)
    {
        return cellAt(*screen.tableView(), row)->secondLabel()->text();
    }
    // Walks the sections and rows in order, so comparing the result with a whole vector checks the
    // menu's texts, their order and how many rows there are.
    std::vector<std::string> menuTexts(MyTicketViewController& screen)
    {
        std::vector<std::string> texts;
        auto table = screen.tableView();
        for (long section = 0; section < table->numberOfSections(); ++section)
            for (long row = 0; row < table->numberOfRowsInSection(section); ++row)
                texts.push_back(cellAt(*table, row, section)->firstLabel()->text());
        return texts;
    }
    UIViewController* top() { return navigation->topViewController(); }

private:
    std::vector<std::string> standIns_;
};

TEST_F(TicketTabTest, LoggedOffMenuCountsTheDevicesTickets)
{
    auto screen = showTab();
    EXPECT_EQ(screen->topTitleLabel()->text(), "我的券");
    EXPECT_TRUE(screen->backBtn()->isHidden());
    auto login = screen->loginButton();
    EXPECT_EQ(login->superview(), screen->topTitleView().get());
    // The button sits in the title bar's 44-point band, which starts at y 20, and its right edge
    // is at 360.
    EXPECT_EQ(login->frame(), CGRectMake(260, 20, 100, 44));
    EXPECT_EQ(login->currentTitle(), "登录/注册");
    EXPECT_EQ(login->displayedImageName(), "userHead");
    EXPECT_EQ(login->titleLabel()->textAlignment(), NSTextAlignment::Right);
    // In the 100 by 44 button, the 14-point icon ends at the right edge (86 + 14 = 100) and is
    // centred vertically (15 + 14 + 15 = 44). The right-aligned title takes the first 81 points,
    // leaving a 5-point gap before the icon.
    EXPECT_EQ(login->imageRectForContentRect(login->bounds()), CGRectMake(86, 15, 14, 14));
    EXPECT_EQ(login->titleRectForContentRect(login->bounds()), CGRectMake(0, 0, 81, 44));

    auto table = screen->tableView();
    // The table starts at 64, the bottom of the title bar (20 + 44), and is 554 points high.
    EXPECT_EQ(table->frame(), CGRectMake(0, 64, 375, 554));
    EXPECT_EQ(table->backgroundColor(), UIColor::white(238.0 / 255));
    ASSERT_NE(table->refreshHeader(), nullptr);
    EXPECT_EQ(menuTexts(*screen), (std::vector<std::string>{"可用礼品券", "失效礼品券", "我的消息"}));
    // A logged-off user's count requests are keyed by the device: each recorded request carries
    // kDevice as search_EQ_imei.
    for (const auto& request : backend.requestsTo("user/prizes"))
        EXPECT_EQ(request.query.at("search_EQ_imei"), kDevice);

    // With the backend's default replies, the device has one usable ticket and two expired ones.
    EXPECT_EQ(badge(*screen, 0), "1张");
    EXPECT_EQ(badge(*screen, 1), "2张");
    auto usable = cellAt(*table, 0)->secondLabel();
    EXPECT_EQ(usable->backgroundColor(), UIColor::rgb255(218, 35, 21));
    EXPECT_EQ(cellAt(*table, 1)->secondLabel()->backgroundColor(), UIColor::white(192.0 / 255));
    EXPECT_EQ(usable->textColor(), UIColor::whiteColor());
    EXPECT_EQ(usable->layer().cornerRadius, 5);
    // The badge is as wide as its text in a 12-point system font plus 15 points of padding. Its y
    // of 12.5 centres the 15-point label in the 40-point row: (40 - 15) / 2.
    const CGFloat width = GetStringWidthAndHeight::getStringWidth("1张", 15, UIFont::systemFontOfSize(12)).width + 15;
    EXPECT_EQ(usable->frame(), CGRectMake(120, 12.5, width, 15));
    EXPECT_TRUE(cellAt(*table, 0, 1)->secondLabel()->isHidden());  // no badge on the messages row

    auto row = cellAt(*table, 0);
    EXPECT_EQ(row->firstImageView()->displayedImageName(), "myTicketCell_0");
    EXPECT_EQ(row->secondImageView()->displayedImageName(), "rightCell");
    EXPECT_EQ(row->firstLabel()->font().pointSize, 13);
    EXPECT_EQ(row->firstLabel()->frame().origin.x, 44);
    // A half-point line at y 39.5 runs along the bottom of the 40-point row.
    EXPECT_EQ(row->firstLineView()->frame(), CGRectMake(0, 39.5, 375, 0.5));
    EXPECT_EQ(row->firstLineView()->backgroundColor(), UIColor::white(228.0 / 255));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).size.height, 40);
    // Section 1's header is a 12-point grey gap that separates the messages row from the two count
    // rows.
    EXPECT_EQ(table->rectForHeaderInSection(1).size.height, 12);
    EXPECT_EQ(table->headerViewForSection(0)->backgroundColor(), UIColor::white(238.0 / 255));
}

TEST_F(TicketTabTest, LoggedInMenuAddsTheAccountGroupAndShowsTheUserName)
{
    // Once logged in, a third section holds the account rows. The counts come from the account
    // rather than the device, so no request names the device.
    logIn("demo", "123456");
    auto screen = showTab();
    EXPECT_EQ(
        menuTexts(*screen), (std::vector<std::string>{"可用礼品券", "失效礼品券", "我的消息", "账号管理", "安全退出"}));
    EXPECT_EQ(screen->loginButton()->currentTitle(), "demo");
    EXPECT_EQ(badge(*screen, 0), "2张");  // the account's tickets 101 and 102
    for (const auto& request : backend.requestsTo("user/prizes"))
        EXPECT_EQ(request.query.count("search_EQ_imei"), 0u);

    // For a logged-in user, the name button pushes nothing.
    tap(*screen->loginButton());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(TicketTabTest, LogInButtonOpensTheLogInScreen)
{
    auto screen = showTab();
    tap(*screen->loginButton());
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(top()->className(), "LoginViewController");
    EXPECT_TRUE(top()->hidesBottomBarWhenPushed());
}

TEST_F(TicketTabTest, MenuRowsOpenTheirScreens)
{
    logIn("demo", "123456");
    auto screen = showTab();
    // Each case names a row and the class its tap must push. The log-out row is left out because
    // it opens an alert instead.
    struct Case {
        long section, row;
        std::string opens;
    };
    const Case cases[] = {{0, 0, "UsableTicketViewController"}, {0, 1, "UnUsableTicketViewController"},
        {1, 0, "MyTestViewController"}, {2, 0, "ManageAccountViewController"}};
    for (const Case& c : cases) {
        tap(*cellAt(*screen->tableView(), c.row, c.section));
        // Streaming the section and row labels any failure with its case.
        ASSERT_EQ(navigation->viewControllers().size(), 2u) << c.section << c.row;
        EXPECT_EQ(top()->className(), c.opens);
        EXPECT_TRUE(top()->hidesBottomBarWhenPushed());
        // Popping without animation and then draining the run loop brings the stack back to one
        // screen before the next tap.
        navigation->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(TicketTabTest, ACountRowWithoutTicketsOpensNothing)
{
    // An empty content array gives counts of zero, and rows with no tickets open nothing.
    backend.script("user/prizes", FakeBackend::Reply::json({{"content", Json::array()}}));
    auto screen = showTab();
    EXPECT_EQ(badge(*screen, 0), "0张");
    EXPECT_EQ(badge(*screen, 1), "0张");
    for (long row : {0L, 1L})
        tap(*cellAt(*screen->tableView(), row));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(TicketTabTest, LogOutAsksFirstThenForgetsTheAccountWithoutFetching)
{
    logIn("demo", "123456");
    WyConfig::currentConfig().setWeiboToken("weibo-token-1");
    auto screen = showTab();
    // Clearing the recorded outside-app calls and requests here leaves only what the log-out
    // itself does.
    OutsideApps::reset();
    backend.clearRequests();

    tap(*cellAt(*screen->tableView(), 1, 2));
    auto alert = UIAlertView::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "确定退出？");
    // Cancel leaves the account logged in and the menu at three sections.
    answerAlert("", "取消");
    EXPECT_EQ(WyConfig::currentConfig().isLogin(), true);
    EXPECT_EQ(screen->tableView()->numberOfSections(), 3);

    tap(*cellAt(*screen->tableView(), 1, 2));
    answerAlert("", "确定");
    // Confirming clears the log-in flag and the token but keeps the user name. It drops the
    // account section and zeroes both badges without sending any request.
    EXPECT_EQ(WyConfig::currentConfig().isLogin(), false);
    EXPECT_EQ(WyConfig::currentConfig().token(), "");
    EXPECT_EQ(WyConfig::currentConfig().userName(), "demo");
    EXPECT_EQ(screen->tableView()->numberOfSections(), 2);
    EXPECT_EQ(screen->loginButton()->currentTitle(), "登录/注册");
    EXPECT_EQ(badge(*screen, 0), "0张");
    EXPECT_EQ(badge(*screen, 1), "0张");
    EXPECT_TRUE(backend.requests().empty());

    // Returns the first recorded call with that name to the given service, or a null Json when
    // there is none.
    auto called = [](const std::string& service, const std::string& call) {
        for (const Json& record : OutsideApps::calls(service))
            if (record["call"] == call)
                return record;
        return Json();
    };
    EXPECT_FALSE(called("qq", "logout").is_null());
    const Json weibo = called("weibo", "logOutWithToken");
    // The Weibo log-out is handed the stored token, with tag "0".
    EXPECT_EQ(weibo["token"], "weibo-token-1");
    EXPECT_EQ(weibo["tag"], "0");
}

TEST_F(TicketTabTest, NotificationsFetchBothListsOrEmptyThem)
{
    auto screen = showTab();
    // Requests are cleared before each post, so the count is per notification: each refresh
    // fetches both lists, one request apiece.
    for (const char* name : {NotificationName::refreshUsedTicket, NotificationName::refreshUsedTicket1}) {
        backend.clearRequests();
        NSNotificationCenter::defaultCenter().postNotificationName(name);
        runUntilIdle();
        EXPECT_EQ(requestCount("user/prizes"), 2u) << name;
        EXPECT_EQ(badge(*screen, 0), "1张") << name;
    }

    backend.clearRequests();
    // changeRes empties the lists in place without fetching, and also brings back the logged-off
    // menu of two sections.
    NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::changeRes);
    runUntilIdle();
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(badge(*screen, 0), "0张");
    EXPECT_EQ(badge(*screen, 1), "0张");
    EXPECT_EQ(screen->tableView()->numberOfSections(), 2);
}

TEST_F(TicketTabTest, AnAnswerStillOnItsWayDoesNotUndoAnEmptying)
{
    auto screen = showTab();
    // Both posts go out before the run loop runs, so the refresh's two answers arrive after
    // changeRes has emptied the lists. The total of 4 is the two requests at load plus these two,
    // and the lists stay empty.
    NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::refreshUsedTicket);
    NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::changeRes);
    runUntilIdle();
    EXPECT_EQ(requestCount("user/prizes"), 4u);  // two at load, two again
    EXPECT_TRUE(screen->usableArray().empty());
    EXPECT_TRUE(screen->unUsableArray().empty());
    EXPECT_EQ(badge(*screen, 0), "0张");
}

TEST_F(TicketTabTest, APullEndsAtOnceAndTheBadgesFillAsTheAnswersArrive)
{
    auto screen = showTab();
    backend.clearRequests();
    // Every count request now times out, so the badges can only show what the screen holds before
    // any answer arrives.
    backend.script("user/prizes", FakeBackend::Reply::timeout());
    // A 220-point downward drag in 20 steps starts the pull.
    platform::dragFrom(*window, CGPointMake(187, 200), CGPointMake(187, 420), 20);
    advance(0.1);
    // Ended without waiting; the lists are empty while their answers are on their way.
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
    EXPECT_EQ(badge(*screen, 0), "0张");
    EXPECT_EQ(badge(*screen, 1), "0张");
    // Waits for both lists' requests, then moves the clock past the time-out so that both fail.
    // The count staying at 2 shows there is no retry.
    ASSERT_TRUE(backend.waitForRequestsTo("user/prizes", 2));
    advance(ZrServiceDataCentre::timeoutInterval);
    runUntilIdle();
    EXPECT_EQ(requestCount("user/prizes"), 2u);
    EXPECT_EQ(badge(*screen, 0), "0张");  // a failed fetch leaves the list empty

    // With the default replies restored, a second pull fills the badges with the same counts the
    // first test saw.
    backend.unscript("user/prizes");
    platform::dragFrom(*window, CGPointMake(187, 200), CGPointMake(187, 420), 20);
    runUntilIdle();
    EXPECT_EQ(badge(*screen, 0), "1张");
    EXPECT_EQ(badge(*screen, 1), "2张");
}

TEST_F(TicketTabTest, AnswersThatAreNoListCountNothingAndShowNoTip)
{
    // Each pair holds a label for failure messages and the reply to script.
    const BadAnswers replies = badAnswersThenTimeOut({
        {"a text for the content", FakeBackend::Reply::json({{"content", "none"}})},
        {"a message", FakeBackend::Reply::json({{"message", "服务器忙"}})},
    });
    for (const auto& [what, reply] : replies) {
        backend.script("user/prizes", reply);
        // A fresh screen is made for each reply, so no count from an earlier reply carries over.
        auto screen = MyTicketViewController::create();
        show(screen, false);
        settle(reply);
        EXPECT_EQ(badge(*screen, 0), "0张") << what;
        EXPECT_EQ(badge(*screen, 1), "0张") << what;
        EXPECT_TRUE(tips().empty()) << what;
        // Tapping the usable row, whose count is zero, opens nothing.
        tap(*cellAt(*screen->tableView(), 0));
        EXPECT_EQ(navigation->viewControllers().size(), 1u) << what;
    }
}

}  // namespace
