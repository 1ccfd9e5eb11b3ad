// A person who does not wait for the network: scripts that go back, switch categories or
// tabs and tap twice while a request runs, its answer held back by the host until the
// script releases it. Where a request shows the loading overlay, the overlay takes the
// screen's touches until the answer is in.
#include "platform/host/Host.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PlatformTest.h"

#include <sstream>

namespace {

struct HostRun {
    int status = -1;
    std::string out;
    std::string err;
};

class MidRequestFlowTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        run("");  // the first launch shows the guide; the next ones the shell
        backend.clearRequests();
    }

    HostRun run(const std::string& script)
    {
        std::vector<std::string> args{"--home", home.path(), "--server", backend.address(), "--script", "-"};
        std::istringstream in(script);
        std::ostringstream out, err;
        HostRun result;
        result.status = platform::runHost(args, in, out, err, "AppDelegate");
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    // Runs `script`, which must go through.
    std::string runToTheEnd(const std::string& script)
    {
        HostRun result = run(script);
        EXPECT_EQ(result.status, 0) << result.err << result.out;
        return result.out;
    }

    FakeBackend backend;
};

// The floating promotion lies over the home screen for its first 6 seconds; then the first
// product row lies under (187, 390).
constexpr const char* kHome = "wait 6\n";
// The log-in button lies under the keyboard: a tap beside the box puts the keyboard away.
constexpr const char* kLogIn = "tab 1\ntap 登录/注册\ntap 请输入用户名\ntype demo\ntap 请输入密码\ntype 123456\n"
                               "tap-at 20 400\ntap image:loginButton\nwait 3\n";

TEST_F(MidRequestFlowTest, TheSurveyLookupsOverlayTakesTheBackTapUntilItsAnswer)
{
    const HostRun whileRunning = run(std::string(kHome) + "hold user/userInfo\ntap-at 187 390\nexpect 加载中\nback\n");
    EXPECT_EQ(whileRunning.status, 1);
    EXPECT_NE(whileRunning.err.find("back: the back button of ProductInfoViewController is covered"), std::string::npos)
        << whileRunning.err;
    EXPECT_EQ(backend.requestsTo("user/userInfo").size(), 1u);

    // Once the answer is in, the survey shows and back leaves the page.
    runToTheEnd(std::string(kHome) +
        "hold user/userInfo\ntap-at 187 390\nrelease user/userInfo\n"
        "expect 感谢参与数据调查\nexpect-not 加载中\nback\nexpect 日用百货\n");
}

// The new category's products come once its page is in; until then the overlay keeps the
// strip from a second switch, and the list shows what it holds: none of the old
// category's rows.
TEST_F(MidRequestFlowTest, ACategorySwitchWaitsForItsPageUnderTheOverlay)
{
    const std::string food = "product/list?search_EQ_productCategory.id=2";
    const HostRun second = run(std::string(kHome) + "hold " + food + "\ntap 休闲美食\nexpect 加载中\ntap 电子通信\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("\"电子通信\" is on screen but covered"), std::string::npos) << second.err;

    runToTheEnd(std::string(kHome) + "hold " + food + "\ntap 休闲美食\nexpect-not 洁美-竹纤维毛巾\nrelease " + food +
        "\nexpect 蒙牛乡-奶茶粉礼盒\nexpect-not 洁美-竹纤维毛巾\nexpect-not 加载中\n"
        "tap 电子通信\nexpect 北疆-移动话费20元\nexpect-not 蒙牛乡-奶茶粉礼盒\n");
}

// A second tap on a button whose request runs lands on the loading overlay: exactly one
// request reaches the back-end.
TEST_F(MidRequestFlowTest, ASecondTapWhileTheRequestRunsSendsNothing)
{
    struct Case {
        const char* what;
        std::string before;  // up to the screen with the button
        std::string apiPath;
        std::string tap;  // the button, then what it asks for
    } cases[] = {
        {"log-in", "tab 1\ntap 登录/注册\ntap 请输入用户名\ntype demo\ntap 请输入密码\ntype 123456\ntap-at 20 400\n",
            "login", "tap image:loginButton\n"},
        {"collect", std::string(kLogIn) + "tap 可用礼品券\n", "prize/fetch",
            "tap image:receiveButton\nalert-type 0000\nalert 确定\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend.clearRequests();
        const HostRun twice = run(std::string(kHome) + c.before + "hold " + c.apiPath + "\n" + c.tap + c.tap);
        EXPECT_EQ(twice.status, 1);
        EXPECT_NE(twice.err.find("is on screen but covered or not touchable"), std::string::npos) << twice.err;
        EXPECT_EQ(backend.requestsTo(c.apiPath).size(), 1u);
    }
}

// The ticket lists load with no overlay, from the launch on: the tabs change while they
// run, and answers that come while the ticket tab is away show once it is back.
TEST_F(MidRequestFlowTest, TheTabSwitchedWhileTheTicketListsLoad)
{
    runToTheEnd(std::string(kHome) + kLogIn);
    backend.clearRequests();
    runToTheEnd(std::string("hold user/prizes\n") + kHome +
        "tab 1\nexpect demo\nexpect-not 2张\ntab 0\nrelease user/prizes\nexpect 日用百货\ntab 1\n"
        "expect 2张\nexpect 3张\n");
    EXPECT_EQ(backend.requestsTo("user/prizes").size(), 2u);
}

}  // namespace
