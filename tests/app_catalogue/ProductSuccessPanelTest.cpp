// The success panel of an ordinary gift: its rows, their places on each screen size, and
// the dates and address it derives from the product.
#include "src/catalogue/product/ProductSuccessPanel.h"
#include "platform/foundation/NSDate.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "src/catalogue/home/ProductRow.h"
#include "src/catalogue/product/GiftDates.h"
#include "tests/app_catalogue/ProductFrames.h"
#include "tests/support/PlatformTest.h"

#include <algorithm>
#include <cmath>

namespace {

// Each test builds panels through makePanel and reads their labels and buttons by the text they
// show; every confirm tap on any panel a test makes adds one to confirms.
class ProductSuccessPanelTest : public PlatformTest {
protected:
    // The sample record has every key the panel reads. With validDay 7 and the test clock's day
    // 2027-01-15, the validity row shows 2027-01-22. The panel shows simpleAddress without its
    // leading "地址：".
    static Json product()
    {
        return Json{{"activityTitle", "转发领取洁美-竹纤维毛巾"}, {"name", "竹纤维毛巾"}, {"vendor", "青城百货"},
            {"simpleAddress", "地址：新城区中山东路12号"}, {"fetchTelephone", "0471-6901201"}, {"validDay", 7}};
    }

    // The current date is taken as the share time. layoutIfNeeded runs before the panel is
    // returned, so the frames read by expectFrame are the laid-out ones.
    std::shared_ptr<UIView> makePanel(const Json& record)
    {
        auto panel = ProductSuccessPanel::make(record, NSDate::date(), [this](UIControl*) { ++confirms; });
        panel->layoutIfNeeded();
        return panel;
    }

    // confirms is never reset inside a test, so it counts taps across every panel made in that
    // test.
    int confirms = 0;
};

TEST_F(ProductSuccessPanelTest, SevenRowsInTheirPlacesOnEachScreen)
{
    // X and Y scale design points to each screen. Width is the screen width less a 30*X margin on
    // each side: on a 375-point screen with X at 1 it is 315.
    for (const ScaledScreen& screen : scaledScreens()) {
        DeviceProfile::setCurrent(screen.profile);
        const double X = screen.X, Y = screen.Y;
        const double width = screen.profile.widthPoints - 60 * X;
        auto panel = makePanel(product());
        const std::string device = screen.profile.name;
        // Only x, width and height scale. The top stays at 120 on every screen.
        expectFrame(panel.get(), CGRectMake(30 * X, 120, width, 340 * Y), device);
        EXPECT_EQ(panel->backgroundColor(), UIColor::rgb255(40, 40, 40));

        UILabel* header = labelShowing(*panel, "恭喜您获奖");
        expectFrame(header, CGRectMake(0, 20 * Y, width, 20), device + " header");
        EXPECT_EQ(header->font().pointSize, 18);
        EXPECT_EQ(header->textAlignment(), NSTextAlignment::Center);
        EXPECT_EQ(header->textColor(), UIColor::rgb255(190, 190, 190));

        struct Row {
            const char* title;
            std::string value;
            double titleY, titleWidth, valueY, valueHeight;
        };
        const double step = 23 * Y;
        // Rows two to four sit one step of 23*Y apart from 95*Y. The address value starts at the
        // vendor value's y, 95*Y + 2*step, and is 60*Y tall so that it can wrap. The last two rows
        // restart at a fixed 201*Y and have 100*X titles for their longer labels. The content
        // value alone has an unscaled height of 40.
        const Row rows[] = {
            {"转发内容：", "转发领取洁美-竹纤维毛巾", 55 * Y, 80 * X, 50 * Y, 40},
            {"转发时间：", "2027-01-15", 95 * Y, 80 * X, 95 * Y, 18 * Y},
            {"获奖产品：", "竹纤维毛巾", 95 * Y + step, 80 * X, 95 * Y + step, 18 * Y},
            {"提供商家：", "青城百货", 95 * Y + 2 * step, 80 * X, 95 * Y + 2 * step, 18 * Y},
            {"领取地址：", "新城区中山东路12号", 95 * Y + 3 * step, 80 * X, 95 * Y + 2 * step, 60 * Y},
            {"领取电话：", "0471-6901201", 201 * Y, 100 * X, 201 * Y, 18 * Y},
            {"领取有效期：", "2027-01-22", 201 * Y + step, 100 * X, 201 * Y + step, 18 * Y},
        };
        for (const Row& row : rows) {
            UILabel* title = labelShowing(*panel, row.title);
            expectFrame(title, CGRectMake(10 * X, row.titleY, row.titleWidth, 18 * Y), device + " " + row.title);
            UILabel* value = labelShowing(*panel, row.value);
            expectFrame(value, CGRectMake(130 * X, row.valueY, 160 * X, row.valueHeight), device + " " + row.value);
            EXPECT_EQ(value->numberOfLines(), 0);
            EXPECT_EQ(value->font().pointSize, 13);
            EXPECT_EQ(title->textColor(), UIColor::rgb255(190, 190, 190));
        }
        expectFrame(
            labelShowing(*panel, "逾期未领 自动作废"), CGRectMake(0, 260 * Y, width, 16 * Y), device + " footer");

        ASSERT_EQ(buttonsOf(*panel).size(), 1u) << device;
        UIButton* confirm = buttonsOf(*panel).front();
        expectFrame(confirm, CGRectMake(15 * X, 290 * Y, width - 30 * X, 50 * Y), device + " confirm");
        EXPECT_EQ(confirm->titleForState(UIControlStateNormal), "确定");
        EXPECT_EQ(confirm->titleLabel()->font().pointSize, 28);
        // Each screen's tap adds one to confirms, which gives the 3 checked after the loop.
        confirm->sendActionsForControlEvents(UIControlEventTouchUpInside);
    }
    EXPECT_EQ(confirms, 3);
}

TEST_F(ProductSuccessPanelTest, ARecordWithNothingInItMakesTheWholePanel)
{
    // A record with nothing in it still makes the whole panel.
    auto panel = makePanel(Json::object());
    // Missing keys fall back to defaults, so every row and the confirm button are still built.
    EXPECT_NE(labelShowing(*panel, "转发内容："), nullptr);
    EXPECT_NE(labelShowing(*panel, "2027-01-15"), nullptr);  // validity 0: today
    EXPECT_EQ(buttonsOf(*panel).size(), 1u);
}

// The home list used to show nothing of an address of fewer than three characters while
// the panel showed it whole: one product, two addresses.
TEST_F(ProductSuccessPanelTest, TheListAndThePanelShowOneFetchAddress)
{
    // The first three characters are dropped. "地址：" therefore leaves nothing, and anything shorter
    // than three characters shows empty. A number is taken as its digits: 42345 becomes "45". Null
    // shows empty.
    const std::pair<Json, std::string> cases[] = {
        {"地址：新城区中山东路12号", "新城区中山东路12号"},
        {"地址：", ""},
        {"A1", ""},
        {"地", ""},
        {42345, "45"},
        {nullptr, ""},
    };
    for (const auto& [address, shown] : cases) {
        Json record = product();
        record["simpleAddress"] = address;
        auto cell = DefaultCell::create(UITableViewCellStyle::Default, "product");
        ProductRow::configure(*cell, record);
        EXPECT_EQ(cell->fifthLabel()->text(), shown) << "list " << address.dump();

        auto panel = makePanel(record);
        const auto& views = panel->subviews();
        // The value label is found as the subview right after its title. This relies on the panel
        // adding each value directly after its title.
        const auto title = std::find_if(views.begin(), views.end(), [](const auto& view) {
            auto* label = dynamic_cast<UILabel*>(view.get());
            return label && label->text() == "领取地址：";
        });
        ASSERT_TRUE(title != views.end() && title + 1 != views.end());
        auto* value = dynamic_cast<UILabel*>((title + 1)->get());
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->text(), shown) << "panel " << address.dump();
    }
}

