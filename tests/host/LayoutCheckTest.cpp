// The layout check on small screens built for each case: what it must report, and what it
// must leave alone (content scrolled away, a list whose inset clears the bar over it).
#include "platform/host/LayoutCheck.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/PlatformTest.h"

#include <functional>
#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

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
    made->setBackgroundColor(UIColor::whiteColor());
    return made;
}

// A list 375 x 667 whose content (1000 high) ends in a button, under a bar over its last 49
// points (a tab bar), with `bottomInset`.
void listUnderPaintedBar(UIView& screen, CGFloat bottomInset, CGFloat scrolledTo)
{
    auto list = UIScrollView::create(CGRectMake(0, 0, 375, 667));
    list->setContentSize(CGSizeMake(375, 1000));
    list->setContentInset(UIEdgeInsetsMake(0, 0, bottomInset, 0));
    list->addSubview(titledButton("更多", CGRectMake(0, 956, 375, 44)));
    list->setContentOffset(CGPointMake(0, scrolledTo));
    screen.addSubview(list);
    screen.addSubview(paintedBar(CGRectMake(0, 618, 375, 49)));
}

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
        platform::Keyboard::shared().reset();
    }
    void TearDown() override
    {
        platform::Keyboard::shared().reset();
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
                wrapped->setNumberOfLines(0);
                s.addSubview(wrapped);
            },
            "points up and down"},
        {"a text cut by a holder that clips",
            [](UIView& s) {
                auto holder = UIView::create(CGRectMake(10, 100, 40, 40));
                holder->setClipsToBounds(true);
                holder->addSubview(textLabel("确定", CGRectMake(25, 10, 40, 20)));
                s.addSubview(holder);
            },
            "its text is cut by its holder"},
        {"a text drawn over another",
            [](UIView& s) {
                s.addSubview(textLabel("使用第三方账号登陆", CGRectMake(10, 100, 200, 20)));
                s.addSubview(textLabel("登录", CGRectMake(60, 105, 60, 20)));
            },
            "its text lies under the text of \"登录\""},
        {"a text under a view that paints",
            [](UIView& s) {
                s.addSubview(textLabel("使用第三方账号登陆", CGRectMake(10, 100, 200, 20)));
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
                s.addSubview(UIView::create(CGRectMake(0, 320, 375, 100)));
            },
            "lies under UIView, which takes its touches"},
        {"a control under a clear view that lets touches through",
            [](UIView& s) {
                s.addSubview(titledButton("确定", CGRectMake(100, 300, 100, 44)));
                auto glass = UIView::create(CGRectMake(0, 320, 375, 100));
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
                scroll->setContentSize(CGSizeMake(375, 667));
                scroll->addSubview(titledButton("确定", CGRectMake(100, 700, 100, 44)));
                s.addSubview(scroll);
            },
            "lies beyond where its UIScrollView scrolls"},
        {"a list's end under a bar without an inset", [](UIView& s) { listUnderPaintedBar(s, 0, 333); },
            "its last 49 points lie under UIView beyond its content inset"},
        {"a list's end above a bar with the bar's inset, scrolled to the end",
            [](UIView& s) { listUnderPaintedBar(s, 49, 382); }, ""},
        {"a list's end above a bar, scrolled away", [](UIView& s) { listUnderPaintedBar(s, 49, 0); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Keyboard::shared().reset();
        auto window = UIWindow::create(CGRectMake(0, 0, 375, 667));
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
        c.build(*window);
        const auto faults = platform::checkLayout();
        if (std::string(c.fault).empty()) {
            EXPECT_THAT(platform::formatLayoutFaults(faults), IsEmpty());
            continue;
        }
        ASSERT_FALSE(faults.empty());
        EXPECT_THAT(faults[0].line(), HasSubstr(c.fault)) << platform::formatLayoutFaults(faults);
    }
}

}  // namespace
