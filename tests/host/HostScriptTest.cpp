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
    HostRun result = run("screen\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("screen: HomeScreen\n  text: 欢迎使用测试应用\n  text: 尚未操作\n"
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
    HostRun result = run("tap 请输入手机号\ntype 13800138000\ntap 提交\nexpect 已提交：13800138000\nscreen\n"
                         "wait 2.5\nscreen\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(events(), Contains("submitted 13800138000"));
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
    EXPECT_EQ(result.err, "line 2: expect 不存在的文字: \"不存在的文字\" is not on screen\n");
    EXPECT_THAT(events(), Not(Contains("back tapped")));
}

TEST_F(HostScriptTest, TapFindsTableRowsAndDragScrollsTheTable)
{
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
    EXPECT_EQ(covered.status, 1);
    EXPECT_THAT(covered.err, HasSubstr("line 2: tap 打开详情: \"打开详情\" is on screen but covered"));
}

TEST_F(HostScriptTest, AlertShowsOnScreenAndItsButtonsReachItsDelegate)
{
    HostRun result = run("tap 弹出提示\nscreen\nalert 确定\nexpect 按钮 1\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("  alert: 提示 / 确定要继续吗？ [取消] [确定]\n"));
    EXPECT_THAT(events(), Contains("alert 1"));

    HostRun wrong = run("tap 弹出提示\nalert 好的\n");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_THAT(wrong.err, HasSubstr("the alert has no button \"好的\" (its buttons: [取消] [确定])"));
    HostRun none = run("alert 确定\n");
    EXPECT_THAT(none.err, HasSubstr("line 1: alert 确定: no alert is shown"));
}

TEST_F(HostScriptTest, AlertTypeFillsTheAlertsField)
{
    HostRun result = run("tap 输入密码\nalert-type abc123\nalert 确定\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(events(), Contains("alert 1 abc123"));

    HostRun plain = run("tap 弹出提示\nalert-type abc\n");
    EXPECT_EQ(plain.status, 1);
    EXPECT_THAT(plain.err, HasSubstr("the alert has no text field"));
}

TEST_F(HostScriptTest, TabChoosesATabAndTapAtTapsAPoint)
{
    HostRun result = run("tab 1\nscreen\ntab 0\ntap-at 100 125\nscreen\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("screen: MineScreen\n  text: 我的页面\n"));
    EXPECT_THAT(result.out, HasSubstr("screen: DetailScreen\n"));

    HostRun missing = run("tab 2\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr("line 1: tab 2: the tab bar has 2 tabs, no tab 2"));
    HostRun hidden = run("tap 打开详情\ntab 1\n");
    EXPECT_THAT(hidden.err, HasSubstr("line 2: tab 1: the tab bar is hidden"));
}

TEST_F(HostScriptTest, ShareAnswersThePendingHandOverAndSetChoosesWhatIsInstalled)
{
    HostRun result = run("tap 分享\nshare cancel\ntap 分享\nshare ok\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(events(), testing::IsSupersetOf({"shared cancel", "shared ok"}));

    HostRun nothing = run("share ok\n");
    EXPECT_EQ(nothing.status, 1);
    EXPECT_THAT(nothing.err, HasSubstr("line 1: share ok: no outside app is waiting for an answer"));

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
    EXPECT_EQ(picture->pixelWidth(), 750);
    EXPECT_EQ(picture->pixelHeight(), 1334);
}
