#pragma once
// MyTicketViewController ("我的券"): the root screen of the second tab, the user's home
// for everything personal. A log-in button in the title bar ("登录/注册", or the user's
// name once logged in); a menu in groups: the usable and the expired or used gift
// tickets with a badge counting each, the messages, and for a logged-in user account
// management and log-out. It keeps its own copies of both ticket lists for the badges,
// fetched by account when logged in and by the device identifier otherwise, and fetches
// them again when a ticket was granted or a list screen changed one ("refreshUsedTicket"),
// after a password log-in ("refreshUsedTicket1") and on a pull; a password change
// ("changeRes") empties them.
#include "src/ui/LoginViewControllerDelegate.h"
#include "src/ui/MenuScreen.h"

#include "platform/foundation/Json.h"
#include "platform/services/TencentOAuth.h"

#include <cstdint>
#include <memory>
#include <string>

class LoginButgton;

class MyTicketViewController : public MenuScreen, public TencentSessionDelegate, public LoginViewControllerDelegate {
    MORAVI_CREATE(MyTicketViewController)

    // Places the menu table, observes the three notifications, makes the log-in button
    // and the pull-to-refresh header, then fetches both lists.
    void viewDidLoad() override;
    // The menu and the log-in button follow the log-in state; the table is reloaded.
    void viewWillAppear(bool animated) override;

    // ---- Properties ----
    // The title bar's log-in button, made on first access.
    std::shared_ptr<LoginButgton> loginButton();
    // The menus for a logged-in and a logged-off user, and the one shown.
    const Menu& loginCellArray();
    const Menu& logoffCellArray();
    const Menu& showCellArray() const { return showCellArray_; }
    void setShowCellArray(Menu menu) { showCellArray_ = std::move(menu); }
    const Json& usableArray() const { return usableArray_; }
    void setUsableArray(Json tickets) { usableArray_ = std::move(tickets); }
    const Json& unUsableArray() const { return unUsableArray_; }
    void setUnUsableArray(Json tickets) { unUsableArray_ = std::move(tickets); }

    // ---- Actions ----
    // The log-in button: opens the log-in screen unless someone is logged in.
    void jumoToLoginVC();
    // Opens what a menu code (section x 10 + row) stands for.
    void jumpAction(long code);
    // Empties a list and fetches it again.
    void getUsableTicket();
    void getUnUsableTicket();
    // Observers of "refreshUsedTicket" and "refreshUsedTicket1": both lists again.
    void refreshTickt();
    void refreshTickt1();
    // The pull: both lists again; the pull ends at once.
    void downRefreshTick();
    // Observer of "changeRes": both lists emptied, the logged-off menu; nothing fetched.
    void clearData();
    // The log-in screen's call-back: opens the screen of that menu code.
    void loginDelegate(long index) override { jumpAction(index); }
    // The log-out confirmation: "确定" logs out.
    void clickedButtonAtIndex(UIAlertView* alertView, long buttonIndex) override;

protected:
    // The title bar "我的券" without its back button.
    MyTicketViewController() : MenuScreen("我的券") {}
    const Menu& shownMenu() override { return showCellArray_; }
    // A tapped row: jumpAction of its code.
    void menuRowChosen(long code, const MenuRow& row) override { jumpAction(code); }
    // The arrow on every row; the count badge on the two ticket rows.
    void decorateRowCell(DefaultCell& cell, const NSIndexPath& indexPath) override;

private:
    void logOut();
    // Drops both lists and every answer still on its way.
    void forgetTickets();

    std::shared_ptr<LoginButgton> loginButton_;
    Menu loginCellArray_;
    Menu logoffCellArray_;
    Menu showCellArray_;
    Json usableArray_ = Json::array();
    Json unUsableArray_ = Json::array();
    // Each fetch and each emptying starts a new generation; an answer of an older one is
    // dropped, so a log-out is not undone by an answer still on its way.
    std::uint64_t usableGeneration_ = 0;
    std::uint64_t unUsableGeneration_ = 0;
};
