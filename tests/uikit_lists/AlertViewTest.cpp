/*
 * Exercises the alert view: text fields by style, button indexes counted from the cancel button,
 * delegate reports for taps, the return key and dismissal from code, the dimming layer that blocks
 * touches, stacking of several alerts, and the field's drawn edge, read back from rendered pixels.
 * Answers turns each delegate callback into a string so a test compares one vector. drawnButton
 * finds a button on the top alert by its drawn title, so taps go through hit testing as a finger's
 * would.
 */
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/ViewRenderer.h"
#include "tests/uikit_lists/ListsFixture.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The mean of a drawn pixel's red, green and blue (0-255).
int greyAt(const UIImage& picture, int x, int y)
{
    cairo_surface_t* surface = picture.surface();
    // Flushes pending drawing so the pixel memory is current before it is read.
    cairo_surface_flush(surface);
    // Steps by the surface's stride, which can exceed width × 4, to reach row y.
    const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    // Takes red, green and blue from bits 16, 8 and 0 and ignores alpha. For example, 0xFFC8C8C8
    // gives (200+200+200)/3 = 200.
    return int(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
}

// An alert class that adds nothing, told apart from a plain alert by its class.
class BannerAlertView : public UIAlertView {
    MORAVI_CREATE(BannerAlertView)

protected:
    using UIAlertView::UIAlertView;
};

// Records each answer as the screen's delegate would read it.
struct Answers : UIAlertViewDelegate {
    std::vector<std::string> lines;
    void clickedButtonAtIndex(UIAlertView* alert, long index) override
    {
        // The prefix shows whether the subclass instance itself reached the delegate.
        std::string line = dynamic_cast<BannerAlertView*>(alert) ? "banner" : "plain";
        line += " tag " + std::to_string(alert->tag()) + " button " + std::to_string(index);
        // The text part appears only when the alert has a first field. A field left empty still
        // adds "text " with a trailing space.
        if (UITextField* field = alert->textFieldAtIndex(0))
            line += " text " + field->text();
        lines.push_back(line);
    }
    void didDismissWithButtonIndex(UIAlertView*, long index) override
    {
        // Dismissal is a separate line after the click, so one tap yields two entries.
        lines.push_back("dismissed " + std::to_string(index));
    }
};

class AlertViewTest : public ListsTest {
protected:
    // The shown alert's button with that title, as drawn.
    UIButton* drawnButton(const std::string& title)
    {
        auto alert = UIAlertView::topAlert();
        // With no alert shown, the loop runs over an empty vector and null is returned. Only the
        // alert's direct subviews are searched.
        for (auto& view : alert ? alert->subviews() : std::vector<std::shared_ptr<UIView>>{})
            if (auto* button = dynamic_cast<UIButton*>(view.get()); button && button->displayedText() == title)
                return button;
        return nullptr;
    }

    std::shared_ptr<Answers> answers = std::make_shared<Answers>();
};

TEST_F(AlertViewTest, TappedButtonReachesTheDelegateWithItsIndexAndTheTypedText)
{
    auto alert = BannerAlertView::create("消费电子券", std::nullopt, answers, "取消", std::vector<std::string>{"确定"});
    alert->setAlertViewStyle(UIAlertViewStyle::SecureTextInput);
    alert->setTag(4);
    alert->show();
    std::weak_ptr<UIAlertView> weak = alert;
    // The shown alert must stay alive without this pointer. The expiry check at the end shows it
    // is released once dismissed.
    alert.reset();  // a shown alert keeps itself
    settle();

    auto shown = UIAlertView::topAlert();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisibleOnScreen());
    UITextField* field = shown->textFieldAtIndex(0);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isSecureTextEntry());
    EXPECT_TRUE(field->isFirstResponder());
    // Secure input gives exactly one field, and it is focused on show.
    EXPECT_EQ(shown->textFieldAtIndex(1), nullptr);
    // The typed text starts with a space, hence the two spaces after "text" in the expected line.
    field->insertText(" 12 34");
    shown.reset();

    UIButton* confirm = drawnButton("确定");
    ASSERT_NE(confirm, nullptr);
    tap(centerOf(*confirm));
    // The tapped button is index 1, the first other button, because the cancel button takes 0.
    EXPECT_EQ(answers->lines, (std::vector<std::string>{"banner tag 4 button 1 text  12 34", "dismissed 1"}));
    EXPECT_TRUE(UIAlertView::shownAlerts().empty());
    EXPECT_TRUE(weak.expired());
}

