#pragma once
// UnionViewController ("Ostrel"): the root screen of the third tab, the alliance's corner
// of the application. A fixed menu of six rows in two groups, each opening one page by
// class name: spread, agent and invitation; announcements, the usage guide and customer
// service. It sends no request and keeps nothing but its menu.
#include "src/ui/BaseViewController.h"
#include "src/ui/MenuTable.h"

#include "platform/foundation/Json.h"

#include <memory>
#include <string>

class UnionViewController : public BaseViewController {
    MORAVI_CREATE(UnionViewController)

    // The menu table between the title bar and the tab bar.
    void viewDidLoad() override;

    // Two groups of three one-pair entries {row text: image name}, made on first access.
    const Json& showCellArray();
    void setShowCellArray(Json menu) { showCellArray_ = std::move(menu); }
    // The class of the screen a menu code (section x 10 + row) opens; empty for none.
    static std::string screenForCode(long code);

    // ---- Table ----
    long numberOfSectionsInTableView(UITableView* tableView) override;
    long numberOfRowsInSection(UITableView* tableView, long section) override;
    CGFloat heightForHeaderInSection(UITableView* tableView, long section) override
    {
        return MenuTable::kGroupGapHeight;
    }
    std::shared_ptr<UIView> viewForHeaderInSection(UITableView* tableView, long section) override;
    CGFloat heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override
    {
        return MenuTable::kRowHeight;
    }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override;
    // Deselects the row and pushes a new screen of its class without the tab bar.
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

protected:
    UnionViewController() = default;
    // The title bar "Ostrel" without its back button: the tab's root has no way back.
    void initialize() override;

private:
    Json showCellArray_;
};
