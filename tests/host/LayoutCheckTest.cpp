// The layout check on small screens built for each case: what it must report, and what it
// must leave alone (content scrolled away, a list whose inset clears the bar over it).
#include "platform/host/LayoutCheck.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/PlatformTest.h"

#include <functional>
#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// Every label gets the same 15-point system font, so the cases differ only in text and frame.
std::shared_ptr<UILabel> textLabel(const std::string& text, CGRect frame)
{
    auto made = UILabel::create(frame);
    made->setText(text);
    made->setFont(UIFont::systemFontOfSize(15));
    return made;
}

std::shared_ptr<UIButton> titledButton(const std::string& title, CGRect frame)
{
    auto made = UIButton::buttonWithType(UIButtonType::Custom);
    made->setFrame(frame);
    made->setTitle(title, UIControlStateNormal);
    return made;
}

std::shared_ptr<UIView> paintedBar(CGRect frame)
{
    auto made = UIView::create(frame);
    // A view from UIView::create with no colour is clear, as the touch cases below show; the white
    // background is what makes this one hide what lies under it.
    made->setBackgroundColor(UIColor::whiteColor());
    return made;
}

// A list 375 x 667 whose content (1000 high) ends in a button, under a bar over its last 49
// points (a tab bar), with `bottomInset`.
void listUnderPaintedBar(UIView& screen, CGFloat bottomInset, CGFloat scrolledTo)
{
    auto list = UIScrollView::create(CGRectMake(0, 0, 375, 667));
    list->setContentSize(CGSizeMake(375, 1000));
    // Worked numbers: the furthest offset is 1000 + inset - 667. With inset 0 that is 333, and the
    // content's last 49 points (951 to 1000) sit at 618 to 667 under the bar. With inset 49 it is
    // 382, and the button ends at 1000 - 382 = 618, just above the bar.
    list->setContentInset(UIEdgeInsetsMake(0, 0, bottomInset, 0));
    list->addSubview(titledButton("更多", CGRectMake(0, 956, 375, 44)));
    list->setContentOffset(CGPointMake(0, scrolledTo));
    screen.addSubview(list);
    // Added after the list, so the bar lies above it.
    screen.addSubview(paintedBar(CGRectMake(0, 618, 375, 49)));
}

// A page of text 100 points high laid out in a scroll view at `top` (to 600) under a
// 50-point strip over the screen's top, the content inset `insetTop` (a web page under
// its page's strip).
void pageUnderStrip(UIView& screen, CGFloat top, CGFloat insetTop)
{
    // The frame always ends at y 600: top 0 makes it 600 high and top 50 makes it 550.
    auto page = UIScrollView::create(CGRectMake(0, top, 375, 600 - top));
    page->setContentSize(CGSizeMake(375, 100));
    page->setContentInset(UIEdgeInsetsMake(insetTop, 0, 0, 0));
    // Offsetting by -insetTop rests the content just below the inset. With insetTop 50, the label
    // at content y 8 shows at y 58, clear of the 50-point strip. With 0, it stays at 8 to 28 under
    // the strip, and 100 points of content in a taller frame cannot scroll.
    page->setContentOffset(CGPointMake(0, -insetTop));
    page->addSubview(textLabel("Ostrel 本地推广联盟", CGRectMake(8, 8, 300, 20)));
    screen.addSubview(page);
    auto strip = paintedBar(CGRectMake(0, 0, 375, 50));
    strip->setBackgroundColor(UIColor::lightGrayColor());
    screen.addSubview(strip);
}

// A grey box `boxWidth` wide holding a field 272 wide (the registration box and its
// phone-number row) showing `text`, the field focused when `editing`.
void fieldInBox(UIView& screen, CGFloat boxWidth, bool editing, const char* text = "13800138000138001380013800138000")
{
    auto box = UIView::create(CGRectMake(44, 150, boxWidth, 90));
    box->setBackgroundColor(UIColor::white(0.9));
    // Worked numbers: the box spans x 44 to 44 + boxWidth. With 232 it ends at 276, while the
    // 272-wide field reaches 316, which is 40 points past the box. With 272 both end at 316.
    auto holder = UIView::create(CGRectMake(0, 0, 272, 90));  // clear, as a row's holder is
    auto field = UITextField::create(CGRectMake(0, 0, 272, 45));
    field->setText(text);
    holder->addSubview(field);
    box->addSubview(holder);
    screen.addSubview(box);
    if (editing)
        field->becomeFirstResponder();
}

