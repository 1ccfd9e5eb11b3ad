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

#include <cmath>
#include <sstream>

namespace {

// The walk, in the host's script commands; "check-layout" marks a screen to check.
// Coordinates fit the smallest screen (320 x 480). Where a person's finger goes by the
// keyboard's top, which differs on each screen, the walk names the place and each profile
// puts its own points there (see forProfile): "{beside}" is a tap at the screen's left edge
// just above the keyboard, beside the boxes (it puts the keyboard away), "{scroll-up}" a
// drag up from there by 60 points.
constexpr const char* kFirstLaunch = R"(
check-layout
)";

// The home screen under its floating promotion, then the promotion's page.
constexpr const char* kPromotion = R"(
check-layout
tap-at 160 240
check-layout
back
)";

// The walk of a device that answered the survey (the sample device, which holds tickets),
// on from the home screen without its promotion: the list in each category and at its end.
constexpr const char* kWalk = R"(
wait 7
check-layout
tap 休闲美食
check-layout
tap 电子通信
check-layout
tap 日用百货
drag 160 400 160 80
drag 160 400 160 80
drag 160 400 160 80
drag 160 400 160 80
check-layout
tap 点击或上拉加载更多
check-layout
drag 160 100 160 440
drag 160 100 160 440
drag 160 100 160 440
drag 160 100 160 440
# The city choice and the vendor map.
tap 呼和浩特
check-layout
back
tap 定位
check-layout
back
# A poster's product page; a product shared for its gift ticket and the success panel.
tap-at 160 140
check-layout
back
tap 洁美-竹纤维毛巾
check-layout
tap image:getProduct_normal
share ok
check-layout
tap 确定
# The phone-credit form.
tab 0
tap 电子通信
tap 北疆-移动话费20元
tap image:getProduct_normal
check-layout
back
tap 日用百货
# The ticket tab logged off, its lists; the log-in and registration screen with and
# without the keyboard; the agreement.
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
tap-at {beside}
tap 请输入手机号
check-layout
# Done typing, a tap beside the boxes puts the keyboard away, which lies over the
# agreement and the log-in button on the smaller screens.
tap-at {beside}
tap 是否同意《用户协议》
check-layout
back
tap 登录
tap 请输入用户名
type demo
drag {scroll-up}
tap 请输入密码
type 123456
tap-at {beside}
tap image:loginButton
wait 4
# Logged in: the ticket tab, its lists, the messages, the account and its pages.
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
tap 账号管理
check-layout
tap 修改密码
check-layout
back
tap 手机
check-layout
back
tap 邮箱
check-layout
back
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

// A device that has not answered the survey: the survey over a product page, answered (on
// the smallest screen its panel scrolls to the last rows and "确定").
constexpr const char* kSurvey = R"(
wait 7
tap 洁美-竹纤维毛巾
check-layout
tap 男
tap 16岁以下
tap 教师
drag 160 400 160 150
check-layout
tap 确定
check-layout
)";

// The log-in screen on both of its tabs, the keyboard hidden.
constexpr const char* kLogInScreen = R"(
wait 7
tab 1
tap 登录/注册
check-layout
tap 注册
check-layout
tap 登录
check-layout
)";

