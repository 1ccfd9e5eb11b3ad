/*
 * Tests the table view's cell reuse, reload, selection, touch handling, section geometry, header
 * views, section index and scroll-to-row. NumberedRows serves as both data source and delegate.
 * Each test sets its fields before show() builds the table, and it logs selection and index
 * callbacks as strings in events. shownTexts checks that each visible cell shows its own row's
 * label and sits at rectForRowAtIndexPath, so a stale or misplaced cell fails any test that calls
 * it. Tests that loop over cases make a new data source and table for each case.
 */
#include "platform/foundation/Format.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "tests/uikit_lists/ListsFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// A data source and delegate of numbered rows that counts the cells it had to make.
struct NumberedRows : UITableViewDataSource, UITableViewDelegate {
    // One element per section, holding that section's row count. Brace initialisation gives a
    // single section of 100 rows, not 100 sections.
    std::vector<long> rows{100};
    // Counts only cells built because dequeue returned none. Comparing it with the visible count
    // shows reuse.
    int cellsMade = 0;
    std::vector<std::string> events;
    // When unset, the table's automatic dimension is used. The tests' arithmetic then expects
    // 44-point rows and 17.5-point grouped headers and footers.
    std::optional<CGFloat> headerHeight, rowHeight;
    std::vector<std::string> indexTitles;
    long indexAnswer = -1;  // -1: the title's position

    long numberOfSectionsInTableView(UITableView*) override { return long(rows.size()); }
    long numberOfRowsInSection(UITableView*, long section) override { return rows[section]; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        // The same identifier is given at creation, so cells that leave the screen come back
        // through this call.
        auto cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = UITableViewCell::create(UITableViewCellStyle::Default, std::string("row"));
            ++cellsMade;
        }
        // The text is set on every call, for new and reused cells alike, so a recycled cell never
        // keeps an earlier row's text.
        cell->textLabel()->setText(label(path));
        return cell;
    }
    CGFloat heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override
    {
        return rowHeight.value_or(UITableViewAutomaticDimension);
    }
    CGFloat heightForHeaderInSection(UITableView*, long) override
    {
        return headerHeight.value_or(UITableViewAutomaticDimension);
    }
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView*) override { return indexTitles; }
    long sectionForSectionIndexTitle(UITableView*, const std::string& title, long index) override
    {
        events.push_back("index " + title + " " + std::to_string(index));
        // With -1 the answer is the title's position, so "B" at index 1 gives section 1. Any other
        // value is returned as it is, even a section the table does not have.
        return indexAnswer < 0 ? index : indexAnswer;
    }
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath& path) override
    {
        events.push_back("select " + label(path));
    }
    void didDeselectRowAtIndexPath(UITableView*, const NSIndexPath& path) override
    {
        events.push_back("deselect " + label(path));
    }

    // Gives section then row, so section 0 row 5 is "0-5".
    static std::string label(const NSIndexPath& path) { return stringWithFormat("%ld-%ld", path.section, path.row); }
};

class TableViewTest : public ListsTest {
protected:
    // A table 440 points high under a 64-point bar: ten 44-point rows at a time.
    void show(UITableViewStyle style = UITableViewStyle::Plain)
    {
        table = UITableView::create(CGRectMake(0, 64, 375, 440), style);
        // Data source and delegate are set before the table joins the window and settles, so the
        // first layout uses both.
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        settle();
    }
    // Each visible cell shows its own row, top to bottom.
    std::vector<std::string> shownTexts()
    {
        std::vector<std::string> texts;
        for (auto& cell : table->visibleCells()) {
            auto path = table->indexPathForCell(cell.get());
            EXPECT_TRUE(path.has_value());
            // If a cell had no index path it would be compared with "?" and fail.
            EXPECT_EQ(cell->textLabel()->text(), path ? NumberedRows::label(*path) : "?");
            EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath(*path));
            texts.push_back(cell->textLabel()->text());
        }
        return texts;
    }

    std::shared_ptr<NumberedRows> rows = std::make_shared<NumberedRows>();
    std::shared_ptr<UITableView> table;
};

