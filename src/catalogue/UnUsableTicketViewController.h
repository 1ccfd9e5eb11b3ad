#pragma once
// UnUsableTicketViewController ("失效礼品券"): the gift tickets that can no longer be
// collected (expired or used), each with a stamp of its status, a delete button and,
// while it is not yet consumed, a red "消费" button. Deleting asks for confirmation;
// consuming asks for the vendor's password like collecting does. After either the list
// is fetched again. The screen fetches its own list.
#include "src/ui/BaseViewController.h"

#include "platform/foundation/Json.h"

#include <memory>
#include <string>

class UIControl;

class UnUsableTicketViewController : public BaseViewController {
public:
    static std::shared_ptr<UnUsableTicketViewController> create();
    // The title bar "失效礼品券" with its back button.
    void initialize();

    // The table below the title bar, then the first fetch.
    void viewDidLoad() override;

    long numberOfSectionsInTableView(UITableView* tableView) override { return 1; }
    long numberOfRowsInSection(UITableView* tableView, long section) override;
    CGFloat heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView* tableView,
                                                           const NSIndexPath& indexPath) override;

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
    void getUnUsableTicket();

    // The tickets as the server sent them; JSON null before the first answer.
    const Json& dataArray() const { return dataArray_; }
    void setDataArray(Json tickets) { dataArray_ = std::move(tickets); }

protected:
    UnUsableTicketViewController() = default;

private:
    std::weak_ptr<UnUsableTicketViewController> weakSelf();

    Json dataArray_;
};
