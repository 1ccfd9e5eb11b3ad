#pragma once
// UITableView: sections of rows drawn by cells that its data source makes, in a scroll
// view. Only the rows in view have cells: a row that scrolls out gives its cell back to
// the reuse pool of its identifier, where dequeueReusableCellWithIdentifier finds it for
// the next row coming in. A tap on a row highlights it, selects it and tells the
// delegate. A data source with section index titles gets the index strip at the right
// edge; touching a letter asks the data source for its section and shows that section.
//
// The table asks its data source and delegate for the whole geometry (sections, rows,
// heights) when it reloads: at its first layout, after reloadData, and on the first query
// that needs it. Section headers of the plain style stay pinned at the top while their
// section is in view.
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/TableGeometry.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableViewCell.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UITableView;
namespace platform {
class TableIndexView;
class TableIndexGuard;
}

enum class UITableViewStyle { Plain, Grouped };
enum class UITableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
enum class UITableViewScrollPosition { None, Top, Middle, Bottom };

// A height the delegate leaves to the table (its rowHeight, sectionHeaderHeight ...).
inline constexpr CGFloat UITableViewAutomaticDimension = -1;

class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual long numberOfSectionsInTableView(UITableView* tableView) { return 1; }
    virtual long numberOfRowsInSection(UITableView* tableView, long section) = 0;
    // A null cell shows as an empty row.
    virtual std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) = 0;
    // A plain header or footer showing the title when the delegate gives no view.
    virtual std::optional<std::string> titleForHeaderInSection(UITableView* tableView, long section)
    {
        return std::nullopt;
    }
    virtual std::optional<std::string> titleForFooterInSection(UITableView* tableView, long section)
    {
        return std::nullopt;
    }
    // The letters of the index strip; none: no strip.
    virtual std::vector<std::string> sectionIndexTitlesForTableView(UITableView* tableView) { return {}; }
    // The section a touched index title stands for; one outside the table is ignored.
    virtual long sectionForSectionIndexTitle(UITableView* tableView, const std::string& title, long index)
    {
        return index;
    }
};

// All optional. A delegate that also adopts UIScrollViewDelegate hears the scrolling.
class UITableViewDelegate {
public:
    virtual ~UITableViewDelegate() = default;
    virtual CGFloat heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
    {
        return UITableViewAutomaticDimension;
    }
    virtual CGFloat heightForHeaderInSection(UITableView* tableView, long section)
    {
        return UITableViewAutomaticDimension;
    }
    virtual CGFloat heightForFooterInSection(UITableView* tableView, long section)
    {
        return UITableViewAutomaticDimension;
    }
    virtual std::shared_ptr<UIView> viewForHeaderInSection(UITableView* tableView, long section) { return nullptr; }
    virtual std::shared_ptr<UIView> viewForFooterInSection(UITableView* tableView, long section) { return nullptr; }
    virtual void willDisplayCell(UITableView* tableView, UITableViewCell* cell, const NSIndexPath& indexPath) {}
    virtual bool shouldHighlightRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) { return true; }
    virtual void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) {}
    virtual void didDeselectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) {}
};

class UITableView : public UIScrollView {
    MORAVI_CREATE(UITableView)
    ~UITableView() override;

    UITableViewStyle style() const { return style_; }

