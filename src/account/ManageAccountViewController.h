#pragma once
// ManageAccountViewController ("账号管理"): the logged-in user's account. Three rows, the
// password, the telephone number and the e-mail address, each with its title, the value
// bound now and what a tap does ("修改", or "绑定" while nothing was ever bound); a
// footer with the time of the last log-in. A tap opens the password, telephone or e-mail
// form; when one of them saved a change ("getUserName") the record is fetched again.
#include "src/account/AccountSummary.h"
#include "src/ui/BaseViewController.h"

#include "platform/foundation/Json.h"

#include <string>

class ManageAccountViewController : public BaseViewController {
    MORAVI_CREATE(ManageAccountViewController)

    // Places the table, fetches the record and listens for "getUserName".
    void viewDidLoad() override;

    // Sends "user/me" (code 16) with the loading overlay.
    void getUserInfo();

    // ---- Properties ----
    // One {title: action} entry per row: password, telephone, e-mail.
    const Json& cellDataArray() const { return cellDataArray_; }
    // One value text per row; the password row's is always empty.
    const Json& infoArray() const { return infoArray_; }
    // The footer's text.
    const std::string& lastLoginTime() const { return lastLoginTime_; }

    // ---- Table ----
    long numberOfSectionsInTableView(UITableView*) override { return 1; }
    long numberOfRowsInSection(UITableView* tableView, long section) override;
    CGFloat heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return 62; }
    CGFloat heightForFooterInSection(UITableView*, long) override { return 41; }
    std::shared_ptr<UIView> viewForFooterInSection(UITableView* tableView, long section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

protected:
    ManageAccountViewController() = default;
    // The title bar "账号管理".
    void initialize() override;

private:
    // Applies an answer of "user/me" that is the record itself; anything else changes nothing.
    void showRecord(const Json& record);

    Json cellDataArray_ = Json::array({Json{{"修改密码", "修改"}}, Json{{"手机", "绑定"}}, Json{{"邮箱", "绑定"}}});
    Json infoArray_ = Json::array({"", "", ""});
    std::string lastLoginTime_ = AccountSummary::kNoLastLogin;
};
