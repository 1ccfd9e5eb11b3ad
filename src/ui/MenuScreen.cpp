/*
 * Fills a tab root's table from the subclass's `shownMenu`, with its sections, rows, gaps and
 * cells delegated to `MenuTable`. A tapped row goes to `menuRowChosen`, which by default pushes
 * the screen named in the row.
 */
#include "src/ui/MenuScreen.h"

#include "src/ui/BackButton.h"
#include "src/ui/ScreenPushing.h"

void MenuScreen::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle(title_);
    // A tab's root screen has nowhere to go back to.
    backBtn()->setHidden(true);
}

void MenuScreen::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    MenuTable::placeBetweenBars(*tableView());
}

void MenuScreen::menuRowChosen(long, const MenuRow& row)
{
    // A row with an empty `opens` does nothing here; a subclass handles it.
    if (!row.opens.empty())
        ScreenPushing::pushScreenNamed(*this, row.opens);
}

// ---- Table ----

long MenuScreen::numberOfSectionsInTableView(UITableView*)
{
    return long(shownMenu().size());
}

long MenuScreen::numberOfRowsInSection(UITableView*, long section)
{
    const Menu& menu = shownMenu();
    // A section outside the menu has zero rows instead of indexing past the vector.
    return section >= 0 && std::size_t(section) < menu.size() ? long(menu[std::size_t(section)].size()) : 0;
}

CGFloat MenuScreen::heightForHeaderInSection(UITableView*, long)
{
    return MenuTable::kGroupGapHeight;
}

std::shared_ptr<UIView> MenuScreen::viewForHeaderInSection(UITableView*, long)
{
    return MenuTable::groupGap();
}

CGFloat MenuScreen::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return MenuTable::kRowHeight;
}

std::shared_ptr<UITableViewCell> MenuScreen::cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    // Used for an index path outside the menu, so the table still receives a cell.
    static const MenuRow none;
    const MenuRow* row = MenuTable::rowAt(shownMenu(), indexPath);
    auto cell = MenuTable::rowCell(*table, row ? *row : none);
    // The subclass decorates after the shared look, so its changes are not overwritten.
    decorateRowCell(*cell, indexPath);
    return cell;
}

void MenuScreen::didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    // The row is deselected with animation before acting, so the highlight clears even when a
    // screen is pushed.
    table->deselectRowAtIndexPath(indexPath, true);
    // Taps on index paths outside the menu are ignored.
    if (const MenuRow* row = MenuTable::rowAt(shownMenu(), indexPath))
        menuRowChosen(MenuTable::code(indexPath), *row);
}
