#pragma once
// The grouped menus of the tab root screens (tickets, alliance): a menu is an array of
// groups, each an array of one-pair entries {row text: bundle image name}; a row's menu
// code is section x 10 + row. Rows are 40 points high with the icon and the text on the
// left and a hairline at the bottom; a 12-point grey gap stands above each group, and the
// table fills the space between the title bar and the tab bar.
#include "src/ui/DefaultCell.h"

#include "platform/foundation/JsonFwd.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UITableView.h"

#include <memory>
#include <string>

namespace MenuTable {

inline constexpr CGFloat kRowHeight = 40;
inline constexpr CGFloat kGroupGapHeight = 12;

// {text: imageName}.
Json entry(const std::string& text, const std::string& imageName);
// The groups of `menu`, and the rows of one of them (0 for what is no group).
long sectionCount(const Json& menu);
long rowCount(const Json& menu, long section);
// section x 10 + row.
long code(const NSIndexPath& indexPath);
// The row's text and image name; empty texts for a missing or malformed entry.
std::string rowText(const Json& menu, const NSIndexPath& indexPath);
std::string rowImageName(const Json& menu, const NSIndexPath& indexPath);

// Frame (0, 64, screen width, screen height - 64 - 49) and the grey 238/255 ground.
void placeBetweenBars(UITableView& table);
// A new view of the screen's width and 12 points high in grey 238/255.
std::shared_ptr<UIView> groupGap();
// A free "cell" of the table (or a new DefaultCell) showing the row: the image 10 points
// from the cell's left edge, the text at 44 points in the system font at 13, both
// vertically centred (constraints remade on every use), and a 0.5-point line of grey
// 228/255 along the bottom of the 40-point row.
std::shared_ptr<DefaultCell> rowCell(UITableView& table, const Json& menu, const NSIndexPath& indexPath);

}  // namespace MenuTable
