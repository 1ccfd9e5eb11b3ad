// The account screens as the demo user uses them: from the ticket tab to the account,
// a telephone number and an e-mail address bound and seen there, then the messages of
// 呼和浩特 grouped by their time.
#include "src/account/ManageAccountViewController.h"
#include "src/account/MyTestViewController.h"
#include "src/account/TieMailboxViewController.h"
#include "src/account/TiePhoneViewController.h"
#include "src/catalogue/tickets/MyTicketViewController.h"
#include "src/core/ServerTime.h"
#include "src/core/WyConfig.h"
#include "src/ui/BackButton.h"
#include "src/ui/DefaultCell.h"
#include "src/ui/LoginTextField.h"

#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "tests/flows/StartupFixture.h"

#include <set>

namespace {

class AccountScreensFlowTest : public StartupFixture {
protected:
    // On a second launch (the first shows the guide), logged in as the demo user as the
    // log-in screen leaves it, on the ticket tab.
    UINavigationController& openTicketTabLoggedIn()
    {
        launchAgain();
        ZrServiceDataCentre::sharedInstance()->kvFetchRequestByDict("login",
            {{"username", "demo"}, {"password", "123456"}, {"imei", "flow-device"}}, true, nullptr, 4,
            [](bool success, const ServiceAnswer& answer, int, const std::string&) {
                ASSERT_TRUE(success);
                WyConfig& config = WyConfig::currentConfig();
                config.setToken(answer.headerField("X-AUTH-TOKEN"));
                config.setIsLogin(true);
                config.setUserName(std::string("demo"));
            });
        loop().runUntilIdle();
        return *selectTabOf<MyTicketViewController>();
    }

    std::shared_ptr<DefaultCell> cell(UITableView& table, long section, long row)
    {
        window().layoutIfNeeded();
        return std::dynamic_pointer_cast<DefaultCell>(table.cellForRowAtIndexPath({section, row}));
    }

    void tapView(UIView& view)
    {
        window().layoutIfNeeded();
        const CGRect frame = window().convertRectFromView(view.bounds(), &view);
        tap(CGPointMake(frame.midX(), frame.midY()));
    }

    // On the form now on top: types `text` into its field, confirms, and waits the second
    // after which the form leaves.
    void typeAndConfirm(UINavigationController& navigation, const std::string& text)
    {
        auto* form = dynamic_cast<TieValueViewController*>(navigation.topViewController());
        ASSERT_NE(form, nullptr);
        tapView(*form->field());
        ASSERT_TRUE(platform::Keyboard::shared().typeText(text));
        tapView(*form->confirmButton());
        advance(1.0);
        loop().runUntilIdle();
    }
};

TEST_F(AccountScreensFlowTest, BindATelephoneAndAnAddressThenReadTheMessagesOfTheCity)
{
    UINavigationController& navigation = openTicketTabLoggedIn();
    auto* tab = dynamic_cast<MyTicketViewController*>(navigation.topViewController());
    ASSERT_NE(tab, nullptr);

    // 账号管理: the demo user has a telephone number and no e-mail address.
    ASSERT_EQ(cell(*tab->tableView(), 2, 0)->firstLabel()->text(), "账号管理");
    tapView(*cell(*tab->tableView(), 2, 0));
    auto* account = dynamic_cast<ManageAccountViewController*>(navigation.topViewController());
    ASSERT_NE(account, nullptr);
    UITableView& rows = *account->tableView();
    EXPECT_EQ(cell(rows, 0, 1)->thirdLabel()->text(), "13800000001");
    EXPECT_EQ(cell(rows, 0, 1)->secondLabel()->text(), "修改");
    EXPECT_EQ(cell(rows, 0, 2)->secondLabel()->text(), "绑定");
    EXPECT_NE(account->lastLoginTime(), "上次登录时间：--");

    // A new number: the form tells the account screen, which fetches the record again.
    tapView(*cell(rows, 0, 1));
    ASSERT_NE(dynamic_cast<TiePhoneViewController*>(navigation.topViewController()), nullptr);
    EXPECT_EQ(navigation.topViewController()->className(), "TiePhoneViewController");
    typeAndConfirm(navigation, "13912345678");
    ASSERT_EQ(navigation.topViewController(), account);
    EXPECT_EQ(cell(rows, 0, 1)->thirdLabel()->text(), "13912345678");

    // An address for the first time.
    tapView(*cell(rows, 0, 2));
    auto* mailForm = dynamic_cast<TieMailboxViewController*>(navigation.topViewController());
    ASSERT_NE(mailForm, nullptr);
    EXPECT_EQ(mailForm->topTitleLabel()->text(), "绑定邮箱");
    typeAndConfirm(navigation, "demo@example.com");
    ASSERT_EQ(navigation.topViewController(), account);
    EXPECT_EQ(cell(rows, 0, 2)->thirdLabel()->text(), "demo@example.com");
    EXPECT_EQ(cell(rows, 0, 2)->secondLabel()->text(), "修改");
    EXPECT_EQ(backend.requestsTo("user/me").size(), 3u);

    // 我的消息 for the default city, grouped by the time the server gives each message.
    tapView(*account->backBtn());
    advance(1);
    ASSERT_EQ(navigation.topViewController(), tab);
    tapView(*cell(*tab->tableView(), 1, 0));
    auto* messages = dynamic_cast<MyTestViewController*>(navigation.topViewController());
    ASSERT_NE(messages, nullptr);
    auto request = backend.lastRequestTo("user/userMessage");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->query.at("search_LIKE_filter"), "呼和浩特");

