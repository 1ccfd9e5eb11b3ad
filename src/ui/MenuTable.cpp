#include "src/ui/MenuTable.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonValues.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/LayoutConstraints.h"
#include "src/ui/Grey.h"
#include "src/ui/ScreenMetrics.h"

namespace MenuTable {
namespace {

constexpr const char* kCellIdentifier = "cell";

const Json& entryAt(const Json& menu, const NSIndexPath& indexPath)
{
    static const Json none;
    if (indexPath.section < 0 || indexPath.row < 0)
        return none;
    return platform::element(platform::element(menu, std::size_t(indexPath.section)), std::size_t(indexPath.row));
}

}  // namespace

Json entry(const std::string& text, const std::string& imageName)
{
    return Json{{text, imageName}};
}

long sectionCount(const Json& menu)
{
    return menu.is_array() ? long(menu.size()) : 0;
}

long rowCount(const Json& menu, long section)
{
    if (section < 0)
        return 0;
    const Json& group = platform::element(menu, std::size_t(section));
    return group.is_array() ? long(group.size()) : 0;
}

long code(const NSIndexPath& indexPath)
{
    return indexPath.section * 10 + indexPath.row;
}

std::string rowText(const Json& menu, const NSIndexPath& indexPath)
{
    const Json& row = entryAt(menu, indexPath);
    return row.is_object() && !row.empty() ? row.begin().key() : std::string();
}

std::string rowImageName(const Json& menu, const NSIndexPath& indexPath)
{
    const Json& row = entryAt(menu, indexPath);
    if (!row.is_object() || row.empty())
        return {};
    return platform::textValue(row.begin().value()).value_or("");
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

std::shared_ptr<DefaultCell> rowCell(UITableView& table, const Json& menu, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<DefaultCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = DefaultCell::create(UITableViewCellStyle::Default, std::string(kCellIdentifier));

    auto icon = cell->firstImageView();
    icon->setImage(UIImage::imageNamed(rowImageName(menu, indexPath)));
    mas_remakeConstraints(icon, [&](ConstraintMaker& make) {
        make.left().equalTo(cell.get()).offset(10);
        make.centerY().equalTo(cell.get());
    });

    auto label = cell->firstLabel();
    label->setText(rowText(menu, indexPath));
    label->setFont(UIFont::systemFontOfSize(13));
    mas_remakeConstraints(label, [&](ConstraintMaker& make) {
        make.left().equalTo(cell.get()).offset(44);
        make.centerY().equalTo(cell.get());
    });

    auto line = cell->firstLineView();
    line->setFrame(CGRectMake(0, kRowHeight - 0.5, screenWidth(), 0.5));
    line->setBackgroundColor(grey(228));
    return cell;
}

}  // namespace MenuTable
