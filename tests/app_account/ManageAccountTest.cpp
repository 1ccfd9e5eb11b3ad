// The account screen: the rows and the footer for the records the server may send, the
// answers that are no record, the screens its rows open, fetching again on "getUserName",
// and its layout.
#include "src/account/ManageAccountViewController.h"
#include "src/account/TieMailboxViewController.h"
#include "src/account/TiePhoneViewController.h"
#include "src/core/Keys.h"
#include "src/ui/DefaultCell.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/ClassRegistry.h"
#include "tests/app_account/AccountScreenFixture.h"

namespace {

// Stands for the password screen when this build has none.
class StandInPasswordScreen : public UIViewController {
    MORAVI_CREATE(StandInPasswordScreen)

protected:
    StandInPasswordScreen() = default;
};

// What the screen shows: the action and value of the telephone and e-mail rows, and the
// footer.
struct Shown {
    // The action and value texts of the telephone and e-mail rows, in the order shown() reads
    // them, then the footer text.
    std::string phoneAction, phone, mailAction, mail, footer;
    // A defaulted comparison of all five strings, which is what EXPECT_EQ uses.
    bool operator==(const Shown&) const = default;
};

// The fields are joined with "|", so a failure message shows which of the five differs.
std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    return out << shown.phoneAction << "|" << shown.phone << "|" << shown.mailAction << "|" << shown.mail << "|"
               << shown.footer;
}

class ManageAccountTest : public AccountScreenFixture {
protected:
    // The registration is removed only when this test added it, so a password screen the build
    // already registers stays in place.
    void TearDown() override
    {
        if (standIn_)
            ControllerRegistry::shared().remove("ChangePasswordViewController");
        AccountScreenFixture::TearDown();
    }

    // With settle false the first fetch is left unanswered, so the caller can settle it according
    // to the reply it scripted.
    std::shared_ptr<ManageAccountViewController> showAccount(bool settle = true)
    {
        return push(ManageAccountViewController::create(), settle);
    }

    std::shared_ptr<DefaultCell> row(ManageAccountViewController& screen, long index)
    {
        // Pending layout is applied first, so the table has made its visible cells before one is
        // asked for; a cell that is no DefaultCell gives null.
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<DefaultCell>(screen.tableView()->cellForRowAtIndexPath({0, index}));
    }

    std::string footer(ManageAccountViewController& screen)
    {
        window->layoutIfNeeded();
        // The footer's first child is read as its label; a missing footer or a child that is no
        // label both give "(no footer)", a readable mismatch.
        auto view = screen.tableView()->footerViewForSection(0);
        auto* label = view ? dynamic_cast<UILabel*>(view->subviews().at(0).get()) : nullptr;
        return label ? label->text() : "(no footer)";
    }

    Shown shown(ManageAccountViewController& screen)
    {
        // Row 1 is the telephone and row 2 the e-mail; row 0, the password row, is checked
        // separately.
        return {row(screen, 1)->secondLabel()->text(), row(screen, 1)->thirdLabel()->text(),
            row(screen, 2)->secondLabel()->text(), row(screen, 2)->thirdLabel()->text(), footer(screen)};
    }

    void usePasswordStandIn()
    {
        // An existing registration wins, and standIn_ stays false, so TearDown leaves that
        // registration alone.
        if (ControllerRegistry::shared().contains("ChangePasswordViewController"))
            return;
        ControllerRegistry::shared().add<StandInPasswordScreen>("ChangePasswordViewController");
        standIn_ = true;
    }

private:
    bool standIn_ = false;
};

