/*
 * Keeps a TableGeometry built from the data source and delegate, and places row cells, section
 * header and footer views, the table header and footer, the background and the index strip over
 * the part of the content in view. Setters that change sizes or sources only mark a reload.
 * updateVisibleViews runs from layout, from each scroll step and from every query; it reloads when
 * marked and then tiles. Cells leaving view go into per-identifier reuse pools that
 * dequeueReusableCellWithIdentifier drains. Touches track one highlighted row, which becomes the
 * selection on touch end unless the finger moved too far or a drag began.
 */
#include "platform/uikit/UITableView.h"

#include "platform/foundation/Log.h"
#include "platform/uikit/HeldSubview.h"
#include "platform/uikit/TableIndexView.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// A pool larger than this only grows when the data source never dequeues.
constexpr std::size_t kMaxPooledCellsPerIdentifier = 64;

// Turns a delegate height into one the geometry can take: NaN, infinity and negatives,
// UITableViewAutomaticDimension (-1) among them, become automatic, so the caller falls back to the
// table's own height. Example: -5 gives -1, and 0 stays 0, a row of no height.
CGFloat usableHeight(CGFloat h)
{
    return std::isfinite(h) && h >= 0 ? h : UITableViewAutomaticDimension;
}

}  // namespace

// Plain tables default section header and footer heights to 22 on a white background; grouped ones
// default to 17.5 on light grey.
UITableView::UITableView(CGRect frame, UITableViewStyle style)
    : UIScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == UITableViewStyle::Plain ? 22 : 17.5),
      sectionFooterHeight_(style == UITableViewStyle::Plain ? 22 : 17.5)
{
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == UITableViewStyle::Plain ? UIColor::whiteColor() : UIColor::rgb255(239, 239, 244));
}

// The pan recognizer gets the index guard as its delegate, and the table keeps the guard in
// indexGuard_ so it lasts as long as the table.
void UITableView::initialize()
{
    UIScrollView::initialize();
    indexGuard_ = std::make_shared<platform::TableIndexGuard>();
    panGestureRecognizer()->setDelegate(indexGuard_);
}

UITableView::~UITableView() = default;

// Changing the source or the delegate only marks a reload; nothing is asked until the next layout
// or query.
void UITableView::setDataSource(std::weak_ptr<UITableViewDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
    setNeedsReload();
}

void UITableView::setDelegate(std::weak_ptr<UITableViewDelegate> delegate)
{
    delegate_ = std::move(delegate);
    setNeedsReload();
}

// A table delegate that also derives from UIScrollViewDelegate receives the scroll callbacks in
// place of the base's scroll delegate; otherwise the base's is used.
std::shared_ptr<UIScrollViewDelegate> UITableView::scrollDelegate() const
{
    if (auto delegate = std::dynamic_pointer_cast<UIScrollViewDelegate>(delegate_.lock()))
        return delegate;
    return UIScrollView::scrollDelegate();
}

// ---- Look ----

void UITableView::setRowHeight(CGFloat height)
{
    rowHeight_ = height;
    setNeedsReload();
}

void UITableView::setSectionHeaderHeight(CGFloat height)
{
    sectionHeaderHeight_ = height;
    setNeedsReload();
}

void UITableView::setSectionFooterHeight(CGFloat height)
{
    sectionFooterHeight_ = height;
    setNeedsReload();
}

void UITableView::setSeparatorStyle(UITableViewCellSeparatorStyle style)
{
    // Separator changes need only a layout, not a reload: tile passes the color to every cell in
    // view on each pass.
    separatorStyle_ = style;
    setNeedsLayout();
}

void UITableView::setSeparatorColor(UIColor color)
{
    separatorColor_ = color;
    setNeedsLayout();
}

void UITableView::setTableHeaderView(std::shared_ptr<UIView> view)
{
    // The header's frame height is read at reload time, so resizing the view after setting it
    // takes effect only after reloadData.
    platform::replaceHeldSubview(*this, tableHeaderView_, std::move(view));
    setNeedsReload();
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view)
{
    platform::replaceHeldSubview(*this, tableFooterView_, std::move(view));
    setNeedsReload();
}

