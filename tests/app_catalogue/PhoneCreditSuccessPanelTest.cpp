// The panel of a granted phone-credit gift: its six rows in their places on each screen,
// the number and the arrival day it shows, and a product record with nothing in it.
#include "src/catalogue/product/PhoneCreditSuccessPanel.h"
#include "platform/foundation/NSDate.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "tests/app_catalogue/ProductFrames.h"
#include "tests/support/PlatformTest.h"

namespace {

// Shows a panel for a granted gift. The record's title, name, vendor and validDay fill its rows,
// and the arrival day is validDay days after the share day.
class PhoneCreditSuccessPanelTest : public PlatformTest {
protected:
    static Json product()
    {
        return Json{{"activityTitle", "转发领取北疆-移动话费20元"}, {"name", "移动话费20元"}, {"vendor", "北疆通信"},
            {"validDay", 3}};
    }

    std::shared_ptr<UIView> makePanel(const Json& record)
    {
        // The number is fixed, the share day is the platform clock's current date, and each
        // confirm tap increments confirms.
        auto panel =
            PhoneCreditSuccessPanel::make(record, "13912345678", NSDate::date(), [this](UIControl*) { ++confirms; });
        // Layout is forced so the frames are final before they are checked.
        panel->layoutIfNeeded();
        return panel;
    }

    // Counts confirm actions over all screens.
    int confirms = 0;
};

// Rows from the third on sit 23Y apart, starting at 95Y + 23Y = 118Y. Each title label is at 10X
// and each value at 130X, 160X wide.
TEST_F(PhoneCreditSuccessPanelTest, SixRowsInTheirPlacesOnEachScreen)
{
    for (const ScaledScreen& screen : scaledScreens()) {
        DeviceProfile::setCurrent(screen.profile);
        const double X = screen.X, Y = screen.Y;
        const double width = screen.profile.widthPoints - 60 * X;
        auto panel = makePanel(product());
        const std::string device = screen.profile.name;
        expectFrame(panel.get(), CGRectMake(30 * X, 120, width, 260 * Y), device);
        EXPECT_EQ(panel->backgroundColor(), UIColor::rgb255(40, 40, 40));
        expectFrame(labelShowing(*panel, "恭喜您获奖"), CGRectMake(0, 20 * Y, width, 20), device + " header");

        struct Row {
            const char* title;
            const char* value;
            double y, valueHeight;
        };
        // The step between rows scales with Y, so the spacing shrinks or grows with the screen.
        const double step = 23 * Y;
        const Row rows[] = {
            {"客户电话：", "13912345678", 50 * Y, 18},  // the one height not scaled
            {"转发内容：", "转发领取北疆-移动话费20元", 73 * Y, 40 * Y},
            {"转发时间：", "2027-01-15", 95 * Y + step, 18 * Y},
            {"获奖产品：", "移动话费20元", 95 * Y + 2 * step, 18 * Y},
            {"提供商家：", "北疆通信", 95 * Y + 3 * step, 18 * Y},
            {"到账时间：", "2027-01-18", 95 * Y + 4 * step, 18 * Y},
        };
        // Each row checks its title label and its value label, which must wrap (numberOfLines 0).
        for (const Row& row : rows) {
            UILabel* title = labelShowing(*panel, row.title);
            expectFrame(title, CGRectMake(10 * X, row.y, 80 * X, 18 * Y), device + " " + row.title);
            EXPECT_EQ(title->font().pointSize, 13);
            UILabel* value = labelShowing(*panel, row.value);
            expectFrame(value, CGRectMake(130 * X, row.y, 160 * X, row.valueHeight), device + " " + row.value);
            EXPECT_EQ(value->numberOfLines(), 0);
            EXPECT_EQ(value->textColor(), UIColor::rgb255(190, 190, 190));
        }

        ASSERT_EQ(buttonsOf(*panel).size(), 1u) << device;
        UIButton* confirm = buttonsOf(*panel).front();
        expectFrame(confirm, CGRectMake(15 * X, 210 * Y, width - 30 * X, 50 * Y), device + " confirm");
        EXPECT_EQ(confirm->titleForState(UIControlStateNormal), "确定");
        // The button is tapped once per screen, so the final count equals the number of screens
        // that scaledScreens yields.
        confirm->sendActionsForControlEvents(UIControlEventTouchUpInside);
    }
    EXPECT_EQ(confirms, 3);
}

// An empty object, a JSON null and fields of wrong types still give the full panel. It has 14
// subviews, and the fixed number is shown.
TEST_F(PhoneCreditSuccessPanelTest, AProductWithNothingInItStillMakesThePanel)
{
    for (const Json& record : {Json::object(), Json(), Json{{"name", 5}, {"validDay", "x"}, {"vendor", nullptr}}}) {
        auto panel = makePanel(record);
        EXPECT_NE(labelShowing(*panel, "13912345678"), nullptr) << record.dump();
        EXPECT_EQ(panel->subviews().size(), 14u) << record.dump();  // header, six rows of two, the button
        // No validity: the credit arrives today.
        EXPECT_EQ(std::count_if(panel->subviews().begin(), panel->subviews().end(),
                      [](const auto& view) {
                          auto* label = dynamic_cast<UILabel*>(view.get());
                          // With no usable validDay the arrival day equals the share day, so that
                          // text appears in two labels.
                          return label && label->text() == "2027-01-15";
                      }),
            2)
            << record.dump();
    }
}

}  // namespace