TEST_F(ManageAccountTest, ManageAccountShowsWhatTheRecordHolds)
{
    struct Case {
        const char* record;
        Shown shown;
    };
    // A null value shows "绑定" while any other value, missing keys included, shows "修改". The
    // footer's hour is on the 12-hour clock without a mark: 17:46 shows as 05:46, and the epoch at
    // UTC+8 shows as 08:00.
    const Case cases[] = {
        {R"({"telephone": null, "email": "a@b.cn", "lastLoginTime": 1450000000000})",
            {"绑定", "", "修改", "a@b.cn", "上次登录时间：2015年12月13日 05:46"}},
        // Present but empty is bound; the time may come as a numeric text.
        {R"({"telephone": "", "email": null, "lastLoginTime": "1449000000000"})",
            {"修改", "", "绑定", "", "上次登录时间：2015年12月02日 04:00"}},
        // A number shows as its digits, another non-text as nothing; a missing time is the epoch.
        {R"({"telephone": 13800000001, "email": true})",
            {"修改", "13800000001", "修改", "", "上次登录时间：1970年01月01日 08:00"}},
        // Keys missing: an empty value that is bound.
        {R"({"lastLoginTime": 1449983100000})", {"修改", "", "修改", "", "上次登录时间：2015年12月13日 01:05"}},
        {R"({"telephone": ["1"], "email": {"a": 1}, "lastLoginTime": 1.4500000000005e12})",
            {"修改", "", "修改", "", "上次登录时间：2015年12月13日 05:46"}},
        // A time that is no number leaves the placeholder.
        {R"({"telephone": null, "email": null, "lastLoginTime": null})", {"绑定", "", "绑定", "", "上次登录时间：--"}},
        {R"({"telephone": null, "email": null, "lastLoginTime": "yesterday"})",
            {"绑定", "", "绑定", "", "上次登录时间：--"}},
        {R"({"telephone": null, "email": null, "lastLoginTime": "12abc"})",
            {"绑定", "", "绑定", "", "上次登录时间：--"}},
    };
    for (const Case& c : cases) {
        // scriptOnce answers a single request, so each case scripts the fetch its own new screen
        // makes.
        backend.scriptOnce("user/me", FakeBackend::Reply::json(Json::parse(c.record)));
        auto screen = showAccount();
        EXPECT_EQ(shown(*screen), c.shown) << c.record;
        // The password row always shows "修改" with no value, whatever the record holds.
        EXPECT_EQ(row(*screen, 0)->secondLabel()->text(), "修改") << c.record;
        EXPECT_EQ(row(*screen, 0)->thirdLabel()->text(), "") << c.record;
        // Going back to the root and letting queued work finish lets each case start from a new
        // account screen.
        navigation->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
}

// An answer held past the time-out holds up the requests after it, so it comes last.
TEST_F(ManageAccountTest, ManageAccountAnswersThatAreNoRecordChangeNothing)
{
    const BadAnswers replies = badAnswersThenTimeOut({{"status 401", FakeBackend::Reply::withStatus(401)},
        {"an array", FakeBackend::Reply::json(Json::array({1, 2}))}});
    // What the first record shows; a bad answer afterwards must leave it exactly as it was.
    const Shown recorded{"修改", "13800000001", "绑定", "", "上次登录时间：2015年12月13日 05:46"};
    const Shown placeholder{"绑定", "", "绑定", "", "上次登录时间：--"};
    for (const auto& [what, reply] : replies) {
        // After a record...
        backend.scriptOnce("user/me",
            FakeBackend::Reply::json(
                {{"telephone", "13800000001"}, {"email", nullptr}, {"lastLoginTime", kAfternoon}}));
        auto screen = showAccount();
        backend.scriptOnce("user/me", reply);
        // A second fetch, whose reply is the bad answer scripted just above.
        screen->getUserInfo();
        // Waits as long as this reply needs, so a held reply runs past the time-out.
        settle(reply);
        EXPECT_EQ(shown(*screen), recorded) << what;
        EXPECT_TRUE(tips().empty()) << what;
        navigation->popToRootViewControllerAnimated(false);
        runUntilIdle();

        // ...and before the first one.
        backend.scriptOnce("user/me", reply);
        // Without settling, the bad answer is the screen's first answer, and the placeholder
        // values must remain.
        screen = showAccount(false);
        settle(reply);
        EXPECT_EQ(shown(*screen), placeholder) << what;
        navigation->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(ManageAccountTest, ManageAccountRowOnceBoundStaysChangeable)
{
    backend.scriptOnce("user/me",
        FakeBackend::Reply::json({{"telephone", "13800000001"}, {"email", "a@b.cn"}, {"lastLoginTime", kAfternoon}}));
    auto screen = showAccount();
    backend.scriptOnce(
        "user/me", FakeBackend::Reply::json({{"telephone", nullptr}, {"email", nullptr}, {"lastLoginTime", nullptr}}));
    screen->getUserInfo();
    runUntilIdle();
    // Actions once "修改" stay so even though both values are now null, and the null time keeps the
    // earlier footer instead of the "--" placeholder.
    EXPECT_EQ(shown(*screen), (Shown{"修改", "", "修改", "", "上次登录时间：2015年12月13日 05:46"}));
}

TEST_F(ManageAccountTest, ManageAccountFetchesAgainOnEachSavedChangeWhileItLives)
{
    // After logging in as "demo", the demo back-end's user/me record carries the telephone that is
    // checked below.
    logIn("demo", "123456");
    auto screen = showAccount();
    ASSERT_EQ(backend.requestsTo("user/me").size(), 1u);
    EXPECT_EQ(shown(*screen).phone, "13800000001");

    // Another screen saved a change at the back-end and says so.
    backend.demo().handle(
        {"user/update", {}, Json{{"email", "demo@example.com"}}, WyConfig::currentConfig().token().value_or("")});
    NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::getUserName);
    runUntilIdle();
    EXPECT_EQ(backend.requestsTo("user/me").size(), 2u);
    EXPECT_EQ(shown(*screen).mail, "demo@example.com");
    EXPECT_EQ(shown(*screen).mailAction, "修改");

    // The weak pointer shows whether the screen really goes away once the test's pointer and the
    // stack release it.
    std::weak_ptr<ManageAccountViewController> gone = screen;
    screen.reset();
    navigation->popToRootViewControllerAnimated(false);
    runUntilIdle();
    ASSERT_TRUE(gone.expired());
    NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::getUserName);
    runUntilIdle();
    // No third fetch: once the screen has gone, the notification no longer makes it ask.
    EXPECT_EQ(backend.requestsTo("user/me").size(), 2u);
}

TEST_F(ManageAccountTest, ManageAccountRowsOpenTheirScreensWithTheValueBoundNow)
{
    usePasswordStandIn();
    // script keeps answering every user/me request, not just one.
    backend.script("user/me",
        FakeBackend::Reply::json({{"telephone", "13800000001"}, {"email", nullptr}, {"lastLoginTime", kAfternoon}}));
    auto screen = showAccount();

    tap(*row(*screen, 0));
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_EQ(top()->className(), ControllerRegistry::shared().make("ChangePasswordViewController")->className());
    EXPECT_TRUE(top()->hidesBottomBarWhenPushed());
    // Popping back to the account screen instead of the root keeps it on top for the next row's
    // tap.
    navigation->popToViewController(screen.get(), false);

    tap(*row(*screen, 1));
    auto* phone = dynamic_cast<TiePhoneViewController*>(top());
    ASSERT_NE(phone, nullptr);
    // The bound number is passed on, and the title reads "更改手机" because a telephone is bound; the
    // unbound e-mail below gets an empty address and "绑定邮箱".
    EXPECT_EQ(phone->phoneNum(), "13800000001");
    EXPECT_EQ(phone->topTitleLabel()->text(), "更改手机");
    EXPECT_TRUE(phone->hidesBottomBarWhenPushed());
    navigation->popToViewController(screen.get(), false);

    tap(*row(*screen, 2));
    auto* mail = dynamic_cast<TieMailboxViewController*>(top());
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->mailAdress(), "");
    EXPECT_EQ(mail->topTitleLabel()->text(), "绑定邮箱");
    EXPECT_TRUE(mail->hidesBottomBarWhenPushed());
}

