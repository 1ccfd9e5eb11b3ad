#pragma once
// Where everything of a table goes, in content coordinates from the top: the table
// header view, then per section its header, rows and footer, then the table footer view.
#include "platform/foundation/Geometry.h"
#include "platform/uikit/NSIndexPath.h"

#include <optional>
#include <vector>

namespace platform {

class TableGeometry {
public:
    struct Section {
        CGFloat headerHeight = 0;
        std::vector<CGFloat> rowHeights;
        CGFloat footerHeight = 0;
    };

    TableGeometry() = default;
    TableGeometry(CGFloat tableHeaderHeight, std::vector<Section> sections, CGFloat tableFooterHeight);

    long numberOfSections() const { return long(sections_.size()); }
    long numberOfRows(long section) const;
    bool contains(const NSIndexPath& indexPath) const;

    // Vertical extents (y and height); widths are the table's.
    CGRect rectForRow(const NSIndexPath& indexPath, CGFloat width) const;
    CGRect rectForHeader(long section, CGFloat width) const;
    CGRect rectForFooter(long section, CGFloat width) const;
    // Header, rows and footer together.
    CGRect rectForSection(long section, CGFloat width) const;
    CGRect rectForTableFooter(CGFloat width) const;
    CGFloat contentHeight() const { return total_; }

    // The row whose rectangle holds `y`, none between rows.
    std::optional<NSIndexPath> indexPathAtY(CGFloat y) const;
    // Rows of a positive height that reach into [top, bottom), in order.
    std::vector<NSIndexPath> rowsBetween(CGFloat top, CGFloat bottom) const;

private:
    struct Placed {
        CGFloat top = 0;
        std::vector<CGFloat> rowTops;
    };
    CGFloat tableHeaderHeight_ = 0;
    CGFloat tableFooterHeight_ = 0;
    std::vector<Section> sections_;
    std::vector<Placed> placed_;
    CGFloat footerTop_ = 0;
    CGFloat total_ = 0;
};

}  // namespace platform