    std::weak_ptr<UITableViewDataSource> dataSource() const { return dataSource_; }
    void setDataSource(std::weak_ptr<UITableViewDataSource> dataSource);
    std::weak_ptr<UITableViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UITableViewDelegate> delegate);

    // ---- Look ----
    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height);
    // The heights a delegate leaves automatic: plain 22, for sections with a title only;
    // grouped 17.5, for every section.
    CGFloat sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(CGFloat height);
    CGFloat sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(CGFloat height);
    UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(UITableViewCellSeparatorStyle style);
    UIColor separatorColor() const { return separatorColor_; }
    void setSeparatorColor(UIColor color);
    // Above the first section / below the last; their frame heights count.
    const std::shared_ptr<UIView>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<UIView> view);
    // Behind the rows, not scrolling.
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool on) { allowsSelection_ = on; }
    std::optional<UIColor> sectionIndexColor() const { return sectionIndexColor_; }
    void setSectionIndexColor(std::optional<UIColor> color);
    std::optional<UIColor> sectionIndexBackgroundColor() const { return sectionIndexBackgroundColor_; }
    void setSectionIndexBackgroundColor(std::optional<UIColor> color);

    // ---- Data ----
    // Drops the visible cells (into the reuse pools) and asks the data source again.
    void reloadData();
    long numberOfSections();
    long numberOfRowsInSection(long section);
    // A free cell of that identifier, prepared for reuse; none when the pool is empty.
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);

    // ---- Geometry (content coordinates) ----
    CGRect rectForRowAtIndexPath(const NSIndexPath& indexPath);
    CGRect rectForHeaderInSection(long section);
    CGRect rectForFooterInSection(long section);
    CGRect rectForSection(long section);
    std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint point);

    // ---- Cells in view ----
    // The cell showing that row, none when the row is not in view.
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const NSIndexPath& indexPath);
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell* cell);
    // Top to bottom.
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells();
    std::vector<NSIndexPath> indexPathsForVisibleRows();
    // The header or footer view shown for a section in view (delegate's or title's).
    std::shared_ptr<UIView> headerViewForSection(long section);
    std::shared_ptr<UIView> footerViewForSection(long section);

    // ---- Selection and scrolling ----
    std::optional<NSIndexPath> indexPathForSelectedRow() const { return selected_; }
    // As the user's tap does, without telling the delegate.
    void selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated, UITableViewScrollPosition position);
    void deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);
    // A row that does not exist is ignored.
    void scrollToRowAtIndexPath(const NSIndexPath& indexPath, UITableViewScrollPosition position, bool animated);

    // ---- Section index ----
    const std::vector<std::string>& sectionIndexTitles() const { return indexTitles_; }
    // A touch on the index title at `index` (the strip calls this; the host may too).
    void sectionIndexTouched(long index);

    void layoutSubviews() override;
    void touchesBegan(const std::vector<CGPoint>& points) override;
    void touchesMoved(const std::vector<CGPoint>& points) override;
    void touchesEnded(const std::vector<CGPoint>& points) override;
    void touchesCancelled(const std::vector<CGPoint>& points) override;

protected:
    explicit UITableView(CGRect frame = CGRectZero, UITableViewStyle style = UITableViewStyle::Plain);
    void initialize() override;
    void contentOffsetDidChange() override;
    std::shared_ptr<UIScrollViewDelegate> scrollDelegate() const override;
    void willBeginDragging() override;

private:
    void setNeedsReload();
    // Reloads when asked to, then fits the cells, headers and footers to the view.
    void updateVisibleViews();
    void reload();
    void tile();
    void enqueue(const std::shared_ptr<UITableViewCell>& cell);
    std::shared_ptr<UITableViewCell> makeCell(const NSIndexPath& indexPath);
    std::shared_ptr<UIView> makeSectionView(long section, bool header);
    CGFloat resolvedHeaderHeight(long section, bool header);
    void placeSectionViews(std::map<long, std::shared_ptr<UIView>>& views, bool header, CGRect visible);
    void placeFixedViews();
    void insertAboveCells(const std::shared_ptr<UIView>& view);
    void updateIndex();
    void clearTouch();
    std::optional<NSIndexPath> rowAtWindowPoint(CGPoint point);

    UITableViewStyle style_;
    std::weak_ptr<UITableViewDataSource> dataSource_;
    std::weak_ptr<UITableViewDelegate> delegate_;
    CGFloat rowHeight_ = 44;
    CGFloat sectionHeaderHeight_;
    CGFloat sectionFooterHeight_;
    UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyle::SingleLine;
    UIColor separatorColor_ = UIColor::rgb255(200, 199, 204);
    std::shared_ptr<UIView> tableHeaderView_;
    std::shared_ptr<UIView> tableFooterView_;
    std::shared_ptr<UIView> backgroundView_;
    bool allowsSelection_ = true;
    std::optional<UIColor> sectionIndexColor_;
    std::optional<UIColor> sectionIndexBackgroundColor_;

    platform::TableGeometry geometry_;
    bool needsReload_ = true;
    bool updating_ = false;
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> visibleCells_;
    std::map<long, std::shared_ptr<UIView>> headerViews_;
    std::map<long, std::shared_ptr<UIView>> footerViews_;
    std::map<std::string, std::vector<std::shared_ptr<UITableViewCell>>> reusePool_;
    std::optional<NSIndexPath> selected_;
    std::optional<NSIndexPath> touchedRow_;
    CGPoint touchStart_{};  // where the finger on touchedRow_ went down, in the window
    std::vector<std::string> indexTitles_;
    std::shared_ptr<platform::TableIndexView> indexView_;
    std::shared_ptr<platform::TableIndexGuard> indexGuard_;
};