// A form 367 high at the screen's bottom, its content as tall ending in a button, with the
// keyboard up over more than half of it; the content inset grown by what the keyboard
// covers when `inset`.
void formUnderKeyboard(UIView& screen, bool inset, bool scrolls = true)
{
    auto form = UIScrollView::create(CGRectMake(0, 300, 375, 367));
    // The form spans y 300 to 667, and the button at content y 300 to 344 shows at 600 to 644. The
    // cases expect the keyboard to cover the form's last 216 points, which puts the button under
    // it.
    form->setContentSize(CGSizeMake(375, 367));
    form->setScrollEnabled(scrolls);
    form->addSubview(titledButton("登录", CGRectMake(100, 300, 175, 44)));
    form->addSubview(textLabel("是否同意《用户协议》", CGRectMake(10, 250, 200, 20)));
    screen.addSubview(form);
    // The keyboard is shown before the inset is set, because the inset is read from the shown
    // keyboard's height.
    platform::Keyboard::shared().show();
    if (inset)
        form->setContentInset(UIEdgeInsetsMake(0, 0, platform::Keyboard::shared().shownFrame().height(), 0));
}

// A label over a dark bar under the status bar, drawn in `style`.
void barInStyle(UIView& screen, UIStatusBarStyle style, const UIColor& under)
{
    auto bar = paintedBar(CGRectMake(0, 0, 375, 64));
    bar->setBackgroundColor(under);
    screen.addSubview(bar);
    // The style is set on the shared application; the fixture and the case loop put it back to
    // Default.
    UIApplication::sharedApplication()->setStatusBarStyle(style);
}

// One scenario. build adds views to the window it is given and may change the shared keyboard or
// status bar.
struct Case {
    const char* name;
    std::function<void(UIView&)> build;
    const char* fault;  // a part of the first fault expected; "" for none
};

class LayoutCheckTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The keyboard is a process-wide singleton, so it is cleared before and after each test.
        platform::Keyboard::shared().reset();
    }
    void TearDown() override
    {
        platform::Keyboard::shared().reset();
        // Cases hide the status bar and change its style; these are restored so later tests start
        // from the defaults.
        UIApplication::sharedApplication()->setStatusBarHidden(false);
        UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::Default);
        PlatformTest::TearDown();
    }
};

