#pragma once
// What the two ticket lists (usable; expired and used) share: one section of ticket rows
// below the title bar, the list fetched when the view loads and after every counted
// action, and the vendor-password actions whose refusal shows as a tip. A change the
// server confirms is told to the ticket tab ("refreshUsedTicket"), whose counts would
// otherwise be stale when the person goes back to it.
#include "src/catalogue/tickets/TicketRequests.h"
#include "src/ui/BaseViewController.h"

#include "platform/foundation/Json.h"

#include <memory>
#include <optional>
#include <string>

class TicketListViewController : public BaseViewController {
public:
    // The table (0, 64, screen width, screen height - 64) in the rows' grey, then the first
    // fetch.
    void viewDidLoad() override;

    long numberOfSectionsInTableView(UITableView* tableView) override { return 1; }
    long numberOfRowsInSection(UITableView* tableView, long section) override;
    CGFloat heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // The tickets in the order the server sent them; JSON null before the first answer.
    const Json& dataArray() const { return dataArray_; }
    void setDataArray(Json tickets) { dataArray_ = std::move(tickets); }

protected:
    TicketListViewController() = default;
    // The list request of this screen for the current log-in state.
    virtual TicketRequests::ListRequest listRequest() const = 0;
    // Fetches the list; a counted answer replaces it and reloads the table.
    void fetchList();
    // The ticket of `row`; JSON null for a row outside the list.
    const Json& ticketAt(long row) const;
    // The password typed into a confirmed alert; the tip "请输入密码" and none when empty.
    std::optional<std::string> confirmedPassword(const UIAlertView& alert);
    // The server confirmed a change to the user's tickets: this list again, and the ticket
    // tab's lists with it.
    void ticketsChanged();
    // Sends a vendor-password action for the ticket of `row` (nothing for a row outside
    // the list or a ticket without id); a counted answer shows the server's refusal for
    // a second and fetches the list again, an answer without refusal is a change.
    void sendPasswordAction(long row, RequestCode code, const std::string& passwordKey, const std::string& password);

private:
    Json dataArray_;
};