void UITableView::setBackgroundView(std::shared_ptr<UIView> view)
{
    // The background view does not affect the geometry, so no reload is marked.
    platform::replaceHeldBackgroundView(*this, backgroundView_, std::move(view));
}

void UITableView::setSectionIndexColor(std::optional<UIColor> color)
{
    sectionIndexColor_ = color;
    // Recolors the strip at once, if there is one.
    updateIndex();
}

void UITableView::setSectionIndexBackgroundColor(std::optional<UIColor> color)
{
    sectionIndexBackgroundColor_ = color;
    updateIndex();
}

// ---- Data ----

void UITableView::setNeedsReload()
{
    // The reload itself happens later, when layoutSubviews or a query calls updateVisibleViews.
    needsReload_ = true;
    setNeedsLayout();
}

void UITableView::reloadData()
{
    // Deferred: several calls in a row cost one reload, made at the next layout or query.
    setNeedsReload();
}

long UITableView::numberOfSections()
{
    // Count queries bring the geometry up to date first, so they may call the data source and tile
    // cells.
    updateVisibleViews();
    return geometry_.numberOfSections();
}

long UITableView::numberOfRowsInSection(long section)
{
    updateVisibleViews();
    return geometry_.numberOfRows(section);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    // Takes the most recently pooled cell of that identifier (last in, first out) and calls
    // prepareForReuse on it. An unknown identifier or an empty pool gives null, leaving the data
    // source to make a new cell.
    auto it = reusePool_.find(identifier);
    if (it == reusePool_.end() || it->second.empty())
        return nullptr;
    auto cell = it->second.back();
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

void UITableView::enqueue(const std::shared_ptr<UITableViewCell>& cell)
{
    // Takes the cell out of view and clears its highlight. Cells with no reuse identifier are not
    // pooled. A pool holds at most 64 cells and never the same cell twice, so a cell enqueued
    // twice is still stored once.
    cell->removeFromSuperview();
    cell->setHighlighted(false);
    if (!cell->reuseIdentifier())
        return;
    auto& pool = reusePool_[*cell->reuseIdentifier()];
    if (pool.size() < kMaxPooledCellsPerIdentifier && std::find(pool.begin(), pool.end(), cell) == pool.end())
        pool.push_back(cell);
}

// A usable delegate height wins, even 0. Otherwise grouped tables use the standard height, and
// plain ones use it only when the data source gives a title. Example: a plain section with a
// header title and no delegate height gets 22 by default; without a title it gets 0 and shows no
// header band.
CGFloat UITableView::resolvedHeaderHeight(long section, bool header)
{
    auto delegate = delegate_.lock();
    CGFloat h = UITableViewAutomaticDimension;
    if (delegate)
        h = usableHeight(header ? delegate->heightForHeaderInSection(this, section)
                                : delegate->heightForFooterInSection(this, section));
    if (h != UITableViewAutomaticDimension)
        return h;
    CGFloat standard = header ? sectionHeaderHeight_ : sectionFooterHeight_;
    if (style_ == UITableViewStyle::Grouped)
        return standard;
    // Plain sections show a header or footer only when they have a title for it.
    auto dataSource = dataSource_.lock();
    if (!dataSource)
        return 0;
    auto title = header ? dataSource->titleForHeaderInSection(this, section)
                        : dataSource->titleForFooterInSection(this, section);
    return title ? standard : 0;
}

void UITableView::reload()
{
    // Cleared before any data source call, so a reloadData made during the calls below sets it
    // again and updateVisibleViews serves it in another round.
    needsReload_ = false;
    // Every visible cell goes back to the pools and every header and footer view is dropped, so
    // tile asks for all of them anew.
    for (auto& [indexPath, cell] : visibleCells_)
        enqueue(cell);
    visibleCells_.clear();
    for (auto* views : {&headerViews_, &footerViews_}) {
        for (auto& [section, view] : *views)
            view->removeFromSuperview();
        views->clear();
    }

    auto dataSource = dataSource_.lock();
    auto delegate = delegate_.lock();
    std::vector<platform::TableGeometry::Section> sections;
    // Negative counts from the data source count as zero; with no data source there are no
    // sections.
    long count = dataSource ? std::max(0L, dataSource->numberOfSectionsInTableView(this)) : 0;
    for (long s = 0; s < count; ++s) {
        platform::TableGeometry::Section section;
        long rows = std::max(0L, dataSource->numberOfRowsInSection(this, s));
        for (long r = 0; r < rows; ++r) {
            CGFloat h = delegate
                ? usableHeight(delegate->heightForRowAtIndexPath(this, NSIndexPath::indexPathForRow(r, s)))
                : UITableViewAutomaticDimension;
            // A row whose delegate height is automatic or unusable gets rowHeight_ (44 by
            // default).
            section.rowHeights.push_back(h == UITableViewAutomaticDimension ? rowHeight_ : h);
        }
        section.headerHeight = resolvedHeaderHeight(s, true);
        section.footerHeight = resolvedHeaderHeight(s, false);
        sections.push_back(std::move(section));
    }
    geometry_ = platform::TableGeometry(tableHeaderView_ ? tableHeaderView_->frame().size.height : 0,
        std::move(sections), tableFooterView_ ? tableFooterView_->frame().size.height : 0);
    // A selection outside the new geometry is dropped; one that still fits is kept, even if the
    // data under it changed. Any pending tap is forgotten.
    if (selected_ && !geometry_.contains(*selected_))
        selected_.reset();
    touchedRow_.reset();
    indexTitles_ = dataSource ? dataSource->sectionIndexTitlesForTableView(this) : std::vector<std::string>{};
    updateIndex();
    // The content width follows the bounds, so nothing scrolls sideways; layoutSubviews keeps it
    // in step when the width changes.
    setContentSize(CGSizeMake(bounds().size.width, geometry_.contentHeight()));
}

// ---- Fitting the views to what is in view ----

void UITableView::updateVisibleViews()
{
    // A data source that reloads from inside a call is served by the next round.
    if (updating_)
        return;
    // Holds a strong reference so the table outlives a callback that releases it.
    auto keep = weak_from_this().lock();
    updating_ = true;
    // At most four rounds. A reload asked for during reload or tile (tile stops as soon as it sees
    // one) is served by the next round. If requests still come after the fourth, needsReload_
    // stays set for the next update.
    for (int round = 0; round < 4; ++round) {
        if (needsReload_)
            reload();
        tile();
        if (!needsReload_)
            break;
    }
    updating_ = false;
}

std::shared_ptr<UITableViewCell> UITableView::makeCell(const NSIndexPath& indexPath)
{
    auto dataSource = dataSource_.lock();
    std::shared_ptr<UITableViewCell> cell;
    if (dataSource)
        cell = dataSource->cellForRowAtIndexPath(this, indexPath);
    // A null cell or a missing data source is logged and replaced by a new empty cell, so the row
    // still has a view.
    if (!cell) {
        platform::logLine(
            stringWithFormat("UITableView: no cell for row %@; showing an empty row", indexPath.description()));
        cell = UITableViewCell::create();
    }
    // A cell handed out for two rows moves to the newer one.
    for (auto it = visibleCells_.begin(); it != visibleCells_.end(); ++it) {
        if (it->second == cell) {
            visibleCells_.erase(it);
            break;
        }
    }
    return cell;
}

void UITableView::tile()
{
    // Bounds are in content coordinates, so the origin is the scroll offset and selects the rows
    // to show.
    CGRect visible = bounds();
    CGFloat width = visible.size.width;
    auto rows = geometry_.rowsBetween(visible.minY(), visible.maxY());
    std::set<NSIndexPath> wanted(rows.begin(), rows.end());
    // Pools the cells of rows no longer in view; cells of rows still in view are kept and only
    // reframed below.
    for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        enqueue(it->second);
        it = visibleCells_.erase(it);
    }
    std::optional<UIColor> separator;
    if (separatorStyle_ != UITableViewCellSeparatorStyle::None)
        separator = separatorColor_;
    auto delegate = delegate_.lock();
    for (const auto& indexPath : rows) {
        // A callback asked for a reload, so the geometry in use is stale. Header and footer
        // placement is skipped and left to the next round.
        if (needsReload_)
            return;
        // operator[] inserts an empty slot for a row without a cell, and isNew reads that it is
        // empty.
        auto& slot = visibleCells_[indexPath];
        bool isNew = !slot;
        if (isNew) {
            auto cell = makeCell(indexPath);
            visibleCells_[indexPath] = cell;
            // New cells go to the bottom of the subviews, just above the background view if there
            // is one, so section views and the strip stay over them.
            insertSubview(cell, backgroundView_ ? 1 : 0);
        }
        auto& cell = visibleCells_[indexPath];
        cell->setFrame(geometry_.rectForRow(indexPath, width));
        cell->setSeparatorColor(separator);
        if (isNew) {
            // Selection state and willDisplayCell are applied only to newly made cells, not to
            // cells already in view.
            cell->setSelected(selected_ == indexPath);
            if (delegate)
                delegate->willDisplayCell(this, cell.get(), indexPath);
        }
    }
    // Placed after the cells so insertAboveCells finds every new cell below them.
    placeSectionViews(headerViews_, true, visible);
    placeSectionViews(footerViews_, false, visible);
    placeFixedViews();
}