TEST_F(LayoutCheckTest, ReportsWhatAPersonCannotReadOrReachAndNothingElse)
{
    const Case cases[] = {
        {"a text that fits", [](UIView& s) { s.addSubview(textLabel("剩余20份", CGRectMake(10, 100, 200, 20))); }, ""},
        {"a text wider than its label",
            [](UIView& s) { s.addSubview(textLabel("使用第三方账号登陆", CGRectMake(10, 100, 60, 20))); },
            "cut: its text needs"},
        {"wrapped lines taller than their label",
            [](UIView& s) {
                auto wrapped =
                    textLabel("请填写归属内蒙古正常使用的手机号码，异地、销户、欠费、停机等异常号码将无法为您赠送。",
                        CGRectMake(10, 100, 120, 20));
                // With no line limit the text wraps in 120 points, and the lines need far more
                // than the label's 20.
                wrapped->setNumberOfLines(0);
                s.addSubview(wrapped);
            },
            "points up and down"},
        {"a text cut by a holder that clips",
            [](UIView& s) {
                auto holder = UIView::create(CGRectMake(10, 100, 40, 40));
                holder->setClipsToBounds(true);
                // The label spans x 25 to 65 in a holder that clips at 40.
                holder->addSubview(textLabel("确定", CGRectMake(25, 10, 40, 20)));
                s.addSubview(holder);
            },
            "its text is cut by its holder"},
        {"a text drawn over another",
            [](UIView& s) {
                s.addSubview(textLabel("使用第三方账号登陆", CGRectMake(10, 100, 200, 20)));
                // "登录" (60 to 120, 105 to 125) overlaps the first label (10 to 210, 100 to 120)
                // and is added later, so it is drawn over it.
                s.addSubview(textLabel("登录", CGRectMake(60, 105, 60, 20)));
            },
            "its text lies under the text of \"登录\""},
        {"a text under a view that paints",
            [](UIView& s) {
                s.addSubview(textLabel("使用第三方账号登陆", CGRectMake(10, 100, 200, 20)));
                // The bar at y 90 to 110 covers the top of the label at 100 to 120.
                s.addSubview(paintedBar(CGRectMake(0, 90, 375, 20)));
            },
            "its text lies under UIView"},
        {"a control partly off the screen",
            [](UIView& s) { s.addSubview(titledButton("确定", CGRectMake(300, 600, 100, 44))); },
            "\"确定\" (UIButton): lies partly off the screen"},
        {"a control below the screen",
            [](UIView& s) { s.addSubview(titledButton("确定", CGRectMake(100, 700, 100, 44))); },
            "lies off the screen"},
        {"a control under a clear view that takes touches",
            [](UIView& s) {
                s.addSubview(titledButton("确定", CGRectMake(100, 300, 100, 44)));
                // The clear view (y 320 to 420) overlaps the button (300 to 344) and keeps its
                // default of taking touches.
                s.addSubview(UIView::create(CGRectMake(0, 320, 375, 100)));
            },
            "lies under UIView, which takes its touches"},
        {"a control under a clear view that lets touches through",
            [](UIView& s) {
                s.addSubview(titledButton("确定", CGRectMake(100, 300, 100, 44)));
                auto glass = UIView::create(CGRectMake(0, 320, 375, 100));
                // With touches turned off, the same overlap is expected to report nothing.
                glass->setUserInteractionEnabled(false);
                s.addSubview(glass);
            },
            ""},
        {"a control under the keyboard",
            [](UIView& s) {
                s.addSubview(titledButton("登录", CGRectMake(100, 600, 100, 44)));
                platform::Keyboard::shared().show();
            },
            "lies under the keyboard"},
        {"a control beyond its scroll view's content",
            [](UIView& s) {
                auto scroll = UIScrollView::create(CGRectMake(0, 0, 375, 667));
                // The content is exactly as tall as the view, so it cannot scroll, and the button
                // at y 700 stays out of reach.
                scroll->setContentSize(CGSizeMake(375, 667));
                scroll->addSubview(titledButton("确定", CGRectMake(100, 700, 100, 44)));
                s.addSubview(scroll);
            },
            "lies beyond where its UIScrollView scrolls"},
        {"a list's text under the keyboard",
            [](UIView& s) {
                s.addSubview(textLabel("领取地址", CGRectMake(10, 600, 200, 20)));
                platform::Keyboard::shared().show();
            },
            "\"领取地址\" (UILabel): its text lies under the keyboard"},
        {"a list's text under the keyboard, behind an alert whose field raised it",
            [](UIView& s) {
                s.addSubview(textLabel("领取地址", CGRectMake(10, 600, 200, 20)));
                s.addSubview(titledButton("领取", CGRectMake(10, 300, 100, 44)));
                auto alert = UIAlertView::create(std::string("请输入密码"), std::nullopt,
                    std::weak_ptr<UIAlertViewDelegate>(), std::string("取消"), std::vector<std::string>{"确定"});
                alert->setAlertViewStyle(UIAlertViewStyle::SecureTextInput);
                // The empty expectation means that text behind a shown alert is not checked
                // against the keyboard its field raised.
                alert->show();
            },
            ""},
        {"a form under the keyboard without an inset", [](UIView& s) { formUnderKeyboard(s, false); },
            "UIScrollView: its last 216 points lie under the keyboard beyond its content inset"},
        {"a form that does not scroll, its button under the keyboard",
            [](UIView& s) { formUnderKeyboard(s, false, false); },
            "\"登录\" (UIButton): lies under the keyboard, and its UIScrollView cannot bring it out"},
        {"a form under the keyboard whose inset lets it scroll all above it",
            [](UIView& s) { formUnderKeyboard(s, true); }, ""},
        {"a list's end under a bar without an inset", [](UIView& s) { listUnderPaintedBar(s, 0, 333); },
            "its last 49 points lie under UIView beyond its content inset"},
        {"a list's end above a bar with the bar's inset, scrolled to the end",
            [](UIView& s) { listUnderPaintedBar(s, 49, 382); }, ""},
        {"a list's end above a bar, scrolled away", [](UIView& s) { listUnderPaintedBar(s, 49, 0); }, ""},
        {"a short page's first line under a strip over its top", [](UIView& s) { pageUnderStrip(s, 0, 0); },
            "\"Ostrel 本地推广联盟\" (UILabel): its text lies under UIView, and its scroll view cannot bring it "
            "into sight"},
        {"a page below the strip", [](UIView& s) { pageUnderStrip(s, 50, 0); }, ""},
        {"a page under a strip with an inset as tall", [](UIView& s) { pageUnderStrip(s, 0, 50); }, ""},
        {"a control under the status bar",
            [](UIView& s) { s.addSubview(titledButton("返回", CGRectMake(0, 8, 60, 44))); },
            "\"返回\" (UIButton): lies under the status bar"},
        {"a text under the status bar", [](UIView& s) { s.addSubview(textLabel("注册", CGRectMake(160, 4, 60, 20))); },
            "\"注册\" (UILabel): its text lies under the status bar"},
        {"a control and a text just below the status bar",
            [](UIView& s) {
                // Starting at y 20 rather than 8 and 4, both are expected to clear the status bar.
                s.addSubview(titledButton("返回", CGRectMake(0, 20, 60, 44)));
                s.addSubview(textLabel("注册", CGRectMake(160, 32, 60, 20)));
            },
            ""},
        {"a control in the status bar's band while the bar hides",
            [](UIView& s) {
                s.addSubview(titledButton("返回", CGRectMake(0, 8, 60, 44)));
                // While the bar is hidden, the same button as two cases earlier is expected to
                // pass.
                UIApplication::sharedApplication()->setStatusBarHidden(true);
            },
            ""},
        {"white ink on a pale screen",
            [](UIView& s) { barInStyle(s, UIStatusBarStyle::LightContent, UIColor::white(0.9)); },
            "the status bar's white ink: reads at 1.2:1 on what lies under its carrier (3:1 at least)"},
        {"white ink on a dark bar",
            [](UIView& s) { barInStyle(s, UIStatusBarStyle::LightContent, UIColor::rgb255(40, 40, 60)); }, ""},
        {"dark ink on a dark bar", [](UIView& s) { barInStyle(s, UIStatusBarStyle::Default, UIColor::white(0.15)); },
            "the status bar's dark ink: reads at"},
        {"dark ink on a pale screen", [](UIView& s) { barInStyle(s, UIStatusBarStyle::Default, UIColor::white(0.9)); },
            ""},
        {"a field showing a long number past its box", [](UIView& s) { fieldInBox(s, 232, false); },
            "(UITextField): its text reaches"},
        {"a field being edited, wider than its box", [](UIView& s) { fieldInBox(s, 232, true, ""); },
            "its text and caret run up to 40 points past the box UIView draws behind it"},
        {"a field drawing its border past its box",
            [](UIView& s) {
                fieldInBox(s, 232, false, "");
                // Reaches the field through the tree fieldInBox builds: the box is the window's
                // last subview, the holder is its first child and the field is the holder's first
                // child.
                auto* field = static_cast<UITextField*>(s.subviews().back()->subviews()[0]->subviews()[0].get());
                // With the border drawn, an empty field still reaches 40 points past the box.
                field->setBorderStyle(UITextBorderStyle::RoundedRect);
            },
            "it reaches 40 points past the box UIView draws behind it"},
        {"a field being edited within its box", [](UIView& s) { fieldInBox(s, 272, true); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a hidden keyboard and the default status bar, because earlier
        // cases may have changed them.
        platform::Keyboard::shared().reset();
        UIApplication::sharedApplication()->setStatusBarHidden(false);
        UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::Default);
        // Each case builds on a new 375 x 667 window.
        auto window = UIWindow::create(CGRectMake(0, 0, 375, 667));
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
        c.build(*window);
        const auto faults = platform::checkLayout();
        if (std::string(c.fault).empty()) {
            // Formatting the faults makes an unexpected report readable in the failure message.
            EXPECT_THAT(platform::formatLayoutFaults(faults), IsEmpty());
            continue;
        }
        // ASSERT returns from the whole test, so a case that reports nothing also skips the cases
        // after it.
        ASSERT_FALSE(faults.empty());
        // Only the first fault is matched; the full list is printed when it does not match.
        EXPECT_THAT(faults[0].line(), HasSubstr(c.fault)) << platform::formatLayoutFaults(faults);
    }
}

}  // namespace
