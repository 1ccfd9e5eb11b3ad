/*
 * The list of expired and used tickets. Each row is the shared ticket cell plus a status stamp, a
 * delete button and, for a ticket awaiting consumption, a consume button. Each button's tag is its
 * row; the tag is copied onto the alert the button opens and read back through ticketAt when that
 * alert is confirmed. The two alerts are told apart by class: the consume password alert is a
 * BannerAlertView, the delete confirmation a plain UIAlertView. A delete that succeeds, or a
 * consume the server does not refuse, fetches this list and the ticket tab's again.
 */
#include "src/catalogue/tickets/UnUsableTicketViewController.h"

#include "src/catalogue/tickets/TicketCell.h"
#include "src/catalogue/tickets/TicketPasswordAlert.h"
#include "src/core/Records.h"
#include "src/core/RequestCatalogue.h"
#include "src/ui/ScreenFactors.h"

#include "platform/foundation/Format.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/LayoutConstraints.h"
#include "platform/uikit/UIButton.h"

namespace {

MORAVI_REGISTER_CONTROLLER(UnUsableTicketViewController);

// A ticket still to be consumed ("buyStatus" 0). A ticket that does not say is not
// offered the consume action.
bool awaitsConsuming(const Json& ticket)
{
    return Records::integer(ticket, "buyStatus", -1) == 0;
}

}  // namespace

void UnUsableTicketViewController::initialize()
{
    TicketListViewController::initialize();
    setTopViewWithTitle("失效礼品券");
}

std::shared_ptr<UITableViewCell> UnUsableTicketViewController::cellForRowAtIndexPath(
    UITableView* table, const NSIndexPath& indexPath)
{
    const Json& ticket = ticketAt(indexPath.row);
    auto cell = TicketCell::dequeue(*table);
    // configure runs first, so the picture's constraints exist before the stamp and the buttons
    // are placed against it.
    TicketCell::configure(*cell, ticket, "unUsableTicket");

    const CGFloat sw = platform::screenWidthFactor();
    const CGFloat sh = platform::screenHeightFactor();
    auto picture = cell->firstImageView();

    auto stamp = cell->secondImageView();
    // The stamp's picture is "statu" followed by the ticket's "status" number; for example, status
    // 2 gives "statu2".
    stamp->setImage(UIImage::imageNamed(stringWithFormat("statu%d", Records::integer(ticket, "status"))));
    mas_remakeConstraints(stamp, [&](ConstraintMaker& make) {
        make.right().equalTo(picture->mas_right()).offset(-60 * sw);
        make.top().equalTo(picture->mas_top()).offset(36 * sh);
        make.size().equalTo(CGSizeMake(66 * sw, 25 * sh));
    });

    auto remove = cell->firstButton();
    remove->setBackgroundImage(UIImage::imageNamed("deleteTicket"), UIControlStateNormal);
    remove->setTag(indexPath.row);
    // Cells are reused, so old targets are removed first; otherwise one tap would call
    // deletaTicket once for each earlier configuration. The tag is set again for the same reason,
    // so it names this row.
    remove->removeTargetsForControlEvents(UIControlEventTouchUpInside);
    remove->addTarget(weakSelfAs<UnUsableTicketViewController>(), &UnUsableTicketViewController::deletaTicket,
        UIControlEventTouchUpInside);
    mas_remakeConstraints(remove, [&](ConstraintMaker& make) {
        make.right().equalTo(picture->mas_right()).offset(-10 * sw);
        make.top().equalTo(picture->mas_top()).offset(36 * sh);
        make.size().equalTo(CGSizeMake(37 * sw, 25 * sh));
    });

    auto consume = cell->secondButton();
    // The else branch matters for reused cells, which may have shown the stamp and the button for
    // an earlier ticket awaiting consumption.
    if (awaitsConsuming(ticket)) {
        stamp->setHidden(false);
        consume->setHidden(false);
        consume->setTitle(std::string("消费"), UIControlStateNormal);
        consume->setTitleColor(UIColor::redColor(), UIControlStateNormal);
        consume->titleLabel()->setFont(UIFont::systemFontOfSize(12));
        consume->setTag(indexPath.row);
        consume->removeTargetsForControlEvents(UIControlEventTouchUpInside);
        consume->addTarget(weakSelfAs<UnUsableTicketViewController>(), &UnUsableTicketViewController::payAction,
            UIControlEventTouchUpInside);
        mas_remakeConstraints(consume, [&](ConstraintMaker& make) {
            make.size().equalTo(CGSizeMake(37 * sw, 15 * sh));
            make.left().equalTo(remove->mas_left());
            make.bottom().equalTo(cell.get()).offset(-12 * sh);
        });
    } else {
        stamp->setHidden(true);
        consume->setHidden(true);
    }
    return cell;
}

void UnUsableTicketViewController::deletaTicket(UIControl* sender)
{
    if (!sender)
        return;
    // The alert takes the button's tag, so the confirmation knows which row to delete.
    auto alert = UIAlertView::create(std::string("提示"), std::string("确定删除？"), weakSelfAs<UIAlertViewDelegate>(),
        std::string("取消"), std::vector<std::string>{"确定"});
    alert->setTag(sender->tag());
    alert->show();
}

void UnUsableTicketViewController::payAction(UIControl* sender)
{
    if (!sender)
        return;
    TicketPasswordAlert::show<BannerAlertView>("消费电子券", weakSelfAs<UIAlertViewDelegate>(), sender->tag());
}

void UnUsableTicketViewController::clickedButtonAtIndex(UIAlertView* alertView, long buttonIndex)
{
    // Index 0 is "取消" on both alerts and does nothing.
    if (!alertView || buttonIndex != TicketPasswordAlert::kConfirmIndex)
        return;
    // Any alert that is not a BannerAlertView is taken as the delete confirmation. An empty
    // password shows the tip and sends nothing.
    if (!dynamic_cast<BannerAlertView*>(alertView))
        deleteAction(alertView->tag());
    else if (std::optional<std::string> password = confirmedPassword(*alertView))
        payTicket(alertView->tag(), *password);
}

void UnUsableTicketViewController::deleteAction(long row)
{
    // A ticket without a usable identifier sends no request.
    std::optional<std::string> path = TicketRequests::deletePath(ticketAt(row));
    if (!path)
        return;
    request<UnUsableTicketViewController>(ServiceRequest{kRequestPrizeDelete, *path}, nullptr,
        [](UnUsableTicketViewController& self, bool success, const ServiceAnswer&) {
            // Only a failed request is ignored; the answer's content is not read.
            if (success)
                self.ticketsChanged();
        });
}

void UnUsableTicketViewController::payTicket(long row, const std::string& password)
{
    // The password goes under "buyPassword", next to the ticket's "id".
    sendPasswordAction(row, kRequestPrizeBuy, "buyPassword", password);
}