// The last day used to be midnight plus validDay x 86400 seconds: across the end of
// daylight-saving time (a 25-hour day) it fell a day early.
TEST_F(ProductSuccessPanelTest, TheLastDayCountsCalendarDays)
{
    struct Case {
        const char* timeZone;
        double now;
        std::int64_t validDays;
        const char* shareDay;
        const char* lastDay;
    };
    // The Berlin case adds two calendar days from 2026-10-24 and reaches 2026-10-26 even though
    // the 25th has 25 hours. A negative count steps back: -1 from 2027-01-15 gives 2027-01-14.
    const Case cases[] = {
        {"Asia/Shanghai", 1'800'000'000, 0, "2027-01-15", "2027-01-15"},
        {"Asia/Shanghai", 1'800'000'000, 30, "2027-01-15", "2027-02-14"},
        {"Asia/Shanghai", 1'800'000'000, -1, "2027-01-15", "2027-01-14"},
        {"Europe/Berlin", 1'792'836'000, 2, "2026-10-24", "2026-10-26"},  // the clocks go back on the 25th
        {"Europe/Berlin", 1'774'695'600, 2, "2026-03-28", "2026-03-30"},  // forward on the 29th
        {"America/New_York", 1'792'836'000, 9, "2026-10-24", "2026-11-02"},
    };
    for (const Case& c : cases) {
        DeviceProfile profile = DeviceProfile::iphone6();
        profile.timeZone = c.timeZone;
        // The profile's time zone decides where each day begins, so it is set before the clock and
        // before either date is read.
        DeviceProfile::setCurrent(profile);
        clock->set(c.now);
        EXPECT_EQ(GiftDates::shareDay(NSDate::date()), c.shareDay) << c.timeZone;
        EXPECT_EQ(GiftDates::lastValidDay(NSDate::date(), c.validDays), c.lastDay) << c.timeZone << " " << c.validDays;
    }
    // Absurd counts give a date, not a failure.
    EXPECT_FALSE(GiftDates::lastValidDay(NSDate::date(), INT64_MAX).empty());
}

}  // namespace