TEST_F(ManageAccountTest, ManageAccountLayout)
{
    backend.scriptOnce("user/me",
        FakeBackend::Reply::json({{"telephone", "13800000001"}, {"email", nullptr}, {"lastLoginTime", kAfternoon}}));
    auto screen = showAccount();
    EXPECT_EQ(screen->topTitleLabel()->text(), "账号管理");
    auto table = screen->tableView();
    // The table starts below the 64-point title bar and fills the rest: 667 − 64 = 603.
    EXPECT_EQ(table->frame(), CGRectMake(0, 64, 375, 603));
    EXPECT_EQ(table->backgroundColor(), UIColor::white(238.0 / 255));
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).size.height, 62);

    const UIColor text = UIColor::white(171.0 / 255);
    auto cell = row(*screen, 1);
    EXPECT_EQ(cell->backgroundColor(), UIColor::white(238.0 / 255));
    EXPECT_EQ(cell->firstLabel()->text(), "手机");
    EXPECT_EQ(cell->firstLabel()->frame(), CGRectMake(23, 0, 200, 62));
    EXPECT_EQ(cell->firstLabel()->font(), UIFont::systemFontOfSize(15));
    EXPECT_EQ(cell->firstLabel()->textColor(), text);
    // 375 − 46.5 − 6.5 − 100 = 222.
    EXPECT_EQ(cell->secondLabel()->frame(), CGRectMake(375 - 46.5 - 6.5 - 100, 0, 100, 62));
    EXPECT_EQ(cell->secondLabel()->font(), UIFont::systemFontOfSize(12));
    EXPECT_EQ(cell->secondLabel()->textAlignment(), NSTextAlignment::Right);
    EXPECT_EQ(cell->thirdLabel()->frame(), CGRectMake(145, 0, 135, 62));
    EXPECT_EQ(cell->thirdLabel()->font(), UIFont::systemFontOfSize(11));
    EXPECT_EQ(cell->thirdLabel()->textAlignment(), NSTextAlignment::Right);
    // The arrow sits at x 338.5 and is vertically centred in the 62-point row: 25 + 12 / 2 = 31.
    EXPECT_EQ(cell->firstImageView()->frame(), CGRectMake(375 - 30 - 6.5, 25, 6.5, 12));
    EXPECT_EQ(cell->firstImageView()->image(), UIImage::imageNamed("rightCell"));
    // The 0.5-point line fills the row's bottom edge and is inset 23 points on each side: 23 + 329
    // = 352.
    EXPECT_EQ(cell->firstLineView()->frame(), CGRectMake(23, 61.5, 329, 0.5));
    EXPECT_EQ(cell->firstLineView()->backgroundColor(), UIColor::white(200.0 / 255));
    EXPECT_EQ(row(*screen, 0)->firstLabel()->text(), "修改密码");
    EXPECT_EQ(row(*screen, 2)->firstLabel()->text(), "邮箱");

    EXPECT_EQ(table->rectForFooterInSection(0).size.height, 41);
    auto footerView = table->footerViewForSection(0);
    ASSERT_NE(footerView, nullptr);
    EXPECT_EQ(footerView->backgroundColor(), UIColor::white(238.0 / 255));
    ASSERT_EQ(footerView->subviews().size(), 2u);
    auto* label = dynamic_cast<UILabel*>(footerView->subviews()[0].get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->frame(), CGRectMake(0, 0, 375, 41));
    EXPECT_EQ(label->font(), UIFont::systemFontOfSize(13));
    EXPECT_EQ(label->textAlignment(), NSTextAlignment::Center);
    // The footer's rule sits on the footer's bottom edge, with the same insets as the row lines.
    EXPECT_EQ(footerView->subviews()[1]->frame(), CGRectMake(23, 40.5, 329, 0.5));
}

}  // namespace
