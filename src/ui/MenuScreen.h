#pragma once
// MenuScreen: the root screen of a tab that shows a grouped menu (MenuTable): the tab's
// title bar without a way back, the menu table between the title bar and the tab bar,
// and a row that opens its screen without the tab bar when tapped.
//
// A tab derives from it, passes its title to the constructor and answers shownMenu().
// Adding a row is adding a MenuRow (title, bundle icon name, the class it opens) to the
// menu; a row whose action is more than opening a screen is handled in menuRowChosen.
#include "src/ui/BaseViewController.h"
#include "src/ui/MenuTable.h"

#include <memory>
#include <string>

class MenuScreen : public BaseViewController {
public:
    // Places the menu table between the bars.
    void viewDidLoad() override;

    long numberOfSectionsInTableView(UITableView* tableView) override;
    long numberOfRowsInSection(UITableView* tableView, long section) override;
    CGFloat heightForHeaderInSection(UITableView* tableView, long section) override;
    std::shared_ptr<UIView> viewForHeaderInSection(UITableView* tableView, long section) override;
    CGFloat heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override;
    // Deselects the row, then menuRowChosen.
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

protected:
    explicit MenuScreen(std::string title) : title_(std::move(title)) {}
    // The title bar with the tab's title and no back button (the view loads then).
    void initialize() override;

    // The menu the table shows now.
    virtual const Menu& shownMenu() = 0;
    // A tapped row, by its menu code: pushes a new screen of the row's class without the
    // tab bar (nothing for a row that names none).
    virtual void menuRowChosen(long code, const MenuRow& row);
    // What a tab adds to a row's cell after the shared look (an arrow, a badge).
    virtual void decorateRowCell(DefaultCell& cell, const NSIndexPath& indexPath) {}

private:
    std::string title_;
};