std::shared_ptr<UIView> UITableView::makeSectionView(long section, bool header)
{
    // A delegate view wins. Otherwise a data source title becomes a built view 22 points tall,
    // with the label inset 15 on each side. With neither, the result is null and the section shows
    // nothing there, even with a nonzero height.
    auto delegate = delegate_.lock();
    std::shared_ptr<UIView> view;
    if (delegate)
        view =
            header ? delegate->viewForHeaderInSection(this, section) : delegate->viewForFooterInSection(this, section);
    if (view)
        return view;
    auto dataSource = dataSource_.lock();
    if (!dataSource)
        return nullptr;
    auto title = header ? dataSource->titleForHeaderInSection(this, section)
                        : dataSource->titleForFooterInSection(this, section);
    if (!title)
        return nullptr;
    // A title header: plain tables show it on a light grey band, grouped ones above the group.
    view = UIView::create();
    if (style_ == UITableViewStyle::Plain)
        view->setBackgroundColor(UIColor::rgb255(247, 247, 247));
    auto label = UILabel::create();
    label->setText(*title);
    label->setFont(style_ == UITableViewStyle::Plain ? UIFont::boldSystemFontOfSize(15) : UIFont::systemFontOfSize(14));
    label->setTextColor(style_ == UITableViewStyle::Plain ? UIColor::blackColor() : UIColor::rgb255(109, 109, 114));
    label->setAutoresizingMask(UIViewAutoresizing::FlexibleWidth | UIViewAutoresizing::FlexibleHeight);
    view->addSubview(label);
    view->setFrame(CGRectMake(0, 0, bounds().size.width, 22));
    label->setFrame(CGRectMake(15, 0, bounds().size.width - 30, 22));
    return view;
}

