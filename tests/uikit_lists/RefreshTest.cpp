#include "platform/foundation/NSCalendar.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/RefreshFooter.h"
#include "platform/uikit/RefreshHeader.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "tests/uikit_lists/ListsFixture.h"

#include <optional>

namespace {

struct Rows : UITableViewDataSource {
    long count = 3;
    long numberOfRowsInSection(UITableView*, long) override { return count; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView* table, const NSIndexPath&) override
    {
        auto cell = table->dequeueReusableCellWithIdentifier("cell");
        return cell ? cell : UITableViewCell::create(UITableViewCellStyle::Default, std::string("cell"));
    }
};

class RefreshTest : public ListsTest {
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        table = UITableView::create(CGRectMake(0, 64, 375, 603));
        table->setDataSource(rows);
        window->addSubview(table);
        settle();
    }
    std::shared_ptr<RefreshHeader> installHeader()
    {
        auto header = RefreshHeader::headerWithRefreshingBlock([this] { ++refreshes; });
        table->setRefreshHeader(header);
        settle();
        return header;
    }
    std::shared_ptr<RefreshFooter> installFooter()
    {
        auto footer = RefreshFooter::footerWithRefreshingBlock([this] { ++loads; });
        table->setRefreshFooter(footer);
        settle();
        return footer;
    }
    // A date in the device's time zone (Asia/Shanghai).
    static NSDate localDate(int year, int month, int day, int hour, int minute)
    {
        NSDateComponents c;
        c.year = year, c.month = month, c.day = day, c.hour = hour, c.minute = minute;
        return NSCalendar::currentCalendar().dateFromComponents(c);
    }

    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<UITableView> table;
    int refreshes = 0;
    int loads = 0;
};

TEST_F(RefreshTest, PullingPastTheHeaderAndLettingGoRefreshesUntilEnded)
{
    auto header = installHeader();
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");
    EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), "最后更新：无记录");

    platform::TouchSession finger(*window, CGPointMake(187, 150));
    finger.moveTo(CGPointMake(187, 200));
    // Pulled 25 points (half the finger's 50): not yet far enough.
    EXPECT_EQ(table->contentOffset().y, -25);
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");
    finger.moveTo(CGPointMake(187, 270));
    EXPECT_EQ(header->stateLabel()->text(), "松开立即刷新");
    finger.end();
    EXPECT_EQ(header->stateLabel()->text(), "正在刷新数据中...");
    EXPECT_TRUE(header->isRefreshing());
    settle();
    EXPECT_EQ(refreshes, 1);
    // It stays in view while the data loads.
    EXPECT_EQ(table->contentOffset().y, -RefreshHeader::height);
    EXPECT_TRUE(header->isVisibleOnScreen());

    clock->set(localDate(2027, 1, 15, 9, 41).timeIntervalSince1970());
    header->endRefreshing();
    settle();
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");
    EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), "最后更新：今天 09:41");
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(RefreshTest, AShortPullSpringsBackWithoutRefreshing)
{
    auto header = installHeader();
    drag(CGPointMake(187, 150), CGPointMake(187, 250));  // 50 points of pull
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_EQ(table->contentOffset().y, 0);
}

TEST_F(RefreshTest, TheLastRefreshTimeOutlivesTheProcess)
{
    clock->set(localDate(2027, 3, 15, 10, 30).timeIntervalSince1970());
    auto header = installHeader();
    header->beginRefreshing();
    settle();
    EXPECT_EQ(refreshes, 1);
    header->endRefreshing();
    settle();  // the defaults are written on the run loop

    // A new launch: the defaults are read again from the file, a new header is made.
    NSUserDefaults::resetStandardUserDefaults();
    advance(3600);
    auto again = installHeader();
    EXPECT_EQ(again->lastUpdatedTimeLabel()->text(), "最后更新：今天 10:30");
    EXPECT_EQ(again->lastUpdatedTime(), localDate(2027, 3, 15, 10, 30));

    // Another key keeps its own time.
    again->setLastUpdatedTimeKey("ticketHeader");
    EXPECT_EQ(again->lastUpdatedTimeLabel()->text(), "最后更新：无记录");
}

TEST_F(RefreshTest, LastUpdatedTextByHowLongAgo)
{
    NSDate now = localDate(2027, 3, 15, 10, 30);
    struct Case {
        std::optional<NSDate> then;
        const char* text;
    };
    const Case cases[] = {
        {std::nullopt, "最后更新：无记录"},
        {localDate(2027, 3, 15, 0, 5), "最后更新：今天 00:05"},
        {localDate(2027, 3, 14, 23, 59), "最后更新：03-14 23:59"},
        // The same day of the month, a month earlier: not "today".
        {localDate(2027, 2, 15, 10, 30), "最后更新：02-15 10:30"},
        {localDate(2026, 12, 31, 18, 0), "最后更新：2026-12-31 18:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefreshHeader::lastUpdatedText(c.then, now), c.text);
}

TEST_F(RefreshTest, TappingTheFooterLoadsMore)
{
    auto footer = installFooter();
    EXPECT_EQ(footer->frame(), CGRectMake(0, 3 * 44, 375, RefreshFooter::height));
    EXPECT_EQ(footer->stateButton()->displayedText(), "点击或上拉加载更多");
    tap(centerOf(*footer->stateButton()));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(footer->stateButton()->displayedText(), "正在加载更多的数据...");
    tap(centerOf(*footer->stateButton()));  // already loading
    EXPECT_EQ(loads, 1);

    // The next page arrives: the footer follows the end of the rows.
    rows->count = 6;
    table->reloadData();
    footer->endRefreshing();
    settle();
    EXPECT_EQ(footer->stateButton()->displayedText(), "点击或上拉加载更多");
    EXPECT_EQ(footer->frame().origin.y, 6 * 44);

    footer->endRefreshingWithNoMoreData();
    tap(centerOf(*footer->stateButton()));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(footer->stateButton()->displayedText(), "已经全部加载完毕");
}

TEST_F(RefreshTest, PullingUpPastTheEndOfALongListLoadsMore)
{
    rows->count = 30;  // 1320 points of rows in a 603-point table
    table->reloadData();
    auto footer = installFooter();
    table->setContentOffset(CGPointMake(0, 600));
    drag(CGPointMake(187, 600), CGPointMake(187, 500));
    EXPECT_EQ(loads, 0);  // the footer is not in view yet
    drag(CGPointMake(187, 600), CGPointMake(187, 400));
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(footer->isRefreshing());
    // At rest the footer shows below the last row.
    EXPECT_EQ(table->contentOffset().y, 1320 + RefreshFooter::height - 603);
}

TEST_F(RefreshTest, HeaderAndFooterTogetherAndReplaced)
{
    auto header = installHeader();
    installFooter();
    drag(CGPointMake(187, 150), CGPointMake(187, 400));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(loads, 0);  // a pull down on a short list is no pull up

    // A new header replaces the old one, which leaves the table and its inset.
    auto replacement = installHeader();
    EXPECT_EQ(header->superview(), nullptr);
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_EQ(replacement->superview(), table.get());
}

}  // namespace
