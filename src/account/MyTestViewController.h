#pragma once
// MyTestViewController ("我的消息"): the messages the server keeps for this device in the
// chosen city, logged in or not. One fetch of the first six when the view loads; a
// section per creation time under a header with the time, a bordered text box per
// message.
#include "src/account/MessageGroups.h"
#include "src/ui/BaseViewController.h"

#include <vector>

class MyTestViewController : public BaseViewController {
    MORAVI_CREATE(MyTestViewController)

    // Places the grouped table and fetches the messages.
    void viewDidLoad() override;
    // Sends "user/userMessage" (code 21) for the device identifier and the city's name.
    void getMessage();

    // The sections in order; never emptied while the screen lives.
    const std::vector<MessageGroup>& messages() const { return messages_; }

    // ---- Table ----
    long numberOfSectionsInTableView(UITableView* tableView) override;
    long numberOfRowsInSection(UITableView* tableView, long section) override;
    CGFloat heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return 150; }
    CGFloat heightForHeaderInSection(UITableView*, long) override { return 30; }
    std::shared_ptr<UIView> viewForHeaderInSection(UITableView* tableView, long section) override;
    std::shared_ptr<UIView> viewForFooterInSection(UITableView* tableView, long section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override;

protected:
    MyTestViewController() = default;
    // The title bar "我的消息".
    void initialize() override;

private:
    std::vector<MessageGroup> messages_;
};
