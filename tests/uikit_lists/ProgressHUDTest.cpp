/*
 * Tests the loading overlay. It fills the view it is added to and blocks touches to that view
 * while showing. It leaves the shown list the moment hide is called, and leaves its superview only
 * after the fade when asked to. It also checks the text-only layout and that a delayed hide keeps
 * the overlay alive. The fixture puts a counting button in a full-window screen, so a tap either
 * reaches the button or was swallowed.
 */
#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "tests/uikit_lists/ListsFixture.h"

namespace {

class ProgressHUDTest : public ListsTest {
protected:
    // A screen with a button in its middle.
    void SetUp() override
    {
        ListsTest::SetUp();
        screen = UIView::create(window->bounds());
        button = UIButton::create(CGRectMake(100, 300, 175, 44));
        button->setTitle("领取", UIControlStateNormal);
        button->addTarget([this](UIControl*) { ++presses; }, UIControlEventTouchUpInside);
        screen->addSubview(button);
        window->addSubview(screen);
        settle();
    }

    std::shared_ptr<UIView> screen;
    std::shared_ptr<UIButton> button;
    int presses = 0;
};

TEST_F(ProgressHUDTest, LoadingOverlaySwallowsTouchesUntilHiddenThenLeaves)
{
    auto hud = ProgressHUD::showHUDAddedTo(*screen, true);
    hud->setLabelText("加载中");
    hud->setRemoveFromSuperViewOnHide(true);
    settle();
    // The overlay takes exactly its superview's bounds.
    EXPECT_EQ(hud->frame(), screen->bounds());
    EXPECT_TRUE(hud->label()->isVisibleOnScreen());
    EXPECT_EQ(hud->label()->text(), "加载中");
    ASSERT_EQ(ProgressHUD::shownHUDs().size(), 1u);

    tap(centerOf(*button));
    EXPECT_EQ(presses, 0);

    hud->hide(true);
    EXPECT_FALSE(hud->isShowing());
    EXPECT_TRUE(ProgressHUD::shownHUDs().empty());
    // During the fade the overlay is still attached but no longer blocks.
    tap(centerOf(*button));  // fading out: the screen takes touches again
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(hud->superview(), screen.get());
    // Removal waits for the whole fade, because removeFromSuperViewOnHide is set.
    advance(ProgressHUD::fadeDuration);
    EXPECT_EQ(hud->superview(), nullptr);
}

TEST_F(ProgressHUDTest, TwoOverlaysEachHiddenByItsOwnerOnly)
{
    auto first = ProgressHUD::showHUDAddedTo(*screen, true);
    auto second = ProgressHUD::showHUDAddedTo(*screen, true);
    first->setRemoveFromSuperViewOnHide(true);
    // Hiding one overlay leaves the other showing and still blocking the button.
    first->hide(true);
    advance(ProgressHUD::fadeDuration);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_TRUE(second->isShowing());
    tap(centerOf(*button));
    EXPECT_EQ(presses, 0);
}

TEST_F(ProgressHUDTest, TextTipShowsBelowTheCentreAndHidesAfterItsDelay)
{
    auto tip = ProgressHUD::showHUDAddedTo(*screen, true);
    tip->setMode(ProgressHUDMode::Text);
    tip->setLabelText("请输入密码");
    tip->setMargin(10);
    tip->setYOffset(100);
    tip->setRemoveFromSuperViewOnHide(true);
    tip->hide(true, 2.0);
    std::weak_ptr<ProgressHUD> weak = tip;
    // The pending two-second hide, not the caller, now keeps the overlay alive.
    tip.reset();  // the owner lets go; the pending hide keeps it
    settle();

    auto shown = ProgressHUD::shownHUDs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->labelText(), "请输入密码");
    CGRect panel = shown[0]->panelFrame();
    // The y offset moves the panel's centre 100 points below the screen's centre. x stays centred.
    EXPECT_DOUBLE_EQ(panel.midY(), screen->bounds().midY() + 100);
    EXPECT_DOUBLE_EQ(panel.midX(), screen->bounds().midX());
    CGRect label = shown[0]->label()->frame();
    EXPECT_DOUBLE_EQ(label.origin.x, 10);  // the margin around the text
    // The margin of 10 applies on each side: panel height = label height + 2 × 10.
    EXPECT_DOUBLE_EQ(panel.height(), label.height() + 20);

    // At 1.9 s it is still shown; at 2.0 s it hides. After the fade it is released and removed,
    // leaving only the button in the screen.
    advance(1.9);
    EXPECT_EQ(ProgressHUD::shownHUDs().size(), 1u);
    advance(0.1);
    EXPECT_TRUE(ProgressHUD::shownHUDs().empty());
    advance(ProgressHUD::fadeDuration);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(screen->subviews().size() == 1u);
}

}  // namespace