// Walks every section, computing its header or footer rect. A view is made only for a rect with
// height that overlaps the visible bounds, and removed when it leaves. Plain headers are pinned:
// for a section from 100 to 400, a header 22 high and visibleTop 250, the header sits at max(100,
// min(250, 378)) = 250; at visibleTop 390 it sits at 378, pushed up by the section's end.
void UITableView::placeSectionViews(std::map<long, std::shared_ptr<UIView>>& views, bool header, CGRect visible)
{
    CGFloat width = visible.size.width;
    CGFloat visibleTop = visible.minY() + contentInset().top;
    for (long s = 0; s < geometry_.numberOfSections(); ++s) {
        CGRect rect = header ? geometry_.rectForHeader(s, width) : geometry_.rectForFooter(s, width);
        if (header && style_ == UITableViewStyle::Plain) {
            // Pinned under the top edge while the rest of its section is in view.
            CGRect section = geometry_.rectForSection(s, width);
            rect.origin.y = std::max(rect.minY(), std::min(visibleTop, section.maxY() - rect.height()));
        }
        bool shows = rect.height() > 0 && rect.maxY() > visible.minY() && rect.minY() < visible.maxY();
        auto it = views.find(s);
        if (!shows) {
            if (it != views.end()) {
                it->second->removeFromSuperview();
                views.erase(it);
            }
            continue;
        }
        if (it == views.end()) {
            auto view = makeSectionView(s, header);
            // A section with nothing to show stays unmapped and is asked again on the next tile. A
            // reload asked for by the callback leaves the view out too.
            if (!view || needsReload_)
                continue;
            it = views.emplace(s, view).first;
            insertAboveCells(view);
        }
        it->second->setFrame(rect);
    }
    // Drops views of sections past the end, which the loop above never visits.
    for (auto it = views.begin(); it != views.end();) {
        if (it->first >= geometry_.numberOfSections()) {
            it->second->removeFromSuperview();
            it = views.erase(it);
        } else {
            ++it;
        }
    }
}

