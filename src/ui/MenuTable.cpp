/*
 * Turns a `Menu` of groups of rows into table pieces: index paths to and from menu codes, the
 * table's frame, the gaps between groups and the row cells. Cells are reused under one identifier,
 * and each use resets the cell's image, text, constraints and line.
 */
#include "src/ui/MenuTable.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/LayoutConstraints.h"
#include "src/ui/Grey.h"
#include "src/ui/ScreenMetrics.h"

namespace MenuTable {
namespace {

constexpr const char* kCellIdentifier = "cell";

}  // namespace

long code(const NSIndexPath& indexPath)
{
    // Section 1, row 2 gives code 12.
    return indexPath.section * 10 + indexPath.row;
}

const MenuRow* rowAt(const Menu& menu, const NSIndexPath& indexPath)
{
    if (indexPath.section < 0 || indexPath.row < 0 || std::size_t(indexPath.section) >= menu.size())
        return nullptr;
    const MenuGroup& group = menu[std::size_t(indexPath.section)];
    return std::size_t(indexPath.row) < group.size() ? &group[std::size_t(indexPath.row)] : nullptr;
}

const MenuRow* rowForCode(const Menu& menu, long code)
{
    // Negative codes give no row; the rest split back into section and row, so 12 gives section 1,
    // row 2.
    if (code < 0)
        return nullptr;
    // Only rows 0 to 9 of a section can be reached from a code.
    return rowAt(menu, NSIndexPath{code / 10, code % 10});
}

void placeBetweenBars(UITableView& table)
{
    const CGSize screen = screenSize();
    table.setFrame(CGRectMake(0, kTitleBarHeight, screen.width, screen.height - kTitleBarHeight - kTabBarHeight));
    table.setBackgroundColor(grey(238));
}

std::shared_ptr<UIView> groupGap()
{
    auto gap = UIView::create(CGRectMake(0, 0, screenWidth(), kGroupGapHeight));
    gap->setBackgroundColor(grey(238));
    return gap;
}

std::shared_ptr<DefaultCell> rowCell(UITableView& table, const MenuRow& row)
{
    // A reused cell of another type counts as none, and a new `DefaultCell` is made.
    auto cell = std::dynamic_pointer_cast<DefaultCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = DefaultCell::create(UITableViewCellStyle::Default, std::string(kCellIdentifier));

    auto icon = cell->firstImageView();
    icon->setImage(UIImage::imageNamed(row.iconName));
    // Constraints are remade rather than added because the cell may be reused, and added ones
    // would pile up.
    mas_remakeConstraints(icon, [&](ConstraintMaker& make) {
        make.left().equalTo(cell.get()).offset(10);
        make.centerY().equalTo(cell.get());
    });

    auto label = cell->firstLabel();
    label->setText(row.title);
    label->setFont(UIFont::systemFontOfSize(13));
    mas_remakeConstraints(label, [&](ConstraintMaker& make) {
        make.left().equalTo(cell.get()).offset(44);
        make.centerY().equalTo(cell.get());
    });

    auto line = cell->firstLineView();
    // A half-point line at y = 39.5, the bottom of the 40-point row.
    line->setFrame(CGRectMake(0, kRowHeight - 0.5, screenWidth(), 0.5));
    line->setBackgroundColor(grey(228));
    return cell;
}

}  // namespace MenuTable
