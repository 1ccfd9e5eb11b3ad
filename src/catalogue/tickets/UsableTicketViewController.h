#pragma once
// UsableTicketViewController ("可用礼品券"): the gift tickets that can still be collected,
// one ticket picture a row with a collect button. Collecting happens at the vendor's
// counter: the vendor types the ticket's password into a masked field, the ticket's id
// and that password go to the server, and the list is fetched again. The screen fetches
// its own list (by account when logged in, else by the device identifier).
#include "src/catalogue/tickets/TicketListViewController.h"

#include <memory>
#include <string>

class UIControl;

class UsableTicketViewController : public TicketListViewController {
    MORAVI_CREATE(UsableTicketViewController)

    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override;

    // The collect button of a row (its tag is the row): asks for the vendor's password.
    void receive(UIControl* sender);
    // "确定" with a password collects the alert's ticket; an empty field shows "请输入密码".
    void clickedButtonAtIndex(UIAlertView* alertView, long buttonIndex) override;
    // Sends the collect request for the ticket of `row`; nothing for a row not in the list.
    void fetchTicket(long row, const std::string& password);
    // Fetches the list again.
    void getUsableTicket() { fetchList(); }

protected:
    UsableTicketViewController() = default;
    // The title bar "可用礼品券" with its back button.
    void initialize() override;
    TicketRequests::ListRequest listRequest() const override { return TicketRequests::usableTickets(); }
};