TEST_F(TableViewTest, OnlyRowsInViewHaveCellsAndScrollingReusesThem)
{
    show();
    // 100 rows of 44 points make 4400; the width is the table's 375.
    EXPECT_EQ(table->contentSize(), CGSizeMake(375, 4400));
    auto texts = shownTexts();
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts.front(), "0-0");
    EXPECT_EQ(texts.back(), "0-9");
    // Exactly ten cells exist, one per visible row, and none are built below the screen.
    EXPECT_EQ(rows->cellsMade, 10);

    // A finger pushes the list up by 300 points, part rows at both ends: eleven rows show.
    drag(CGPointMake(187, 450), CGPointMake(187, 150));
    // The top edge is at 300, which falls in row 6 (264..308). The bottom edge is at 740, which
    // falls in row 16 (704..748). That makes eleven rows, so only one more cell is built.
    EXPECT_EQ(table->contentOffset().y, 300);
    texts = shownTexts();
    EXPECT_EQ(texts.front(), "0-6");
    EXPECT_EQ(texts.back(), "0-16");
    EXPECT_EQ(rows->cellsMade, 11);

    // Eight jumps of 440 end at 3520, which is 80 × 44, so rows 80 to 89 show exactly. Each jump
    // refills from cells that left the screen, so cellsMade stays 11.
    for (int page = 1; page <= 8; ++page)
        table->setContentOffset(CGPointMake(0, page * 440));
    texts = shownTexts();
    EXPECT_EQ(texts.front(), "0-80");
    EXPECT_EQ(rows->cellsMade, 11);
    // Row 0 is off screen and has no cell, while row 85 is in view.
    EXPECT_EQ(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)), nullptr);
    EXPECT_NE(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(85, 0)), nullptr);
}

TEST_F(TableViewTest, ReloadShowsTheNewRowsWithTheSameCells)
{
    show();
    // Three rows at offset 0 give a content height of 3 × 44 = 132. The ten existing cells cover
    // them, so none are built.
    rows->rows = {3};
    table->reloadData();
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"0-0", "0-1", "0-2"}));
    EXPECT_EQ(table->contentSize().height, 132);
    EXPECT_EQ(rows->cellsMade, 10);
}

TEST_F(TableViewTest, TapSelectsTheRowUnderTheFinger)
{
    show();
    auto third = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0));
    ASSERT_NE(third, nullptr);
    // Row 2 spans table y 88..132, which is window y 152..196, and its label's centre lies inside.
    // After the lift the row is selected but no longer highlighted.
    tap(centerOf(*third->textLabel()));
    EXPECT_EQ(rows->events, (std::vector<std::string>{"select 0-2"}));
    EXPECT_TRUE(third->isSelected());
    EXPECT_FALSE(third->isHighlighted());
    EXPECT_EQ(table->indexPathForSelectedRow(), NSIndexPath::indexPathForRow(2, 0));

    // Window y 294 is table y 230, inside row 5 (220..264). The old row's deselect is logged
    // before the new row's select.
    tap(CGPointMake(187, 64 + 5 * 44 + 10));
    EXPECT_EQ(rows->events, (std::vector<std::string>{"select 0-2", "deselect 0-2", "select 0-5"}));
    EXPECT_FALSE(third->isSelected());

    table->deselectRowAtIndexPath(NSIndexPath::indexPathForRow(5, 0), true);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(5, 0))->isSelected());
}

