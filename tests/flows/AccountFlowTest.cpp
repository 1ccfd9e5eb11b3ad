// The account as a person lives it on a device that already holds gift tickets: registers
// from the ticket tab (the device's tickets follow the new account), logs out and in again,
// changes the password (and is logged out), logs in with the new password only, then logs
// in through Weibo, and with Weibo missing cancels its page and sees Weibo's refusal.
#include "src/account/ChangePasswordViewController.h"
#include "src/account/LoginViewController.h"
#include "src/catalogue/tickets/LoginButgton.h"
#include "src/catalogue/tickets/MyTicketViewController.h"
#include "src/core/WyConfig.h"
#include "src/ui/DefaultCell.h"
#include "src/ui/LoginTextField.h"

#include "platform/uikit/Keyboard.h"
#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "tests/flows/StartupFixture.h"

namespace {

class AccountFlowTest : public StartupFixture {
protected:
    // The second launch of the sample device "demo-imei-0001" (usable ticket 201, expired
    // 202 and fetched "203"), on the ticket tab.
    void openTicketTab()
    {
        launchAgain("demo-imei-0001");
        navigation = selectTabOf<MyTicketViewController>();
        ASSERT_NE(navigation, nullptr);
        tab = dynamic_cast<MyTicketViewController*>(navigation->topViewController());
        ASSERT_NE(tab, nullptr);
    }

    template <class Screen>
    Screen* top()
    {
        return dynamic_cast<Screen*>(navigation->topViewController());
    }

    void tapView(UIView& view)
    {
        window().layoutIfNeeded();
        const CGRect frame = window().convertRectFromView(view.bounds(), &view);
        tap(CGPointMake(frame.midX(), frame.midY()));
    }

    void typeInto(UIView& box, long tag, const std::string& text)
    {
        auto* field = dynamic_cast<UITextField*>(box.viewWithTag(tag));
        ASSERT_NE(field, nullptr);
        tapView(*field);
        ASSERT_TRUE(platform::Keyboard::shared().typeText(text));
    }

    std::string badge(long row)
    {
        window().layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<DefaultCell>(tab->tableView()->cellForRowAtIndexPath({0, row}));
        return cell ? cell->secondLabel()->text() : "";
    }

    void tapMenuRow(long section, long row)
    {
        window().layoutIfNeeded();
        auto cell = tab->tableView()->cellForRowAtIndexPath({section, row});
        ASSERT_NE(cell, nullptr);
        tapView(*cell);
    }

    static std::vector<std::string> tips()
    {
        std::vector<std::string> texts;
        for (ProgressHUD* hud : ProgressHUD::shownHUDs())
            if (!hud->labelText().empty() && hud->labelText() != "加载中")
                texts.push_back(hud->labelText());
        return texts;
    }

    LoginViewController& openLogIn()
    {
        tapView(*tab->loginButton());
        auto* screen = top<LoginViewController>();
        EXPECT_NE(screen, nullptr);
        EXPECT_TRUE(delegate->customTBC()->tabBar().isHidden());
        return *screen;
    }

    void logIn(const std::string& user, const std::string& password)
    {
        LoginViewController& screen = openLogIn();
        typeInto(*screen.loginView(), LoginViewController::kUserNameTag, user);
        typeInto(*screen.loginView(), LoginViewController::kPasswordTag, password);
        tapView(*screen.loginButton());
    }

    // After a tip of three seconds the log-in screen has gone.
    void waitForTheLogInScreenToLeave()
    {
        advance(3);
        loop().runUntilIdle();
        ASSERT_EQ(top<MyTicketViewController>(), tab);
    }

    void logOut()
    {
        tapMenuRow(2, 1);  // "安全退出"
        ASSERT_TRUE(UIAlertView::topAlert()->pressButtonWithTitle("确定"));
        loop().runUntilIdle();
        ASSERT_FALSE(WyConfig::currentConfig().isLogin().value_or(false));
    }

    void pullTheMenu()
    {
        platform::dragFrom(window(), CGPointMake(187, 200), CGPointMake(187, 420), 20);
        loop().runUntilIdle();
    }