// Every screen with a text field, its field focused and the keyboard up (a number typed
// where the field takes one), and the web poster's page; on from the home screen without its promotion, on
// a device that answered the survey.
constexpr const char* kTyping = R"(
wait 7
# The web poster's page: the banner's timer turned it once, a drag turns it to the poster.
drag 300 140 20 140
tap-at 160 140
check-layout
back
# The phone-credit form, shown once the product is shared.
tap 电子通信
tap 北疆-移动话费20元
tap image:getProduct_normal
share ok
tap 请输入您的手机号
type 13800138000
check-layout
# A tap on the form beside its fields puts the keyboard away: the form comes back down and
# the page's get button below it takes a finger again.
tap 手机号码
check-layout
back
tap 日用百货
# Log-in and registration.
tab 1
tap 登录/注册
tap 请输入用户名
check-layout
# The registration's box shows where the panel scrolled for the log-in's field: its field
# lies under the keyboard until a tap beside the boxes puts the keyboard away.
tap 注册
tap-at {beside}
tap 请输入手机号
type 13800138000
check-layout
# Scrolled to its end while typing, the panel shows the registration's button above the
# keyboard.
drag {scroll-up}
drag {scroll-up}
drag {scroll-up}
drag {scroll-up}
check-layout
tap-at {beside}
tap 登录
tap 请输入用户名
type demo
# The password's field, then the log-in button, scrolled above the keyboard (further up,
# on the smallest screen, the button would pass under the title bar).
drag {scroll-up}
tap 请输入密码
type 123456
drag {scroll-up}
drag {scroll-up}
check-layout
tap image:loginButton
wait 4
# The collect dialog of the ticket list.
tap 可用礼品券
tap image:receiveButton
check-layout
alert 取消
back
# Change password, bind phone, bind e-mail.
tap 账号管理
tap 修改密码
tap 新密码
check-layout
back
tap 手机
tap 请输入手机号
type 13800138000
check-layout
back
tap 邮箱
tap 邮箱地址
check-layout
back
back
)";

// Where a step ran, and what a check found there.
struct Place {
    std::string walk;    // "iphone4s survey"
    std::string screen;  // "LoginViewController", with ", keyboard shown" while it shows
    int line = 0;
    std::string text() const { return walk + ", line " + std::to_string(line) + " (" + screen + ")"; }
};

struct Allowed {
    const char* walk;    // a part of the walk's name ("" any)
    const char* screen;  // a part of the screen's ("" any)
    const char* fault;   // a part of the fault's line ("" any)
    const char* reason;  // why the design wants it so
};

// What the application's design lays over its screens on purpose.
const std::vector<Allowed>& allowed()
{
    static const std::vector<Allowed> cases{
        {"promotion", "MoraviViewController", "",
            "the floating promotion lies over the whole home screen and takes its touches for its first "
            "six seconds, until its close button or its picture is tapped"},
        {"", "ProductInfoViewController", "lies under ContainerView",
            "the one-time survey lies over the product page and keeps its touches until it is answered"},
        {"survey", "ProductInfoViewController", "image \"getProduct_normal\" (UIButton): lies under UIScrollView",
            "the survey's panel reaches a few points over the top of the get button, whose title stays in sight"},
        {"survey", "ProductInfoViewController", "\"确定\" (UIButton): lies beyond where its UIScrollView scrolls",
            "the survey's confirm button keeps its designed frame, which reaches past the panel's right edge; "
            "its title lies inside the panel, where a person taps it"},
        {"typing", "ProductInfoViewController, keyboard shown",
            "image \"getProduct_normal\" (UIButton): lies under the keyboard",
            "the phone-credit form lies over the product page without dimming it and rises above the "
            "keyboard alone: the page's get button at the screen's foot stays under the keyboard while the "
            "number is typed, when it is not needed (the form's own 确定 sends the number); a tap beside "
            "the fields puts the keyboard away and it takes a finger again"},
        {"", "", "lies under AlertOverlay",
            "an alert (the collect dialog, a refusal) dims the screen and keeps its touches until it is "
            "answered"},
    };
    return cases;
}

bool isAllowed(const Place& place, const std::string& line)
{
    for (const Allowed& allowance : allowed())
        if (place.walk.find(allowance.walk) != std::string::npos &&
            place.screen.find(allowance.screen) != std::string::npos && line.find(allowance.fault) != std::string::npos)
            return true;
    return false;
}

// `script` with the places named by the keyboard's top given the points of `profile`.
std::string forProfile(std::string script, const DeviceProfile& profile)
{
    const long above = std::lround(profile.heightPoints - profile.keyboardHeight) - 8;
    const std::pair<std::string, std::string> places[] = {
        {"{beside}", "8 " + std::to_string(above)},
        {"{scroll-up}", "8 " + std::to_string(above) + " 8 " + std::to_string(above - 60)},
    };
    for (const auto& [place, points] : places)
        for (auto at = script.find(place); at != std::string::npos; at = script.find(place))
            script.replace(at, place.size(), points);
    return script;
}

