/*
 * Computes, once in the constructor, the top of every section and row by summing heights
 * downwards. The queries then index into placed_ and sections_, returning CGRectZero or 0 for an
 * out-of-range section or row. Only the table header and footer heights are clamped to zero or
 * more. indexPathAtY and rowsBetween scan the sections in order and use each section's rectangle
 * to skip it.
 */
#include "platform/uikit/TableGeometry.h"

#include <algorithm>

namespace platform {

TableGeometry::TableGeometry(CGFloat tableHeaderHeight, std::vector<Section> sections, CGFloat tableFooterHeight)
    : tableHeaderHeight_(std::max<CGFloat>(0, tableHeaderHeight)),
      tableFooterHeight_(std::max<CGFloat>(0, tableFooterHeight)),
      sections_(std::move(sections))
{
    // An example: a table header of 100, then a section header of 20, rows of 44 and 44, and a
    // footer of 10. The section top is 100, the rows start at 120 and 164, and footerTop_ is 218.
    CGFloat y = tableHeaderHeight_;
    for (auto& section : sections_) {
        Placed placed;
        placed.top = y;
        y += section.headerHeight;
        for (CGFloat h : section.rowHeights) {
            placed.rowTops.push_back(y);
            y += h;
        }
        y += section.footerHeight;
        placed_.push_back(std::move(placed));
    }
    footerTop_ = y;
    total_ = y + tableFooterHeight_;
}

long TableGeometry::numberOfRows(long section) const
{
    // A bad section gives 0 rows, which also makes contains false for it.
    if (section < 0 || section >= numberOfSections())
        return 0;
    return long(sections_[section].rowHeights.size());
}

bool TableGeometry::contains(const NSIndexPath& indexPath) const
{
    return indexPath.row >= 0 && indexPath.row < numberOfRows(indexPath.section);
}

CGRect TableGeometry::rectForRow(const NSIndexPath& indexPath, CGFloat width) const
{
    if (!contains(indexPath))
        return CGRectZero;
    // x is always 0; the width is the caller's.
    return CGRectMake(0, placed_[indexPath.section].rowTops[indexPath.row], width,
        sections_[indexPath.section].rowHeights[indexPath.row]);
}

CGRect TableGeometry::rectForHeader(long section, CGFloat width) const
{
    if (section < 0 || section >= numberOfSections())
        return CGRectZero;
    return CGRectMake(0, placed_[section].top, width, sections_[section].headerHeight);
}

CGRect TableGeometry::rectForFooter(long section, CGFloat width) const
{
    if (section < 0 || section >= numberOfSections())
        return CGRectZero;
    CGRect s = rectForSection(section, width);
    CGFloat h = sections_[section].footerHeight;
    // The section's footer takes the bottom of the section rectangle.
    return CGRectMake(0, s.maxY() - h, width, h);
}

CGRect TableGeometry::rectForSection(long section, CGFloat width) const
{
    if (section < 0 || section >= numberOfSections())
        return CGRectZero;
    CGFloat top = placed_[section].top;
    // A section ends where the next begins; the last ends at the table footer's top.
    CGFloat bottom = section + 1 < numberOfSections() ? placed_[section + 1].top : footerTop_;
    return CGRectMake(0, top, width, bottom - top);
}

CGRect TableGeometry::rectForTableFooter(CGFloat width) const
{
    return CGRectMake(0, footerTop_, width, tableFooterHeight_);
}

std::optional<NSIndexPath> TableGeometry::indexPathAtY(CGFloat y) const
{
    for (long s = 0; s < numberOfSections(); ++s) {
        // A width of 1 is used because only the vertical extent matters.
        CGRect section = rectForSection(s, 1);
        if (y < section.minY() || y >= section.maxY())
            continue;
        const auto& tops = placed_[s].rowTops;
        // The last row starting at or above y.
        auto it = std::upper_bound(tops.begin(), tops.end(), y);
        if (it == tops.begin())
            return std::nullopt;
        long row = long(it - tops.begin()) - 1;
        // A y past the row's bottom, such as in the section footer, falls between rows.
        if (y < tops[row] + sections_[s].rowHeights[row])
            return NSIndexPath::indexPathForRow(row, s);
        // Sections don't overlap, so the first section holding y is the only one.
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<NSIndexPath> TableGeometry::rowsBetween(CGFloat top, CGFloat bottom) const
{
    std::vector<NSIndexPath> rows;
    for (long s = 0; s < numberOfSections(); ++s) {
        CGRect section = rectForSection(s, 1);
        if (section.maxY() <= top || section.minY() >= bottom)
            continue;
        const auto& tops = placed_[s].rowTops;
        for (long r = 0; r < long(tops.size()); ++r) {
            CGFloat h = sections_[s].rowHeights[r];
            // Zero-height rows are skipped; the test is half-open, so a row ending exactly at top
            // is out.
            if (h > 0 && tops[r] < bottom && tops[r] + h > top)
                rows.push_back(NSIndexPath::indexPathForRow(r, s));
        }
    }
    return rows;
}

}  // namespace platform