void UITableView::insertAboveCells(const std::shared_ptr<UIView>& view)
{
    // Rows go to the bottom; section views sit right above them, below whatever the
    // application put over the table (an overlay, say).
    const auto& views = subviews();
    // Starts just above the background view, then moves past the last cell found. Example:
    // subviews [background, cell, cell, overlay] give 3, which puts the view under the overlay.
    std::size_t index = backgroundView_ ? 1 : 0;
    for (std::size_t i = 0; i < views.size(); ++i)
        if (dynamic_cast<UITableViewCell*>(views[i].get()))
            index = i + 1;
    insertSubview(view, index);
}

void UITableView::placeFixedViews()
{
    CGRect b = bounds();
    // The background fills the current bounds, so it moves with the offset and looks still; the
    // table header sits at content top.
    if (backgroundView_)
        backgroundView_->setFrame(b);
    if (tableHeaderView_)
        tableHeaderView_->setFrame(CGRectMake(0, 0, b.size.width, tableHeaderView_->frame().size.height));
    if (tableFooterView_)
        tableFooterView_->setFrame(geometry_.rectForTableFooter(b.size.width));
    // The strip hugs the right edge of the visible bounds, starting below the top inset.
    if (indexView_) {
        indexView_->setFrame(CGRectMake(b.maxX() - platform::TableIndexView::width, b.minY() + contentInset().top,
            platform::TableIndexView::width, std::max<CGFloat>(0, b.size.height - contentInset().top)));
    }
}

void UITableView::updateIndex()
{
    // No titles removes any strip. Otherwise the strip is made once and added on top of the
    // subviews, then given its titles and colors, with a default text color when none is set.
    if (indexTitles_.empty()) {
        if (indexView_) {
            indexView_->removeFromSuperview();
            indexView_.reset();
        }
        return;
    }
    if (!indexView_) {
        indexView_ = platform::TableIndexView::create();
        addSubview(indexView_);
    }
    indexView_->setTitles(indexTitles_);
    indexView_->setTitleColor(sectionIndexColor_.value_or(UIColor::rgb255(0, 122, 255)));
    indexView_->setBackgroundColor(sectionIndexBackgroundColor_);
    placeFixedViews();
}

void UITableView::layoutSubviews()
{
    // After a resize, keeps the content width equal to the bounds width, then updates the views;
    // the first reload happens here.
    UIScrollView::layoutSubviews();
    if (contentSize().width != bounds().size.width)
        setContentSize(CGSizeMake(bounds().size.width, contentSize().height));
    updateVisibleViews();
}

void UITableView::contentOffsetDidChange()
{
    // Every scroll step re-tiles, so cells come and go as the offset moves.
    updateVisibleViews();
}

// ---- Geometry ----

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& indexPath)
{
    // Geometry queries update first, so the rects reflect a pending reloadData.
    updateVisibleViews();
    return geometry_.rectForRow(indexPath, bounds().size.width);
}

CGRect UITableView::rectForHeaderInSection(long section)
{
    updateVisibleViews();
    return geometry_.rectForHeader(section, bounds().size.width);
}

CGRect UITableView::rectForFooterInSection(long section)
{
    updateVisibleViews();
    return geometry_.rectForFooter(section, bounds().size.width);
}

