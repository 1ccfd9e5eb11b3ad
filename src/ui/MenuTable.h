#pragma once
// The grouped menus of the tab root screens (tickets, alliance): a menu is a list of
// groups, each a list of rows; a row's menu code is section x 10 + row. Rows are 40
// points high with the icon and the text on the left and a hairline at the bottom; a
// 12-point grey gap stands above each group, and the table fills the space between the
// title bar and the tab bar.
#include "src/ui/DefaultCell.h"

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UITableView.h"

#include <memory>
#include <string>
#include <vector>

struct MenuRow {
    std::string title;
    // The icon's name in the application's bundle (resources/images).
    std::string iconName;
    // The class of the screen the row opens (registered by MORAVI_REGISTER_CONTROLLER);
    // empty for a row whose screen acts by itself.
    std::string opens;
};
using MenuGroup = std::vector<MenuRow>;
using Menu = std::vector<MenuGroup>;

namespace MenuTable {

inline constexpr CGFloat kRowHeight = 40;
inline constexpr CGFloat kGroupGapHeight = 12;

// section x 10 + row.
long code(const NSIndexPath& indexPath);
// The row at that place or of that code; nullptr outside the menu.
const MenuRow* rowAt(const Menu& menu, const NSIndexPath& indexPath);
const MenuRow* rowForCode(const Menu& menu, long code);

// Frame (0, 64, screen width, screen height - 64 - 49) and the grey 238/255 ground.
void placeBetweenBars(UITableView& table);
// A new view of the screen's width and 12 points high in grey 238/255.
std::shared_ptr<UIView> groupGap();
// A free "cell" of the table (or a new DefaultCell) showing the row: the icon 10 points
// from the cell's left edge, the title at 44 points in the system font at 13, both
// vertically centred (constraints remade on every use), and a 0.5-point line of grey
// 228/255 along the bottom of the 40-point row.
std::shared_ptr<DefaultCell> rowCell(UITableView& table, const MenuRow& row);

}  // namespace MenuTable