// A sideways drag used to select the row it began on: the vertical scrolling lets it pass,
// and the row took the lifted finger for a tap.
TEST_F(TableViewTest, AFingerThatTravelsIsADragAndSelectsNothing)
{
    struct Case {
        const char* what;
        long rowCount;  // 3: too few rows to scroll
        CGPoint from, to;
        bool selects;
    };
    const Case cases[] = {
        {"up, scrolling", 100, {187, 300}, {187, 200}, false},
        {"up, nothing to scroll", 3, {187, 130}, {187, 90}, false},
        {"sideways from the left edge", 100, {2, 300}, {300, 300}, false},
        {"sideways to the left", 3, {300, 130}, {100, 130}, false},
        {"just past a tap's slack", 100, {187, 300}, {198, 300}, false},
        {"a shaky tap", 100, {187, 300}, {192, 303}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new data source and table per case keep events and selection from carrying over. The
        // old table leaves the window so that it cannot catch the touch.
        rows = std::make_shared<NumberedRows>();
        rows->rows = {c.rowCount};
        if (table)
            table->removeFromSuperview();
        show();
        // A nil view means the point is converted from window coordinates. value() throws if no
        // row lies under the start point. For example, y 130 becomes table y 66, which is row 1 of
        // 3.
        const auto touched = table->cellForRowAtIndexPath(
            table->indexPathForRowAtPoint(table->convertPointFromView(c.from, nullptr)).value());
        platform::TouchSession finger(*window, c.from);
        // The row is highlighted at touch-down, before any move.
        EXPECT_TRUE(touched->isHighlighted());
        // Ten equal steps make the finger cross any threshold partway through the stroke. "just
        // past a tap's slack" travels 11 points. "a shaky tap" travels about 5.8 points (the root
        // of 25 + 9) and still selects.
        for (int step = 1; step <= 10; ++step)
            finger.moveTo(
                CGPointMake(c.from.x + (c.to.x - c.from.x) * step / 10, c.from.y + (c.to.y - c.from.y) * step / 10));
        // The row goes dark as soon as the finger is on a drag.
        EXPECT_EQ(touched->isHighlighted(), c.selects);
        finger.end();
        settle();
        // A lone select is expected for the shaky tap. Otherwise the log must be empty, and a
        // failure prints its first entry.
        if (c.selects)
            EXPECT_EQ(rows->events.size(), 1u);
        else
            EXPECT_TRUE(rows->events.empty()) << rows->events.front();
        // No cell may stay highlighted in any case.
        for (auto& cell : table->visibleCells())
            EXPECT_FALSE(cell->isHighlighted());
    }
}

TEST_F(TableViewTest, HeaderAndFooterHeightsPlaceTheRows)
{
    struct Case {
        const char* name;
        UITableViewStyle style;
        std::optional<CGFloat> header;
        bool tableHeader;
        CGFloat firstRowY, secondSectionFirstRowY;
    };
    // Two sections of three 40-point rows.
    const Case cases[] = {
        {"plain, no header", UITableViewStyle::Plain, std::nullopt, false, 0, 120},
        {"plain, 12-point headers", UITableViewStyle::Plain, 12, false, 12, 144},
        {"grouped, standard heights", UITableViewStyle::Grouped, std::nullopt, false, 17.5, 17.5 + 120 + 17.5 + 17.5},
        {"grouped, 12-point headers", UITableViewStyle::Grouped, 12, false, 12, 12 + 120 + 17.5 + 12},
        {"plain, table header view", UITableViewStyle::Plain, std::nullopt, true, 100, 220},
    };
    // The case numbers follow from the headers. Plain with 12-point headers gives 12 + 120 + 12 =
    // 144, with no footer gap. Grouped standard puts 17.5 above section 0, then 120 of rows, a
    // 17.5 footer and a 17.5 header, giving 172.5. Grouped with 12-point headers gives 12 + 120 +
    // 17.5 + 12 = 161.5. A 100-point table header pushes every row down by 100.
    for (const auto& c : cases) {
        rows = std::make_shared<NumberedRows>();
        rows->rows = {3, 3};
        rows->rowHeight = 40;
        rows->headerHeight = c.header;
        if (table)
            table->removeFromSuperview();
        show(c.style);
        // The header view is set after show(). The rects below expect it to count already, so
        // setting it must lay the table out again.
        if (c.tableHeader)
            table->setTableHeaderView(UIView::create(CGRectMake(0, 0, 10, 100)));
        EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)), CGRectMake(0, c.firstRowY, 375, 40))
            << c.name;
        EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)).origin.y, c.secondSectionFirstRowY)
            << c.name;
        auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1));
        ASSERT_NE(cell, nullptr) << c.name;
        // The cell's frame must equal the computed rect, so placement and calculation agree.
        EXPECT_EQ(cell->frame().origin.y, c.secondSectionFirstRowY) << c.name;
    }
}

