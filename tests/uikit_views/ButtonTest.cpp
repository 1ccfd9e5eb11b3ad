/*
 * Tests how the button picks its title, title colour and attributed title for each control state.
 * It also checks how layout places the image view and title label with and without overridden
 * content rectangles, and how sizeToFit measures. The image helper draws an empty bitmap at scale
 * 1, so an image's point size equals the size asked for. Tests either add the button to the window
 * and run until idle, or call layoutIfNeeded directly, before reading frames.
 */
#include "platform/graphics/UIGraphics.h"
#include "platform/uikit/UIButton.h"
#include "tests/uikit_views/ViewsTest.h"

#include <cmath>

namespace {

class ButtonTest : public ViewsTest {
protected:
    // A plain image of `size` points at scale 1.
    static std::shared_ptr<UIImage> image(CGSize size)
    {
        // opaque is false and scale is 1, so points equal pixels.
        UIGraphicsBeginImageContextWithOptions(size, false, 1);
        auto out = UIGraphicsGetImageFromCurrentImageContext();
        // The context ends after the image is taken, which keeps the graphics context stack
        // balanced.
        UIGraphicsEndImageContext();
        return out;
    }
};

TEST_F(ButtonTest, AStateWithoutItsOwnValuesShowsTheNormalOnes)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTitle("登录", UIControlStateNormal);
    // No highlighted title is set, so highlighted falls back to normal. Selected has its own
    // title, which wins even while highlighted.
    button->setTitle("已选", UIControlStateSelected);
    button->setTitleColor(UIColor::redColor(), UIControlStateNormal);

    EXPECT_EQ(button->currentTitle(), "登录");
    EXPECT_EQ(button->displayedText(), "登录");
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitle(), "登录") << "highlighted falls back to normal";
    EXPECT_EQ(button->currentTitleColor(), UIColor::redColor());
    button->setHighlighted(false);
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "已选");
    EXPECT_EQ(button->titleLabel()->text(), "已选") << "the label follows the state";
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitle(), "已选") << "selected and highlighted: the selected title";
    button->setSelected(false);
    button->setHighlighted(false);
    EXPECT_EQ(button->titleLabel()->text(), "登录");

    // An attributed title wins over the plain one.
    NSMutableAttributedString underlined("忘记密码？");
    underlined.addAttribute(NSUnderlineStyleAttributeName, NSUnderlineStyleSingle, NSMakeRange(0, 5));
    // Set for the normal state, the attributed title replaces the plain normal title. The label
    // then holds an equal attributed string.
    button->setAttributedTitle(underlined, UIControlStateNormal);
    EXPECT_EQ(button->displayedText(), "忘记密码？");
    ASSERT_TRUE(button->titleLabel()->attributedText());
    EXPECT_EQ(*button->titleLabel()->attributedText(), underlined);
}

TEST_F(ButtonTest, DefaultTitleColoursDependOnTheType)
{
    auto custom = UIButton::buttonWithType(UIButtonType::Custom);
    auto system = UIButton::buttonWithType(UIButtonType::System);
    // With no colour set, custom buttons show white and system buttons show rgb 0,122,255.
    EXPECT_EQ(custom->currentTitleColor(), UIColor::whiteColor());
    EXPECT_EQ(system->currentTitleColor(), UIColor::rgb255(0, 122, 255));
}

// An image at the left, vertically centred, and the title to its right, the way the
// application's small text buttons place them.
class ForgetStyleButton : public UIButton {
    MORAVI_CREATE(ForgetStyleButton)
    CGRect imageRectForContentRect(CGRect r) const override { return CGRectMake(0, (r.size.height - 15) / 2, 15, 15); }
    // The title starts at x 20 and y 5 and runs to the content's right and bottom edges. 120×30
    // gives 100×25, and 200×50 gives 180×45.
    CGRect titleRectForContentRect(CGRect r) const override
    {
        return CGRectMake(20, 5, r.size.width - 20, r.size.height - 5);
    }

protected:
    // The constructor is protected, so instances are made only through create.
    ForgetStyleButton() = default;
};

TEST_F(ButtonTest, OverriddenRectanglesPlaceTheImageViewAndTitleLabel)
{
    auto button = ForgetStyleButton::create();
    button->setFrame(CGRectMake(10, 10, 120, 30));
    // The image is 30×30, but the override's 15×15 sets the image view's frame.
    button->setImage(image(CGSizeMake(30, 30)), UIControlStateNormal);
    button->setTitle("忘记密码？", UIControlStateNormal);
    window->addSubview(button);
    runUntilIdle();  // the layout pass

    // The image is centred vertically: (30 - 15) / 2 = 7.5, and for the 50-high frame below, (50 -
    // 15) / 2 = 17.5.
    EXPECT_EQ(button->imageView()->frame(), CGRectMake(0, 7.5, 15, 15));
    EXPECT_EQ(button->titleLabel()->frame(), CGRectMake(20, 5, 100, 25));

    // A new size lays out again through the same overrides.
    button->setFrame(CGRectMake(10, 10, 200, 50));
    runUntilIdle();
    EXPECT_EQ(button->imageView()->frame(), CGRectMake(0, 17.5, 15, 15));
    EXPECT_EQ(button->titleLabel()->frame(), CGRectMake(20, 5, 180, 45));
}

TEST_F(ButtonTest, WithoutOverridesImageAndTitleSitSideBySideAsOneCentredRun)
{
    auto button = UIButton::create(CGRectMake(0, 0, 200, 60));
    button->setImage(image(CGSizeMake(20, 20)), UIControlStateNormal);
    button->setTitle("登录/注册", UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    button->layoutIfNeeded();

    CGRect imageRect = button->imageView()->frame();
    CGRect titleRect = button->titleLabel()->frame();
    EXPECT_EQ(imageRect.size, CGSizeMake(20, 20));
    // The 20-point image is centred in 60 points: (60 - 20) / 2 = 20.
    EXPECT_EQ(imageRect.minY(), 20);
    EXPECT_DOUBLE_EQ(titleRect.minX(), imageRect.maxX()) << "the title follows the image";
    EXPECT_GT(titleRect.width(), 40) << "five characters of 12 points";
    // The margins left of the image and right of the title are equal.
    EXPECT_NEAR(imageRect.minX() - 0, 200 - titleRect.maxX(), 0.01) << "the run is centred";
    EXPECT_NEAR(titleRect.midY(), 30, 0.01);

    // Left alignment and insets move the run.
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    button->setContentEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 0));
    button->setTitleEdgeInsets(UIEdgeInsetsMake(0, 5, 0, 0));
    button->layoutIfNeeded();
    // The content inset puts the image at 10. The 20-point image ends at 30, and the title's
    // 5-point inset puts the title at 35.
    EXPECT_EQ(button->imageView()->frame().minX(), 10);
    EXPECT_EQ(button->titleLabel()->frame().minX(), 35);
}

TEST_F(ButtonTest, SizeToFitWrapsImageTitleAndContentInsets)
{
    auto button = UIButton::create();
    button->setImage(image(CGSizeMake(20, 30)), UIControlStateNormal);
    button->setContentEdgeInsets(UIEdgeInsetsMake(2, 3, 4, 5));
    button->sizeToFit();
    // Width is 20 + 3 + 5 = 28 and height is 30 + 2 + 4 = 36; with no title, only the image adds
    // size.
    EXPECT_EQ(button->frame().size, CGSizeMake(28, 36));
}

}  // namespace
