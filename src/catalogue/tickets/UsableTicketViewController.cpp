/*
 * Builds the rows of the collectable-ticket list and turns a row's collect button into a collect
 * request. The button's tag carries the row into the password alert, and the alert's tag carries
 * it back to clickedButtonAtIndex. fetchTicket then hands the row and the password to the base
 * class's sending.
 */
#include "src/catalogue/tickets/UsableTicketViewController.h"

#include "src/catalogue/tickets/TicketCell.h"
#include "src/catalogue/tickets/TicketPasswordAlert.h"
#include "src/core/RequestCatalogue.h"
#include "src/ui/ScreenFactors.h"

#include "platform/graphics/UIImage.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/LayoutConstraints.h"
#include "platform/uikit/UIButton.h"

namespace {

MORAVI_REGISTER_CONTROLLER(UsableTicketViewController);

}  // namespace

void UsableTicketViewController::initialize()
{
    TicketListViewController::initialize();
    setTopViewWithTitle("可用礼品券");
}

std::shared_ptr<UITableViewCell> UsableTicketViewController::cellForRowAtIndexPath(
    UITableView* table, const NSIndexPath& indexPath)
{
    // Cells are reused, so every property set below is set again on each call.
    auto cell = TicketCell::dequeue(*table);
    TicketCell::configure(*cell, ticketAt(indexPath.row), "usableTicket");

    const CGFloat sw = platform::screenWidthFactor();
    const CGFloat sh = platform::screenHeightFactor();
    auto picture = cell->firstImageView();
    auto collect = cell->firstButton();
    collect->setBackgroundImage(UIImage::imageNamed("receiveButton"), UIControlStateNormal);
    collect->setTag(indexPath.row);
    // Removing the old target first keeps a reused cell from calling receive once for each earlier
    // configuration.
    collect->removeTargetsForControlEvents(UIControlEventTouchUpInside);
    collect->addTarget(
        weakSelfAs<UsableTicketViewController>(), &UsableTicketViewController::receive, UIControlEventTouchUpInside);
    // Remade, not added, so a reused cell holds one set of constraints; with both factors 1 the
    // button is 66 x 25 points, 13 in from the picture's right and 36 below its top.
    mas_remakeConstraints(collect, [&](ConstraintMaker& make) {
        make.right().equalTo(picture->mas_right()).offset(-13 * sh);
        make.top().equalTo(picture->mas_top()).offset(36 * sh);
        make.size().equalTo(CGSizeMake(66 * sw, 25 * sh));
    });
    return cell;
}

void UsableTicketViewController::receive(UIControl* sender)
{
    if (sender)
        TicketPasswordAlert::show("领取电子券", weakSelfAs<UIAlertViewDelegate>(), sender->tag());
}

void UsableTicketViewController::clickedButtonAtIndex(UIAlertView* alertView, long buttonIndex)
{
    if (!alertView || buttonIndex != TicketPasswordAlert::kConfirmIndex)
        return;
    if (std::optional<std::string> password = confirmedPassword(*alertView))
        fetchTicket(alertView->tag(), *password);
}

void UsableTicketViewController::fetchTicket(long row, const std::string& password)
{
    sendPasswordAction(row, kRequestPrizeFetch, "fetchPassword", password);
}