    UINavigationController* navigation = nullptr;
    MyTicketViewController* tab = nullptr;
};

TEST_F(AccountFlowTest, RegisterLogOutLogInChangeThePasswordAndLogInThroughWeibo)
{
    openTicketTab();
    EXPECT_EQ(badge(0), "1张");
    EXPECT_EQ(badge(1), "2张");

    // Registration: the device's tickets follow the new account.
    LoginViewController& registration = openLogIn();
    tapView(*registration.midView()->subviews()[1]);  // "注册"
    typeInto(*registration.registView(), LoginViewController::kUserNameTag, "grassland");
    typeInto(*registration.registView(), LoginViewController::kPasswordTag, "pw2015");
    typeInto(*registration.registView(), LoginViewController::kTelephoneTag, "13912345678");
    tapView(*registration.registButton());
    EXPECT_EQ(tips(), std::vector<std::string>{"注册成功"});
    waitForTheLogInScreenToLeave();
    EXPECT_FALSE(delegate->customTBC()->tabBar().isHidden());
    EXPECT_EQ(tab->loginButton()->currentTitle(), "grassland");
    backend.clearRequests();
    pullTheMenu();
    for (const auto& request : backend.requestsTo("user/prizes"))
        EXPECT_EQ(request.query.count("search_EQ_imei"), 0u);  // by account
    EXPECT_EQ(badge(0), "1张");
    EXPECT_EQ(badge(1), "2张");

    // Out, and in again: the tab fetches the account's lists at once.
    logOut();
    EXPECT_EQ(badge(0), "0张");
    EXPECT_EQ(tab->loginButton()->currentTitle(), "登录/注册");
    logIn("grassland", "pw2015");
    EXPECT_EQ(tips(), std::vector<std::string>{"登录成功"});
    waitForTheLogInScreenToLeave();
    EXPECT_EQ(badge(0), "1张");
    EXPECT_EQ(badge(1), "2张");

    // A new password: logged out, back on the tab a second later.
    if (ControllerRegistry::shared().contains("ManageAccountViewController")) {
        tapMenuRow(2, 0);  // "账号管理", then its password row
        auto* account = dynamic_cast<BaseViewController*>(navigation->topViewController());
        ASSERT_NE(account, nullptr);
        window().layoutIfNeeded();
        tapView(*account->tableView()->cellForRowAtIndexPath({0, 0}));
    } else {
        auto screen = ChangePasswordViewController::create();  // as the account screen opens it
        screen->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(screen, true);
        loop().runUntilIdle();
    }
    auto* change = top<ChangePasswordViewController>();
    ASSERT_NE(change, nullptr);
    tapView(*change->passwordField());
    ASSERT_TRUE(platform::Keyboard::shared().typeText("grass2016"));
    tapView(*change->confirmField());
    ASSERT_TRUE(platform::Keyboard::shared().typeText("grass2016"));
    tapView(*change->confirmButton());
    EXPECT_EQ(tips(), std::vector<std::string>{"密码修改成功"});
    EXPECT_FALSE(WyConfig::currentConfig().isLogin().value_or(false));
    EXPECT_EQ(WyConfig::currentConfig().token(), "");
    advance(1);
    loop().runUntilIdle();
    ASSERT_EQ(top<MyTicketViewController>(), tab);
    EXPECT_EQ(tab->loginButton()->currentTitle(), "登录/注册");
    EXPECT_EQ(badge(0), "0张");

    // The old password is refused, the new one taken.
    logIn("grassland", "pw2015");
    EXPECT_EQ(tips(), std::vector<std::string>{"登录失败"});
    EXPECT_FALSE(WyConfig::currentConfig().isLogin().value_or(false));
    advance(3 + ProgressHUD::fadeDuration);
    navigation->popViewControllerAnimated(false);
    logIn("grassland", "grass2016");
    EXPECT_EQ(tips(), std::vector<std::string>{"登录成功"});
    waitForTheLogInScreenToLeave();
    logOut();

    // Weibo: its account becomes the user.
    LoginViewController& social = openLogIn();
    tapView(dynamic_cast<UIView&>(*social.bottomView()->viewWithTag(LoginViewController::kWeiboTag)));
    ASSERT_TRUE(OutsideApps::answer(OutsideApp::Weibo, HandOverAnswer::Ok));
    loop().runUntilIdle();
    EXPECT_EQ(backend.lastRequestTo("user/thirdLogin")->parameters->at("thirdType"), "sina");
    EXPECT_EQ(tips(), std::vector<std::string>{"登录成功"});
    waitForTheLogInScreenToLeave();
    EXPECT_EQ(tab->loginButton()->currentTitle(), "草原上的风");
    logOut();

    // Without the Weibo app its web page asks instead; cancelled, Weibo's refusal shows and
    // nobody is logged in.
    OutsideApps::setInstalled(OutsideApp::Weibo, false);
    LoginViewController& missing = openLogIn();
    const std::size_t socialLogIns = backend.requestsTo("user/thirdLogin").size();
    tapView(dynamic_cast<UIView&>(*missing.bottomView()->viewWithTag(LoginViewController::kWeiboTag)));
    ASSERT_FALSE(OutsideApps::pending().empty());
    EXPECT_EQ(OutsideApps::pending().back().request["via"], "web");
    ASSERT_TRUE(OutsideApps::answer(OutsideApp::Weibo, HandOverAnswer::Cancel));
    loop().runUntilIdle();
    ASSERT_NE(UIAlertView::topAlert(), nullptr);
    EXPECT_EQ(UIAlertView::topAlert()->message(), "新浪微博授权失败");
    EXPECT_EQ(backend.requestsTo("user/thirdLogin").size(), socialLogIns);
    EXPECT_EQ(top<LoginViewController>(), &missing);
    EXPECT_FALSE(WyConfig::currentConfig().isLogin().value_or(false));
}

}  // namespace