CGRect UITableView::rectForSection(long section)
{
    updateVisibleViews();
    return geometry_.rectForSection(section, bounds().size.width);
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point)
{
    updateVisibleViews();
    // Points outside the table's width hit no row.
    if (point.x < 0 || point.x >= bounds().size.width)
        return std::nullopt;
    return geometry_.indexPathAtY(point.y);
}

// ---- Cells in view ----

std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(const NSIndexPath& indexPath)
{
    // Only rows in view have cells, so a row out of view gives null.
    updateVisibleViews();
    auto it = visibleCells_.find(indexPath);
    return it == visibleCells_.end() ? nullptr : it->second;
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell* cell)
{
    updateVisibleViews();
    for (auto& [indexPath, visible] : visibleCells_)
        if (visible.get() == cell)
            return indexPath;
    return std::nullopt;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells()
{
    updateVisibleViews();
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    for (auto& [indexPath, cell] : visibleCells_)
        cells.push_back(cell);
    return cells;
}

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows()
{
    updateVisibleViews();
    std::vector<NSIndexPath> rows;
    for (auto& [indexPath, cell] : visibleCells_)
        rows.push_back(indexPath);
    return rows;
}

std::shared_ptr<UIView> UITableView::headerViewForSection(long section)
{
    updateVisibleViews();
    auto it = headerViews_.find(section);
    return it == headerViews_.end() ? nullptr : it->second;
}

std::shared_ptr<UIView> UITableView::footerViewForSection(long section)
{
    updateVisibleViews();
    auto it = footerViews_.find(section);
    return it == footerViews_.end() ? nullptr : it->second;
}

// ---- Selection and scrolling ----

void UITableView::selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated, UITableViewScrollPosition position)
{
    updateVisibleViews();
    // A row outside the geometry is ignored. The previous selection is cleared first, without
    // telling the delegate. A row out of view is selected in state only, and tile marks its cell
    // when the cell is made.
    if (!geometry_.contains(indexPath))
        return;
    if (selected_ && *selected_ != indexPath)
        deselectRowAtIndexPath(*selected_, false);
    selected_ = indexPath;
    if (auto it = visibleCells_.find(indexPath); it != visibleCells_.end())
        it->second->setSelected(true, animated);
    if (position != UITableViewScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position, animated);
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated)
{
    // Only the selected row can be deselected; any other index path does nothing.
    if (selected_ != indexPath)
        return;
    selected_.reset();
    if (auto it = visibleCells_.find(indexPath); it != visibleCells_.end())
        it->second->setSelected(false, animated);
}

void UITableView::scrollToRowAtIndexPath(
    const NSIndexPath& indexPath, UITableViewScrollPosition position, bool animated)
{
    updateVisibleViews();
    if (!geometry_.contains(indexPath)) {
        platform::logLine("UITableView: no row " + indexPath.description() + " to scroll to");
        return;
    }
    // Builds the target offset from the row rect and the insets, then clamps it to the scroll
    // range. Example: bounds height 500, no insets, row from 1000 to 1044. Top gives 1000, Bottom
    // 544, Middle 1022 - 250 = 772; None from offset 0 gives Bottom's 544, the least move.
    CGRect row = geometry_.rectForRow(indexPath, bounds().size.width);
    CGRect b = bounds();
    UIEdgeInsets inset = contentInset();
    CGFloat top = row.minY() - inset.top;
    CGFloat bottom = row.maxY() - b.size.height + inset.bottom;
    CGFloat y = b.origin.y;
    switch (position) {
    case UITableViewScrollPosition::Top: y = top; break;
    case UITableViewScrollPosition::Middle:
        y = row.midY() - (b.size.height - inset.top - inset.bottom) / 2 - inset.top;
        break;
    case UITableViewScrollPosition::Bottom: y = bottom; break;
    case UITableViewScrollPosition::None:
        // The least move that shows the whole row.
        if (top < y)
            y = top;
        else if (bottom > y)
            y = bottom;
        break;
    }
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    // Skips setContentOffset when the offset is already there.
    if (y != b.origin.y)
        setContentOffset(CGPointMake(b.origin.x, y), animated);
}