    // What the demo back-end answers that request, read without the screen.
    demo::ApiRequest same{"user/userMessage", {request->query.begin(), request->query.end()}, std::nullopt, ""};
    const Json content = backend.demo().handle(same).body.value_or(Json())["content"];
    ASSERT_TRUE(content.is_array());
    ASSERT_GE(content.size(), 2u);
    std::vector<std::int64_t> times;
    for (const Json& record : content)
        if (times.empty() || times.back() != record["createTime"].get<std::int64_t>())
            times.push_back(record["createTime"].get<std::int64_t>());
    ASSERT_EQ(std::set<std::int64_t>(times.begin(), times.end()).size(), times.size()) << "newest first";

    UITableView& list = *messages->groupTableView();
    ASSERT_EQ(list.numberOfSections(), long(times.size()));
    std::size_t record = 0;
    for (long section = 0; section < list.numberOfSections(); ++section) {
        list.scrollToRowAtIndexPath({section, 0}, UITableViewScrollPosition::Middle, false);
        list.layoutIfNeeded();
        auto header = list.headerViewForSection(section);
        ASSERT_NE(header, nullptr);
        auto* time = dynamic_cast<UILabel*>(header->subviews().at(1).get());
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->text(), ServerTime::text(times[std::size_t(section)], "yyyy年MM月dd日 hh:mm:ss"));
        for (long row = 0; row < list.numberOfRowsInSection(section); ++row, ++record) {
            ASSERT_LT(record, content.size());
            list.scrollToRowAtIndexPath({section, row}, UITableViewScrollPosition::Middle, false);
            list.layoutIfNeeded();
            auto shown = cell(list, section, row);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->firstTextView()->text(), content[record]["message"]);
        }
    }
    EXPECT_EQ(record, content.size());
}

// A sideways drag over the account's rows used to open the row it began on (绑定手机).
TEST_F(AccountScreensFlowTest, ASidewaysDragOverTheAccountsRowsOpensNothingAndTheSwipeBackLeaves)
{
    UINavigationController& navigation = openTicketTabLoggedIn();
    auto* tab = dynamic_cast<MyTicketViewController*>(navigation.topViewController());
    ASSERT_NE(tab, nullptr);
    tapView(*cell(*tab->tableView(), 2, 0));
    advance(1);  // the push's animation
    auto* account = dynamic_cast<ManageAccountViewController*>(navigation.topViewController());
    ASSERT_NE(account, nullptr);

    UITableView& rows = *account->tableView();
    const CGRect phone = window().convertRectFromView(rows.rectForRowAtIndexPath({0, 1}), &rows);
    for (auto [fromX, toX] : {std::pair{300.0, 60.0}, std::pair{60.0, 300.0}}) {
        platform::dragFrom(window(), CGPointMake(fromX, phone.midY()), CGPointMake(toX, phone.midY()));
        loop().runUntilIdle();
        advance(1);
        EXPECT_EQ(navigation.topViewController(), account) << fromX << " to " << toX;
    }

    // The swipe from the left edge goes back to the ticket tab.
    platform::dragFrom(window(), CGPointMake(2, phone.midY()), CGPointMake(300, phone.midY()));
    loop().runUntilIdle();
    advance(1);
    EXPECT_EQ(navigation.topViewController(), tab);
}

}  // namespace
