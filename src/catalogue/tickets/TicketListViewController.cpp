/*
 * Base of the two ticket lists: the subclass supplies listRequest, and fetchList sends it when the
 * view loads and again after an answered action. Only a counted answer replaces dataArray_ and
 * reloads the table. Rows read dataArray_ by index through ticketAt, so a button or alert tag
 * holding a row finds its ticket there.
 */
#include "src/catalogue/tickets/TicketListViewController.h"

#include "src/catalogue/tickets/TicketCell.h"
#include "src/catalogue/tickets/TicketPasswordAlert.h"
#include "src/core/Keys.h"
#include "src/core/Records.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "src/ui/ScreenMetrics.h"

void TicketListViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    tableView()->setFrame(contentFrame());
    tableView()->setBackgroundColor(TicketCell::backgroundColor());
    fetchList();
}

long TicketListViewController::numberOfRowsInSection(UITableView*, long)
{
    // dataArray_ is JSON null until the first counted answer, so the table shows no rows rather
    // than taking a size from a non-array.
    return dataArray_.is_array() ? long(dataArray_.size()) : 0;
}

CGFloat TicketListViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return TicketCell::rowHeight();
}

const Json& TicketListViewController::ticketAt(long row) const
{
    // A function-level static, so the returned reference outlives the call.
    static const Json none;
    return row < 0 ? none : Records::element(dataArray_, std::size_t(row));
}

void TicketListViewController::fetchList()
{
    request<TicketListViewController>(
        listRequest(), nullptr, [](TicketListViewController& self, bool success, const ServiceAnswer& answer) {
            // A failed request keeps the previous list on screen.
            if (!success)
                return;
            self.dataArray_ = TicketRequests::ticketsOf(answer);
            self.tableView()->reloadData();
        });
}

std::optional<std::string> TicketListViewController::confirmedPassword(const UIAlertView& alert)
{
    std::optional<std::string> password = TicketPasswordAlert::typedPassword(alert);
    if (!password)
        showHUDText(TicketPasswordAlert::kEmptyPasswordTip, 2);
    return password;
}

void TicketListViewController::sendPasswordAction(
    long row, RequestCode code, const std::string& passwordKey, const std::string& password)
{
    // "id" goes as received; a ticket without one sends nothing.
    const Json& id = Records::field(ticketAt(row), "id");
    if (id.is_null())
        return;
    request<TicketListViewController>(code, {}, Json{{"id", id}, {passwordKey, password}},
        [](TicketListViewController& self, bool success, const ServiceAnswer& answer) {
            if (!success)
                return;
            const std::optional<std::string> refusal = TicketRequests::refusalOf(answer);
            // No refusal means the server took the action. A refusal shows its text and fetches
            // this list again, but it does not tell the ticket tab.
            if (!refusal) {
                self.ticketsChanged();
                return;
            }
            self.showHUDText(*refusal, 1);
            self.fetchList();
        });
}

void TicketListViewController::ticketsChanged()
{
    // Both calls only start work: this list and the tab's copies arrive later with their own
    // answers.
    fetchList();
    NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::refreshUsedTicket);
}