// The field's edge is a light-grey hairline, as the alert's own lines: no dark frame.
TEST_F(AlertViewTest, TheFieldIsEdgedWithALightGreyHairline)
{
    auto alert = UIAlertView::create("领取电子券", std::nullopt, answers, "取消", std::vector<std::string>{"确定"});
    alert->setAlertViewStyle(UIAlertViewStyle::SecureTextInput);
    alert->show();
    settle();
    UITextField* field = alert->textFieldAtIndex(0);
    const CGRect frame = window->convertRectFromView(field->bounds(), field);
    // Rendered at scale 2, one point is two pixels, so the coordinates below are doubled.
    auto picture = renderView(*window, 2);
    // The darkest pixel across the top edge, half-way along.
    const int x = int(frame.midX() * 2);
    int darkest = 255;
    // Scans three pixel rows around the field's top edge, e.g. rows 199–201 for a minY of 100, and
    // keeps the darkest. Above 170 means no dark frame; below 240 means some line is drawn.
    for (int y = int(frame.minY() * 2) - 1; y <= int(frame.minY() * 2) + 1; ++y)
        darkest = std::min(darkest, greyAt(*picture, x, y));
    EXPECT_GT(darkest, 170);
    EXPECT_LT(darkest, 240) << "an edge is drawn";
    alert->dismissWithClickedButtonIndex(0, false);
}

// The keyboard's return key: on to the next field, and from the last one the alert's answer.
TEST_F(AlertViewTest, TheReturnKeyGoesToTheNextFieldThenAnswersAsTheFirstOtherButton)
{
    auto alert = UIAlertView::create("登录", std::nullopt, answers, "取消", std::vector<std::string>{"好", "再说"});
    alert->setAlertViewStyle(UIAlertViewStyle::LoginAndPasswordInput);
    alert->show();
    settle();
    ASSERT_TRUE(alert->textFieldAtIndex(0)->isFirstResponder());
    // The first return moves focus from field 0 to field 1 and reports nothing.
    ASSERT_TRUE(platform::Keyboard::shared().pressReturn());
    EXPECT_TRUE(alert->textFieldAtIndex(1)->isFirstResponder());
    EXPECT_TRUE(answers->lines.empty());
    // Return from the last field answers as button 1 with the empty password field's text and
    // hides the keyboard.
    ASSERT_TRUE(platform::Keyboard::shared().pressReturn());
    EXPECT_EQ(answers->lines, (std::vector<std::string>{"plain tag 0 button 1 text ", "dismissed 1"}));
    EXPECT_FALSE(platform::Keyboard::shared().isShown());
}

TEST_F(AlertViewTest, ButtonIndexesFollowTheCancelButton)
{
    struct Case {
        std::optional<std::string> cancel;
        std::vector<std::string> others;
        const char* press;
        long index;
    };
    // With a cancel button it is 0 and the others count from 1, so the second other is 2. Without
    // one, the first other is 0.
    const Case cases[] = {
        {"取消", {"确定"}, "取消", 0},
        {"取消", {"确定"}, "确定", 1},
        {"取消", {"微信", "QQ"}, "QQ", 2},
        {std::nullopt, {"确定"}, "确定", 0},
    };
    for (const auto& c : cases) {
        answers->lines.clear();
        auto alert = UIAlertView::create("提示", "确定退出？", answers, c.cancel, c.others);
        alert->show();
        // An unknown title returns false and leaves the alert shown, so the next press still
        // works.
        EXPECT_FALSE(alert->pressButtonWithTitle("没有"));
        EXPECT_TRUE(alert->pressButtonWithTitle(c.press));
        ASSERT_FALSE(answers->lines.empty());
        EXPECT_EQ(answers->lines.front(), "plain tag 0 button " + std::to_string(c.index)) << c.press;
        EXPECT_FALSE(alert->isVisible());
    }
}

TEST_F(AlertViewTest, TheDimmedLayerKeepsTouchesFromTheScreen)
{
    int presses = 0;
    auto button = UIButton::create(CGRectMake(0, 600, 375, 60));
    button->addTarget([&](UIControl*) { ++presses; }, UIControlEventTouchUpInside);
    window->addSubview(button);
    auto alert = UIAlertView::create("提示", "您的手有点慢哟", answers, std::nullopt, std::vector<std::string>{"确定"});
    alert->setBackgroundColor(UIColor::rgb255(40, 40, 40));
    alert->show();
    settle();
    // (187, 630) is inside the button (y 600–660), but the dimming layer takes the tap.
    tap(CGPointMake(187, 630));
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(alert->isVisible());

    // Dismissed from code: no click is reported, the screen takes touches again.
    alert->dismissWithClickedButtonIndex(0, true);
    // Dismissal from code reports only didDismiss, with no click line.
    EXPECT_EQ(answers->lines, (std::vector<std::string>{"dismissed 0"}));
    tap(CGPointMake(187, 630));
    EXPECT_EQ(presses, 1);
}

TEST_F(AlertViewTest, NewestAlertIsOnTop)
{
    auto first = UIAlertView::create("一", std::nullopt, answers, "好", std::vector<std::string>{});
    auto second = UIAlertView::create("二", std::nullopt, answers, "好", std::vector<std::string>{});
    first->show();
    second->show();
    EXPECT_EQ(UIAlertView::topAlert(), second);
    // Pressing the top alert's button removes it, and the alert shown before it becomes the top.
    EXPECT_TRUE(UIAlertView::topAlert()->pressButtonWithTitle("好"));
    EXPECT_EQ(UIAlertView::topAlert(), first);
    first->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
}

}  // namespace
