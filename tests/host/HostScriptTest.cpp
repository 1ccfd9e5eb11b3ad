/*
 * Runs scripts against the test application through the shared fixture and checks the three
 * outcomes a command can have. A command can succeed (status 0), fail a check while running
 * (status 1, with the message naming the line) or be rejected when parsed (status 2). Output from
 * screen, shot and check-layout is read from standard output, and the application's reactions from
 * the events list its handlers append to. Most cases use the two tabs built in HostTestApp.cpp:
 * tab 0 is HomeScreen, tab 1 is MineScreen.
 */
#include "platform/foundation/ServerSetting.h"
#include "platform/graphics/UIImage.h"
#include "tests/host/HostTestSupport.h"

#include <filesystem>
#include <gmock/gmock.h>

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using HostScriptTest = HostTest;

TEST_F(HostScriptTest, ScreenPrintsTheTopScreenItsTextsTopToBottomAndItsImages)
{
    // The screen command lists the top view controller's class, then its texts top to bottom, then
    // images by name. The table shows only the rows in its visible 368 points, which is why row 20
    // is absent.
    HostRun result = run("screen\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out,
        HasSubstr("screen: HomeScreen\n  text: 欢迎使用测试应用\n  text: 尚未操作\n"
                  "  text: 打开详情\n  text: 弹出提示\n  text: 请输入手机号\n"));
    EXPECT_THAT(result.out, HasSubstr("  text: 第1行\n  text: 第2行\n"));
    EXPECT_THAT(result.out, HasSubstr("  text: 首页\n  text: 我的\n"));
    EXPECT_THAT(result.out, HasSubstr("  image: test_logo\n"));
    EXPECT_THAT(result.out, HasSubstr("  image: tab_home_click\n"));
    EXPECT_THAT(result.out, Not(HasSubstr("第20行")));  // scrolled out of the table
    EXPECT_THAT(result.out, Not(HasSubstr("alert:")));
}