// ---- Section index ----

void UITableView::sectionIndexTouched(long index)
{
    // Out-of-range touches are ignored. The data source may reload, so the table is kept alive and
    // the geometry updated before the section is checked. The section's top is then scrolled to
    // just under the top inset, clamped, without animation.
    if (index < 0 || index >= long(indexTitles_.size()))
        return;
    auto keep = weak_from_this().lock();
    auto dataSource = dataSource_.lock();
    if (!dataSource)
        return;
    long section = dataSource->sectionForSectionIndexTitle(this, indexTitles_[index], index);
    updateVisibleViews();
    if (section < 0 || section >= geometry_.numberOfSections())
        return;
    CGFloat y = geometry_.rectForSection(section, bounds().size.width).minY() - contentInset().top;
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset(CGPointMake(contentOffset().x, y));
}

// ---- Touches: a tap selects a row ----

std::optional<NSIndexPath> UITableView::rowAtWindowPoint(CGPoint point)
{
    // Converts from window coordinates (null view) to the table's own, which include the content
    // offset.
    return indexPathForRowAtPoint(convertPointFromView(point, nullptr));
}

void UITableView::clearTouch()
{
    // Unhighlights the touched row's cell if it is in view and forgets the touch; the selection
    // stays as it was.
    if (!touchedRow_)
        return;
    if (auto it = visibleCells_.find(*touchedRow_); it != visibleCells_.end())
        it->second->setHighlighted(false);
    touchedRow_.reset();
}

void UITableView::touchesBegan(const std::vector<CGPoint>& points)
{
    // A row is tracked only when selection is allowed, the first point lands on a row with a cell
    // in view and the delegate agrees. Otherwise nothing is tracked, and touchesEnded selects
    // nothing.
    clearTouch();
    if (!allowsSelection_ || points.empty())
        return;
    auto indexPath = rowAtWindowPoint(points.front());
    if (!indexPath)
        return;
    auto it = visibleCells_.find(*indexPath);
    if (it == visibleCells_.end())
        return;
    auto delegate = delegate_.lock();
    if (delegate && !delegate->shouldHighlightRowAtIndexPath(this, *indexPath))
        return;
    touchedRow_ = indexPath;
    touchStart_ = points.front();
    it->second->setHighlighted(true);
}

void UITableView::touchesMoved(const std::vector<CGPoint>& points)
{
    // A finger that travels more than a tap's slack is a drag, whichever way it goes: a
    // sideways one (which the vertical scrolling lets pass) selects nothing either.
    if (!touchedRow_ || points.empty())
        return;
    const CGPoint now = points.front();
    if (std::hypot(now.x - touchStart_.x, now.y - touchStart_.y) > UITapGestureRecognizer::allowableMovement)
        clearTouch();
}

void UITableView::touchesEnded(const std::vector<CGPoint>&)
{
    if (!touchedRow_)
        return;
    // Copied before clearTouch resets touchedRow_.
    NSIndexPath indexPath = *touchedRow_;
    clearTouch();
    // Delegate calls may release the table; this strong reference keeps it alive to the end.
    auto keep = weak_from_this().lock();
    auto delegate = delegate_.lock();
    // Deselecting the old row is reported first, then the new selection. Tapping the selected row
    // again keeps it selected and calls didSelect again.
    if (selected_ && *selected_ != indexPath) {
        NSIndexPath old = *selected_;
        deselectRowAtIndexPath(old, false);
        if (delegate)
            delegate->didDeselectRowAtIndexPath(this, old);
    }
    selected_ = indexPath;
    if (auto it = visibleCells_.find(indexPath); it != visibleCells_.end())
        it->second->setSelected(true);
    if (delegate)
        delegate->didSelectRowAtIndexPath(this, indexPath);
}

void UITableView::touchesCancelled(const std::vector<CGPoint>&)
{
    clearTouch();
}

void UITableView::willBeginDragging()
{
    // A drag starting cancels the pending tap, so scrolling never selects a row.
    clearTouch();
}
