// A walk through every screen of the application on each device profile, as a person
// would go, with the host's layout check on each screen: no control off the screen or
// under another view, no text cut or lying under another, no list whose end hides under
// the tab bar. What the application's own design lays over a screen is listed below with
// its reason.
#include "platform/foundation/Sandbox.h"
#include "platform/host/LayoutCheck.h"
#include "platform/host/ScriptRunner.h"
#include "platform/uikit/Keyboard.h"
#include "tests/flows/StartupFixture.h"

#include <sstream>

namespace {

// The walk, in the host's script commands; "check-layout" marks a screen to check.
// Coordinates fit the smallest screen (320 x 480).
constexpr const char* kFirstLaunch = R"(
check-layout
)";

constexpr const char* kWalk = R"(
# The home list with its floating promotion, then the list alone in each category.
check-layout
wait 7
check-layout
tap 休闲美食
check-layout
tap 电子通信
check-layout
tap 日用百货
drag 160 400 160 80
drag 160 400 160 80
check-layout
tap 点击或上拉加载更多
check-layout
drag 160 100 160 440
drag 160 100 160 440
# The city choice and the vendor map.
tap 呼和浩特
check-layout
back
tap 定位
check-layout
back
# A product page with the survey of a device that has not answered it, then the page.
tap 洁美-竹纤维毛巾
check-layout
tap 男
tap 16岁以下
tap 教师
tap 确定
check-layout
back
# The ticket tab logged off, its lists, the log-in and registration screen.
tab 1
check-layout
tap 可用礼品券
check-layout
back
tap 失效礼品券
check-layout
back
tap 我的消息
check-layout
back
tap 登录/注册
check-layout
tap 请输入用户名
check-layout
tap 注册
check-layout
tap 请输入手机号
check-layout
back
# The alliance tab and its pages.
tab 2
check-layout
tap 我要传播
check-layout
back
tap 我要代理
check-layout
back
tap 邀请好友
check-layout
back
tap Moravi公告
check-layout
back
tap 使用向导
check-layout
back
tap 联系客服
check-layout
back
)";

struct Allowed {
    const char* fault;   // a part of the fault's line
    const char* reason;  // why the design wants it so
};

// What the application's design lays over its screens on purpose.
const std::vector<Allowed>& allowed()
{
    static const std::vector<Allowed> cases{};
    return cases;
}

bool isAllowed(const std::string& line)
{
    for (const Allowed& allowance : allowed())
        if (line.find(allowance.fault) != std::string::npos)
            return true;
    return false;
}

class LayoutWalkTest : public StartupFixture {
protected:
    // Runs `script`; a failing step ends the walk as a fault; each check adds what it found.
    void walk(const std::string& profileName, const char* script)
    {
        std::istringstream in(script);
        std::ostringstream out;
        platform::ScriptRunner runner(out, home.path());
        for (const auto& command : platform::parseHostScript(in)) {
            const std::string where =
                profileName + ", line " + std::to_string(command.line) + " (" + screenName() + ")";
            if (command.name != "check-layout") {
                if (auto error = runner.run(command))
                    found.push_back(where + ": " + command.name + " " + command.argument + ": " + *error);
                continue;
            }
            loop().runUntilIdle();
            for (const auto& fault : platform::checkLayout())
                if (!isAllowed(fault.line()))
                    found.push_back(where + ": " + fault.line());
        }
    }

    std::string screenName()
    {
        auto* top = window().topViewController();
        return top ? top->className() : "no screen";
    }

    std::vector<std::string> found;
};

TEST_F(LayoutWalkTest, EveryScreenOnEveryProfileShowsNothingCutCoveredOrOutOfReach)
{
    const std::pair<const char*, DeviceProfile> profiles[] = {
        {"iphone6", DeviceProfile::iphone6()},
        {"iphone4s", DeviceProfile::iphone4s()},
        {"iphone6plus", DeviceProfile::iphone6plus()},
    };
    for (const auto& [name, profile] : profiles) {
        TempDir device;
        Sandbox::setHome(device.path());
        ASSERT_TRUE(launch(profile));
        walk(name, kFirstLaunch);
        ASSERT_TRUE(launch(profile));
        walk(name, kWalk);
        quit();
    }
    std::string report;
    for (const auto& line : found)
        report += line + "\n";
    EXPECT_TRUE(found.empty()) << report;
}

}  // namespace
