#pragma once
// UnUsableTicketViewController ("失效礼品券"): the gift tickets that can no longer be
// collected (expired or used), each with a stamp of its status, a delete button and,
// while it is not yet consumed, a red "消费" button. Deleting asks for confirmation;
// consuming asks for the vendor's password like collecting does. After either the list
// is fetched again. The screen fetches its own list.
#include "src/catalogue/tickets/TicketListViewController.h"

#include <memory>
#include <string>

class UIControl;

class UnUsableTicketViewController : public TicketListViewController {
    MORAVI_CREATE(UnUsableTicketViewController)

    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override;

    // The delete button of a row: asks "确定删除？".
    void deletaTicket(UIControl* sender);
    // The consume button of a row: asks for the vendor's password.
    void payAction(UIControl* sender);
    // The answer of either alert, told apart by class (the consume alert is a BannerAlertView).
    void clickedButtonAtIndex(UIAlertView* alertView, long buttonIndex) override;
    // Deletes the ticket of `row` on the server; nothing when its id is no integer.
    void deleteAction(long row);
    // Marks the ticket of `row` consumed with the vendor's password.
    void payTicket(long row, const std::string& password);
    // Fetches the list again.
    void getUnUsableTicket() { fetchList(); }

protected:
    UnUsableTicketViewController() = default;
    // The title bar "失效礼品券" with its back button.
    void initialize() override;
    TicketRequests::ListRequest listRequest() const override { return TicketRequests::unusableTickets(); }
};