TEST_F(TableViewTest, DelegateHeaderViewsSitAboveTheirSections)
{
    struct WithHeaders : NumberedRows {
        int made = 0;
        std::shared_ptr<UIView> viewForHeaderInSection(UITableView*, long section) override
        {
            ++made;
            auto view = UIView::create();
            // Tag 100 + section records which section asked for the view.
            view->setTag(100 + section);
            return view;
        }
    };
    auto headers = std::make_shared<WithHeaders>();
    headers->rows = {2, 2};
    headers->headerHeight = 30;
    // rows now points at the subclass, so show() installs the subclass as both data source and
    // delegate.
    rows = headers;
    show(UITableViewStyle::Grouped);
    auto second = table->headerViewForSection(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->tag(), 101);
    // The y value is section 0's 30-point header, plus two 44-point rows (88), plus the grouped
    // 17.5 footer, which is 135.5. The height of 30 comes from headerHeight.
    EXPECT_EQ(second->frame(), CGRectMake(0, 30 + 88 + 17.5, 375, 30));
    // Exactly one header view is asked for per section.
    EXPECT_EQ(headers->made, 2);
}

TEST_F(TableViewTest, TouchingAnIndexLetterShowsItsSection)
{
    rows->rows = {20, 20, 20};
    rows->indexTitles = {"A", "B", "C"};
    show();
    ASSERT_EQ(table->sectionIndexTitles(), rows->indexTitles);
    UIView* letterB = nullptr;
    // The search looks two levels down for an on-screen view whose text is "B".
    for (auto& view : table->subviews())
        for (auto& child : view->subviews())
            if (child->displayedText() == "B" && child->isVisibleOnScreen())
                letterB = child.get();
    ASSERT_NE(letterB, nullptr);
    tap(centerOf(*letterB));
    EXPECT_EQ(rows->events, (std::vector<std::string>{"index B 1"}));
    // Section 1 starts after section 0's 20 rows: 20 × 44 = 880. A plain table with no headers
    // adds no gap.
    EXPECT_EQ(table->contentOffset().y, 20 * 44);

    // A section the table does not have (the city list answers a letter's position on a
    // one-section table): the table stays where it is.
    rows->indexAnswer = 7;
    // Index 2 sends title "C". The delegate answers section 7 of three, and the offset does not
    // change.
    table->sectionIndexTouched(2);
    ASSERT_FALSE(rows->events.empty());
    EXPECT_EQ(rows->events.back(), "index C 2");
    EXPECT_EQ(table->contentOffset().y, 20 * 44);
}

TEST_F(TableViewTest, ScrollToRowPlacesItAtTheChosenEdge)
{
    show();
    struct Case {
        long row;
        UITableViewScrollPosition position;
        CGFloat offset;
    };
    const Case cases[] = {
        {12, UITableViewScrollPosition::Bottom, 13 * 44 - 440}, {30, UITableViewScrollPosition::Top, 30 * 44},
        {30, UITableViewScrollPosition::Middle, 30 * 44 + 22 - 220},
        {99, UITableViewScrollPosition::Top, 4400 - 440},   // no further than the end
        {500, UITableViewScrollPosition::Top, 4400 - 440},  // no such row: stays
    };
    // Cases run in sequence. Row 12 at the bottom puts its bottom edge (572) at the view's bottom,
    // giving 132. Row 30 at the middle puts its centre (1342) at half the height (220), giving
    // 1122. Row 99 at the top would be 4356, which is clamped to 3960. Row 500 does not exist, so
    // the offset stays at 3960.
    for (const auto& c : cases) {
        table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(c.row, 0), c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.offset) << c.row;
    }
    // An animated scroll back to the top has landed after animationDuration, with row 0 first.
    table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPosition::Top, true);
    advance(UIScrollView::animationDuration);
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(shownTexts().front(), "0-0");
}

TEST_F(TableViewTest, ADataSourceWithoutCellsShowsEmptyRows)
{
    struct NoCells : UITableViewDataSource {
        long numberOfRowsInSection(UITableView*, long) override { return 2; }
        std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView*, const NSIndexPath&) override
        {
            // Returning no cell still leaves one visible cell for each of the two rows.
            return nullptr;
        }
    };
    auto source = std::make_shared<NoCells>();
    table = UITableView::create(CGRectMake(0, 0, 375, 400));
    table->setDataSource(source);
    window->addSubview(table);
    settle();
    EXPECT_EQ(table->visibleCells().size(), 2u);
}

}  // namespace
