/*
 * Lists the gift tickets that can still be collected and lets the user collect one with the
 * vendor's password. viewDidLoad places the table under the 64-point title bar and calls
 * getUsableTicket, whose answer replaces dataArray_ and reloads the table. Each cell's collect
 * button carries its row in its tag. receive passes that row to TicketPasswordAlert::show,
 * clickedButtonAtIndex reads it back from the alert's tag, and fetchTicket sends the password,
 * then fetches the list again. Every call-back holds only a weak reference, so an answer arriving
 * after the screen is gone does nothing.
 */
#include "src/catalogue/UsableTicketViewController.h"

#include "src/catalogue/TicketCell.h"
#include "src/catalogue/TicketPasswordAlert.h"
#include "src/catalogue/TicketRequests.h"
#include "src/core/Records.h"
#include "src/core/RequestCatalogue.h"
#include "src/ui/ScreenFactors.h"

#include "platform/graphics/UIImage.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/LayoutConstraints.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScreen.h"

namespace {

// Runs at static initialization and adds a factory under the class name; the bool exists only so
// that the lambda runs.
const bool registered = [] {
    ControllerRegistry::shared().add("UsableTicketViewController", [] { return UsableTicketViewController::create(); });
    return true;
}();

}  // namespace

std::shared_ptr<UsableTicketViewController> UsableTicketViewController::create()
{
    // The constructor is protected, so the object is made with new; initialize runs before anyone
    // else holds the screen.
    std::shared_ptr<UsableTicketViewController> screen(new UsableTicketViewController());
    screen->initialize();
    return screen;
}

void UsableTicketViewController::initialize() { setTopViewWithTitle("可用礼品券"); }

std::weak_ptr<UsableTicketViewController> UsableTicketViewController::weakSelf()
{
    // shared_from_this needs the object to be owned by a shared_ptr already, so weakSelf must not
    // be called from the constructor.
    return std::static_pointer_cast<UsableTicketViewController>(shared_from_this());
}

void UsableTicketViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    // The title bar takes the top 64 points: on a screen 667 points high, the table is 603 high.
    tableView()->setFrame(CGRectMake(0, 64, screen.width, screen.height - 64));
    getUsableTicket();
}

long UsableTicketViewController::numberOfRowsInSection(UITableView*, long)
{
    // JSON null before the first answer, or any non-array answer, gives no rows.
    return dataArray_.is_array() ? long(dataArray_.size()) : 0;
}

CGFloat UsableTicketViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return TicketCell::rowHeight();
}

std::shared_ptr<UITableViewCell> UsableTicketViewController::cellForRowAtIndexPath(UITableView* table,
                                                                                   const NSIndexPath& indexPath)
{
    auto cell = TicketCell::dequeue(*table);
    TicketCell::configure(*cell, Records::element(dataArray_, std::size_t(indexPath.row)), "usableTicket");

    const CGFloat sw = platform::screenWidthFactor();
    const CGFloat sh = platform::screenHeightFactor();
    auto picture = cell->firstImageView();
    auto collect = cell->firstButton();
    collect->setBackgroundImage(UIImage::imageNamed("receiveButton"), UIControlStateNormal);
    // Cells are reused, so the row in the tag is rewritten each time a cell is configured.
    collect->setTag(indexPath.row);
    // Removes the targets left by the cell's earlier row; without this, a reused button would call
    // receive more than once.
    collect->removeTargetsForControlEvents(UIControlEventTouchUpInside);
    collect->addTarget(weak_from_this(), [weak = weakSelf()](UIControl* sender) {
        if (auto self = weak.lock())
            self->receive(sender);
    }, UIControlEventTouchUpInside);
    // Remade rather than made because a reused cell already carries these constraints. At factors
    // of 1, the button is 66 by 25 points, 13 points inside the picture's right edge and 36 points
    // below its top.
    mas_remakeConstraints(collect, [&](ConstraintMaker& make) {
        make.right().equalTo(picture->mas_right()).offset(-13 * sh);
        make.top().equalTo(picture->mas_top()).offset(36 * sh);
        make.size().equalTo(CGSizeMake(66 * sw, 25 * sh));
    });
    return cell;
}

void UsableTicketViewController::receive(UIControl* sender)
{
    // A null sender does nothing.
    if (!sender)
        return;
    TicketPasswordAlert::show("领取电子券", std::static_pointer_cast<UIAlertViewDelegate>(weakSelf().lock()),
                              sender->tag());
}

void UsableTicketViewController::clickedButtonAtIndex(UIAlertView* alertView, long buttonIndex)
{
    // Only the confirm button goes on; cancelling or dismissing sends nothing.
    if (!alertView || buttonIndex != TicketPasswordAlert::kConfirmIndex)
        return;
    std::optional<std::string> password = TicketPasswordAlert::typedPassword(*alertView);
    // No usable password means a hint is shown and no request is sent.
    if (!password) {
        showHUDText(TicketPasswordAlert::kEmptyPasswordTip, 2);
        return;
    }
    fetchTicket(alertView->tag(), *password);
}

void UsableTicketViewController::fetchTicket(long row, const std::string& password)
{
    // A negative row sends nothing.
    if (row < 0)
        return;
    TicketRequests::sendPasswordAction(this, kRequestPrizeFetch, "fetchPassword",
                                       Records::element(dataArray_, std::size_t(row)), password,
                                       [weak = weakSelf()](std::optional<std::string> refusal) {
                                           auto self = weak.lock();
                                           if (!self)
                                               return;
                                           // A refusal is shown, and the list is fetched again
                                           // either way, so the table follows the server's state.
                                           if (refusal)
                                               self->showHUDText(*refusal, 1);
                                           self->getUsableTicket();
                                       });
}

void UsableTicketViewController::getUsableTicket()
{
    TicketRequests::fetchList(this, TicketRequests::usableTickets(), [weak = weakSelf()](Json tickets) {
        if (auto self = weak.lock()) {
            // The whole list is replaced, not merged.
            self->dataArray_ = std::move(tickets);
            self->tableView()->reloadData();
        }
    });
}
