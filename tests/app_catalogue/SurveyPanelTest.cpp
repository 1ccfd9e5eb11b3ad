// The survey panel as made for each screen: its groups and options in their places, the
// option buttons tagged by index with their two images, and the bottom of the screen
// left free for the get button.
#include "src/catalogue/product/SurveyPanel.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "src/catalogue/product/SurveyOptions.h"
#include "tests/app_catalogue/ProductFrames.h"
#include "tests/support/PlatformTest.h"

#include <algorithm>
#include <vector>

namespace {

class SurveyPanelTest : public PlatformTest {
protected:
    std::shared_ptr<UIView> makePanel()
    {
        auto panel = SurveyPanel::make([](UIControl*) {}, [](UIControl*) {});
        panel->layoutIfNeeded();
        return panel;
    }
};

TEST_F(SurveyPanelTest, GroupsAndOptionsInTheirPlacesOnEachScreen)
{
    for (const ScaledScreen& screen : scaledScreens()) {
        DeviceProfile::setCurrent(screen.profile);
        const double X = screen.X, Y = screen.Y;
        const double width = screen.profile.widthPoints - 60 * X;
        auto panel = makePanel();
        const std::string device = screen.profile.name;
        // The bottom 44 points stay free, whatever the screen.
        expectFrame(panel.get(), CGRectMake(30 * X, 64, width, screen.profile.heightPoints - 108), device);
        EXPECT_TRUE(panel->isHidden()) << device;
        EXPECT_EQ(panel->backgroundColor(), UIColor::rgb255(40, 40, 40));

        UILabel* heading = labelShowing(*panel, "感谢参与数据调查");
        expectFrame(heading, CGRectMake(0, 20 * Y, width, 20 * Y), device + " heading");
        EXPECT_EQ(heading->font().pointSize, 15);
        EXPECT_EQ(heading->textAlignment(), NSTextAlignment::Center);
        EXPECT_EQ(heading->textColor(), UIColor::rgb255(196, 196, 196));

        const std::pair<const char*, double> groups[] = {{"您的性别：", 50}, {"您的年龄：", 140}, {"您的职业：", 340}};
        for (const auto& [title, top] : groups) {
            UILabel* label = labelShowing(*panel, title);
            expectFrame(label, CGRectMake(15 * X, top * Y, 68 * X, 20 * Y), device + " " + title);
            EXPECT_EQ(label->font().pointSize, 11);
            EXPECT_EQ(label->textColor(), UIColor::rgb255(196, 196, 196));
        }

        // Option i: gender rows from 50, age rows from 140, occupation rows from 340, 33 apart.
        const std::vector<UIButton*> all = buttonsOf(*panel);
        ASSERT_EQ(all.size(), 14u) << device;
        const auto options = Survey::options();
        for (std::size_t i = 0; i < options.size(); ++i) {
            const double row = i < 2 ? 50 + i * 33.0 : i < 8 ? 140 + (i - 2) * 33.0 : 340 + (i - 8) * 33.0;
            const std::string what = device + " " + options[i].text;
            UIButton* button = all[i];
            EXPECT_EQ(button->tag(), long(i)) << what;
            EXPECT_EQ(button->imageForState(UIControlStateNormal), UIImage::imageNamed("normalRadio")) << what;
            EXPECT_EQ(button->imageForState(UIControlStateSelected), UIImage::imageNamed("selectRadio")) << what;
            // The button holds the option's words and takes the taps on them as on its
            // circle, which it draws in its 18-point square at the row's start.
            UILabel* label = labelShowing(*button, options[i].text);
            ASSERT_NE(label, nullptr) << what;
            const CGRect text = CGRectMake(130 * X, row * Y, width - 130 * X * Y, 18 * Y);
            const CGRect onPanel = label->convertRectToView(label->bounds(), panel.get());
            for (auto [shown, designed] : {std::pair{onPanel.minX(), text.minX()}, {onPanel.minY(), text.minY()},
                     {onPanel.width(), text.width()}, {onPanel.height(), text.height()}})
                EXPECT_NEAR(shown, designed, 0.01) << what;
            expectFrame(button, CGRectMake(100 * X, row * Y, std::min(text.maxX(), width) - 100 * X, 18 * Y), what);
            EXPECT_NEAR(button->imageView()->frame().midX(), 9 * Y, 1e-9) << what;
            EXPECT_NEAR(button->imageView()->frame().midY(), 9 * Y, 1e-9) << what;
            EXPECT_EQ(label->font().pointSize, 15);
            EXPECT_EQ(label->textColor(), UIColor::whiteColor());
        }

        UIButton* confirm = all.back();
        EXPECT_EQ(confirm->titleForState(UIControlStateNormal), "确定");
        expectFrame(confirm, CGRectMake(200 * X, (340 + 5 * 33) * Y, 130 * X * Y, 18 * Y), device + " confirm");
        EXPECT_EQ(confirm->titleLabel()->font().pointSize, 15);
        EXPECT_EQ(confirm->titleColorForState(UIControlStateNormal), UIColor::rgb255(196, 196, 196));

        // The rows fit the panel from 568 points up; on the 480-point screen it scrolls to
        // "确定" and the last occupations.
        auto* scrolling = dynamic_cast<UIScrollView*>(panel.get());
        ASSERT_NE(scrolling, nullptr) << device;
        EXPECT_EQ(scrolling->canScrollVertically(), screen.profile.heightPoints == 480) << device;
        EXPECT_GE(scrolling->contentSize().height, confirm->frame().maxY()) << device;
    }
}

}  // namespace