class LayoutWalkTest : public StartupFixture {
protected:
    // Runs `script`; a step that fails and each fault a check finds are kept (the walk
    // goes on), unless allowed.
    void walk(const std::string& walkName, const std::string& script)
    {
        std::istringstream in(script);
        std::ostringstream out;
        platform::ScriptRunner runner(out, home.path());
        for (const auto& command : platform::parseHostScript(in)) {
            if (command.name != "check-layout") {
                const Place place = placeOf(walkName, command.line);
                if (auto error = runner.run(command))
                    keep(place, command.name + " " + command.argument + ": " + *error);
                continue;
            }
            loop().runUntilIdle();
            const Place place = placeOf(walkName, command.line);
            for (const auto& fault : platform::checkLayout())
                keep(place, fault.line());
        }
    }

    Place placeOf(const std::string& walkName, int line)
    {
        auto* top = window().topViewController();
        std::string screen = top ? top->className() : "no screen";
        if (platform::Keyboard::shared().isShown())
            screen += ", keyboard shown";
        return {walkName, screen, line};
    }

    void keep(const Place& place, const std::string& line)
    {
        if (!isAllowed(place, line))
            found.push_back(place.text() + ": " + line);
    }

    // The device identifier the next launch finds stored.
    void useDevice(const char* device)
    {
        NSUserDefaults::standardUserDefaults().setObject(device, DefaultsKey::uduuid);
        NSUserDefaults::standardUserDefaults().synchronize();
    }

    std::string report() const
    {
        std::string lines;
        for (const auto& line : found)
            lines += line + "\n";
        return lines;
    }

    std::vector<std::string> found;
};

const std::pair<const char*, DeviceProfile> kProfiles[] = {
    {"iphone6", DeviceProfile::iphone6()},
    {"iphone4s", DeviceProfile::iphone4s()},
    {"iphone6plus", DeviceProfile::iphone6plus()},
};

TEST_F(LayoutWalkTest, EveryScreenOnEveryProfileShowsNothingCutCoveredOrOutOfReach)
{
    for (const auto& [name, profile] : kProfiles) {
        TempDir device;
        Sandbox::setHome(device.path());
        ASSERT_TRUE(launch(profile));
        walk(name, kFirstLaunch);
        useDevice("demo-imei-0001");
        ASSERT_TRUE(launch(profile));
        walk(std::string(name) + " promotion", kPromotion);
        walk(name, forProfile(kWalk, profile));
        useDevice(("new-device-" + std::string(name)).c_str());  // the back-end keeps survey answers
        ASSERT_TRUE(launch(profile));
        walk(std::string(name) + " survey", kSurvey);
        quit();
    }
    EXPECT_TRUE(found.empty()) << report();
}

// A person typing sees the field, its box and the form's confirming button above the
// keyboard, the title bar in its place below the status bar.
TEST_F(LayoutWalkTest, EveryFormWithItsFieldFocusedAndTheKeyboardUpShowsNothingCutCoveredOrOutOfReach)
{
    for (const auto& [name, profile] : kProfiles) {
        TempDir device;
        Sandbox::setHome(device.path());
        ASSERT_TRUE(launch(profile));
        useDevice("demo-imei-0001");
        ASSERT_TRUE(launch(profile));
        walk(std::string(name) + " typing", forProfile(kTyping, profile));
        quit();
    }
    EXPECT_TRUE(found.empty()) << report();
}

// On the 480-point screen the log-in screen's parts below its box do not fit: nothing may
// lie under the log-in button, and the panel must reach its lowest part.
TEST_F(LayoutWalkTest, TheLogInScreensPartsAllShowAndTakeTouchesOnEveryProfile)
{
    for (const auto& [name, profile] : kProfiles) {
        TempDir device;
        Sandbox::setHome(device.path());
        ASSERT_TRUE(launch(profile));
        ASSERT_TRUE(launch(profile));
        walk(name, kLogInScreen);
        quit();
    }
    EXPECT_TRUE(found.empty()) << report();
}

}  // namespace