TEST_F(HostScriptTest, TapPushesAndBackPressesTheScreensOwnBackButton)
{
    HostRun result = run("tap 打开详情\nscreen\nback\nscreen\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("screen: DetailScreen\n  text: 返回\n  text: 商品详情\n"));
    // The detail screen hides the tab bar: its items are not among the texts.
    auto detail = result.out.substr(0, result.out.find("screen: HomeScreen"));
    EXPECT_THAT(detail, Not(HasSubstr("首页")));
    EXPECT_THAT(result.out, HasSubstr("screen: HomeScreen"));
    EXPECT_THAT(events(), Contains("back tapped"));
}

TEST_F(HostScriptTest, BackOnATabsRootFailsWithItsLineNumber)
{
    HostRun result = run("screen\n# nothing to go back to\nback\nscreen\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("line 3: back: the top screen (HomeScreen) has no back button"));
}

TEST_F(HostScriptTest, TypeGoesIntoTheTappedFieldAndTheTipShowsUntilItsTimeIsUp)
{
    // The tip stays for 2 seconds, so it appears in the first listing and is gone after wait 2.5.
    HostRun result = run("tap 请输入手机号\ntype 13800138000\ntap 提交\nexpect 已提交：13800138000\nscreen\n"
                         "wait 2.5\nscreen\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(events(), Contains("submitted 13800138000"));
    // The two listings are split at the second screen: heading, found by searching from offset 1
    // past the first.
    auto first = result.out.substr(0, result.out.find("screen:", 1));
    auto second = result.out.substr(result.out.find("screen:", 1));
    EXPECT_THAT(first, HasSubstr("  tip: 已提交：13800138000\n"));
    EXPECT_THAT(second, Not(HasSubstr("tip:")));
    EXPECT_THAT(second, HasSubstr("  text: 13800138000\n"));  // the field shows its text
}

TEST_F(HostScriptTest, AFailingExpectStopsTheScriptWithItsLineNumberAndStatusOne)
{
    HostRun result = run("expect 欢迎使用测试应用\nexpect 不存在的文字\ntap 打开详情\n");
    EXPECT_EQ(result.status, 1);
    // The whole error is compared, so it must be exactly one line naming the line number, the
    // command and the missing text.
    EXPECT_EQ(result.err, "line 2: expect 不存在的文字: \"不存在的文字\" is not on screen\n");
    EXPECT_THAT(events(), Not(Contains("back tapped")));
}

TEST_F(HostScriptTest, TapFindsTableRowsAndDragScrollsTheTable)
{
    // Rows are 44 points high and the drag from y 600 to y 300 scrolls the table up, bringing row
    // 12 into reach. Row 13 being absent shows the tap hit the intended row and not its neighbour.
    HostRun result = run("tap 第3行\nexpect 选中第3行\ndrag 187 600 187 300\ntap 第12行\nexpect 选中第12行\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(events(), testing::IsSupersetOf({"row 3", "row 12"}));
    EXPECT_THAT(events(), Not(Contains("row 13")));
}

TEST_F(HostScriptTest, TapOfTextNobodyShowsOrNobodyCanTouchFails)
{
    HostRun missing = run("tap 没有这个按钮\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr("line 1: tap 没有这个按钮: nothing on screen shows \"没有这个按钮\""));

    // Under a shown alert the screen takes no touches.
    HostRun covered = run("tap 弹出提示\ntap 打开详情\n");
    // While the alert is shown, a tap on text under it fails as covered instead of reaching the
    // button.
    EXPECT_EQ(covered.status, 1);
    EXPECT_THAT(covered.err, HasSubstr("line 2: tap 打开详情: \"打开详情\" is on screen but covered"));
}

// A text tap touches where the text is drawn and delivers the touch to whatever view hit-testing
// finds there, not to the label itself.
TEST_F(HostScriptTest, TapTextTouchesWhereTheTextIsDrawnAndGoesToTheViewThatTakesTheTouch)
{
    struct Case {
        const char* script;
        int status;
        const char* eventOrError;
    };
    const Case cases[] = {
        // A row's label on a zero-frame view of the cell: the cell's clear content view is hit.
        {"tap 第3行\n", 0, "row 3"},
        // The label's middle is under a button; its left-aligned text is not.
        {"tab 1\ntap 左边的字\n", 0, "line tapped"},
        // A label under a clear cover, on a zero-frame view of a view with a recogniser.
        {"tab 1\ntap 卡片里的字\n", 0, "card tapped"},
        // The same, but a painted patch of the cover hides it.
        {"tab 1\ntap 卡片里被盖住的字\n", 1,
            "line 2: tap 卡片里被盖住的字: \"卡片里被盖住的字\" is on screen but covered"},
    };
    for (const Case& c : cases) {
        HostTestApp::events().clear();
        HostRun result = run(c.script);
        EXPECT_EQ(result.status, c.status) << c.script << result.err;
        if (c.status == 0)
            EXPECT_THAT(events(), Contains(c.eventOrError)) << c.script;
        else
            EXPECT_THAT(result.err, HasSubstr(c.eventOrError)) << c.script;
    }
}

// The keyboard a focused field brings up lies over the bottom of the screen and takes the
// touches there, as a person's finger finds it: a row under it is out of a tap's reach, a
// touch or a drag on it reaches nothing below.
TEST_F(HostScriptTest, WhatLiesUnderTheShownKeyboardIsOutOfReach)
{
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"tap 请输入手机号\ntap 第6行\n", "line 2: tap 第6行: \"第6行\" is on screen but covered or not touchable"},
        {"tap 请输入手机号\ntap-at 187 600\n", "line 2: tap-at 187 600: the keyboard takes the touch at"},
        {"tap 请输入手机号\ndrag 187 600 187 300\n", "the drag's start: the keyboard takes the touch at"},
    };
    for (const Case& c : cases) {
        HostTestApp::events().clear();
        HostRun result = run(c.script);
        EXPECT_EQ(result.status, 1) << c.script;
        EXPECT_THAT(result.err, HasSubstr(c.error)) << c.script;
        EXPECT_THAT(events(), Not(Contains("row 6"))) << c.script;
    }
    // Without the keyboard the row takes the tap.
    HostRun shown = run("tap 第6行\n");
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_THAT(events(), Contains("row 6"));
}

TEST_F(HostScriptTest, AlertShowsOnScreenAndItsButtonsReachItsDelegate)
{
    // The alert's second button has index 1. The home screen writes that index into its status
    // label, which expect then reads.
    HostRun result = run("tap 弹出提示\nscreen\nalert 确定\nexpect 按钮 1\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("  alert: 提示 / 确定要继续吗？ [取消] [确定]\n"));
    EXPECT_THAT(events(), Contains("alert 1"));

    HostRun wrong = run("tap 弹出提示\nalert 好的\n");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_THAT(wrong.err, HasSubstr("the alert has no button \"好的\" (its buttons: [取消] [确定])"));
    // With no alert shown, the alert command fails instead of waiting for one.
    HostRun none = run("alert 确定\n");
    EXPECT_THAT(none.err, HasSubstr("line 1: alert 确定: no alert is shown"));
}

TEST_F(HostScriptTest, AlertTypeFillsTheAlertsField)
{
    // This button opens an alert with a text field. alert-type fills the field and the chosen
    // button's handler receives the text, so the event becomes alert 1 abc123.
    HostRun result = run("tap 输入密码\nalert-type abc123\nalert 确定\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(events(), Contains("alert 1 abc123"));

    HostRun plain = run("tap 弹出提示\nalert-type abc\n");
    EXPECT_EQ(plain.status, 1);
    EXPECT_THAT(plain.err, HasSubstr("the alert has no text field"));
}

TEST_F(HostScriptTest, TabChoosesATabAndTapAtTapsAPoint)
{
    // After returning to tab 0, the tap at 100, 125 falls inside the open-detail button, which
    // spans x 20 to 180 and y 105 to 145, so the detail screen is pushed.
    HostRun result = run("tab 1\nscreen\ntab 0\ntap-at 100 125\nscreen\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("screen: MineScreen\n  text: 我的页面\n"));
    EXPECT_THAT(result.out, HasSubstr("screen: DetailScreen\n"));

    // Tab numbers start at 0, so with two tabs, tab 2 is out of range.
    HostRun missing = run("tab 2\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr("line 1: tab 2: the tab bar has 2 tabs, no tab 2"));
    // The pushed detail screen hides the tab bar, so tab is refused there.
    HostRun hidden = run("tap 打开详情\ntab 1\n");
    EXPECT_THAT(hidden.err, HasSubstr("line 2: tab 1: the tab bar is hidden"));
}

TEST_F(HostScriptTest, ShareAnswersThePendingHandOverAndSetChoosesWhatIsInstalled)
{
    // Each tap starts a hand-over to the outside app, and each share command answers the one
    // pending, so two rounds give one cancel and one ok.
    HostRun result = run("tap 分享\nshare cancel\ntap 分享\nshare ok\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(events(), testing::IsSupersetOf({"shared cancel", "shared ok"}));

    HostRun nothing = run("share ok\n");
    EXPECT_EQ(nothing.status, 1);
    EXPECT_THAT(nothing.err, HasSubstr("line 1: share ok: no outside app is waiting for an answer"));

    // set marks the app as not installed for this run. The share button checks that first and
    // records wechat missing without starting a hand-over.
    HostRun missing = run("set wechat missing\ntap 分享\n");
    EXPECT_EQ(missing.status, 0) << missing.err;
    EXPECT_THAT(events(), Contains("wechat missing"));
}

TEST_F(HostScriptTest, TelephoneURLsReachTheTelephoneStandIn)
{
    HostRun result = run("tab 1\ntap 拨打电话\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(events(), Contains("dialled, calls 1"));
}

TEST_F(HostScriptTest, ServerOptionIsTheAddressTheApplicationReads)
{
    HostRun result = run("screen\n", {"--server", "127.0.0.1:4567"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(events(), Contains("server 127.0.0.1:4567"));
    // The address holds for the run only; afterwards the default comes back.
    EXPECT_EQ(ServerSetting::serverAddress(), ServerSetting::defaultServerAddress());
}

TEST_F(HostScriptTest, WithoutAScriptTheHostWalksEveryTabAndPrintsEachScreen)
{
    // With no script given, the host shows every tab in turn and prints each tab's screen.
    HostRun result = runWith({"--home", home.path()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, AllOf(HasSubstr("screen: HomeScreen\n"), HasSubstr("screen: MineScreen\n")));
}

TEST_F(HostScriptTest, ShotWritesTheScreenAsAPictureAtTheDeviceScale)
{
    HostRun result = run("tap 第2行\ntap 请输入手机号\ntype 你好\ntap 提交\nshot home\n");
    ASSERT_EQ(result.status, 0) << result.err;
    std::string path = shots.path() + "/home.png";
    ASSERT_TRUE(std::filesystem::exists(path));
    auto picture = UIImage::imageWithContentsOfFile(path);
    ASSERT_NE(picture, nullptr);
    // The iphone6 screen is 375 by 667 points, which at scale 2 gives 750 by 1334 pixels.
    EXPECT_EQ(picture->pixelWidth(), 750);
    EXPECT_EQ(picture->pixelHeight(), 1334);
}

// Tapping image:NAME finds a view that draws the image with that name and taps it when its control
// or recogniser would take the touch.
TEST_F(HostScriptTest, TapImageTapsAControlThatShowsOnlyThatImage)
{
    struct Case {
        const char* image;
        const char* event;
    };
    const Case cases[] = {
        {"btn_close", "close tapped"},   // a button's image
        {"icon_more", "more tapped"},    // a button's image over its background
        {"btn_more_bg", "more tapped"},  // and that background
        {"banner_ad", "banner tapped"},  // an image view with a tap recogniser
    };
    for (const Case& c : cases) {
        HostTestApp::events().clear();
        HostRun result = run(std::string("tab 1\ntap image:") + c.image + "\n");
        ASSERT_EQ(result.status, 0) << c.image << ": " << result.err;
        EXPECT_THAT(events(), Contains(c.event)) << c.image;
    }
    // A tab bar item's image for its state: the unselected home tab.
    HostRun tab = run("tab 1\ntap image:tab_home\nexpect 欢迎使用测试应用\n");
    EXPECT_EQ(tab.status, 0) << tab.err;
}

TEST_F(HostScriptTest, TapImageFailsForImagesNobodyShowsOrNobodyCanTouch)
{
    struct Case {
        const char* script;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {"tab 1\ntap image:btn_open\n", 1,
            "line 2: tap image:btn_open: nothing on screen shows the image \"btn_open\""},
        {"tab 1\ntap image:covered_icon\n", 1, "the image \"covered_icon\" is on screen but covered or not touchable"},
        {"tap image:\n", 2, "line 1: tap image: needs an image name"},
    };
    for (const Case& c : cases) {
        HostRun result = run(c.script);
        EXPECT_EQ(result.status, c.status) << c.script;
        EXPECT_THAT(result.err, HasSubstr(c.error)) << c.script;
    }
}

// expect matches a label's whole text. Its line break may be written as nothing or as a single
// space, but not as two spaces, and a part of the text does not match. expect-not fails only on
// such a whole match, so the part on its own passes.
TEST_F(HostScriptTest, ExpectReadsALabelAcrossItsLineBreaksAndExpectNotFailsOnWhatIsShown)
{
    struct Case {
        const char* command;
        int status;
    };
    // The second tab shows "礼品券\n已领取".
    const Case cases[] = {
        {"expect 礼品券已领取", 0},
        {"expect \"礼品券 已领取\"", 0},
        {"expect 礼品券", 1},
        {"expect \"礼品券  已领取\"", 1},
        {"expect-not 礼品券已领取", 1},
        {"expect-not 礼品券", 0},
        {"expect-not 不存在的文字", 0},
        {"expect-not 拨打电话", 1},
    };
    for (const Case& c : cases) {
        HostRun result = run(std::string("tab 1\n") + c.command + "\n");
        EXPECT_EQ(result.status, c.status) << c.command << ": " << result.err;
    }
    HostRun shown = run("tab 1\nexpect-not 礼品券已领取\n");
    // Only the expect-not failure line is printed to standard error, with nothing else.
    EXPECT_EQ(shown.err, "line 2: expect-not 礼品券已领取: \"礼品券已领取\" is on screen\n");
    // The alert's message and the tip are read the same way.
    HostRun alert = run("tap 弹出提示\nexpect-not 确定要继续吗？\n");
    EXPECT_EQ(alert.status, 1);
}

// Each screen listing also reports what the application sent outside since the previous listing:
// dials, shares and opened URLs. The second listing must therefore report none of them.
TEST_F(HostScriptTest, ScreenListsWhatLeftTheApplicationSinceTheLastScreen)
{
    HostRun result = run("tab 1\ntap 拨打电话\ntap 分享到微信\ntap 打开网页\nscreen\nshare ok\nscreen\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(events(), Contains("sent to wechat"));
    auto second = result.out.find("screen:", 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_THAT(result.out.substr(0, second),
        HasSubstr("  dial: 4001234567\n  share: wechat / 免费礼品 / http://example.com/gift/7\n"
                  "  open: https://example.com/help\n"));
    // WeChat's answer comes back in; nothing more went out.
    EXPECT_THAT(events(), Contains(AllOf(testing::StartsWith("call-back wx"), HasSubstr("://sendresp?errcode=0&"))));
    std::string after = result.out.substr(second);
    for (const char* kind : {"dial:", "share:", "open:"})
        EXPECT_THAT(after, Not(HasSubstr(kind)));
}

// check-layout prints each covered item as a layout line on standard output and fails only if it
// found something. Tab 1 has deliberately covered views, while the detail screen has none.
TEST_F(HostScriptTest, CheckLayoutListsWhatIsCoveredAndFailsOnlyWhenItFindsSomething)
{
    HostRun covered = run("tab 1\ncheck-layout\n");
    EXPECT_EQ(covered.status, 1);
    EXPECT_THAT(covered.out, HasSubstr("  layout: "));
    EXPECT_THAT(covered.err, HasSubstr("line 2: check-layout: "));
    EXPECT_THAT(covered.err, HasSubstr("(listed above)"));

    HostRun detail = run("tap 打开详情\ncheck-layout\n");
    EXPECT_EQ(detail.status, 0) << detail.out << detail.err;
}
