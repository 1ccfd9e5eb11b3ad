/*
 * Checks the host's command line and start-up checks. Each case starts the host through the shared
 * fixture's run (a script plus extra arguments) or runWith (a full argument list). It then reads
 * the exit status, the captured output and the events the test application noted. Status 2 marks a
 * refused start, status 0 a finished run, and an empty event list shows the application never
 * launched. Some tests change process-wide state, such as environment variables, a lock on the
 * home folder or folder modes, and work in the fixture's home and shots folders.
 */
#include "tests/host/HostTestSupport.h"

#include "platform/foundation/NSData.h"
#include "platform/graphics/UIImage.h"
#include "tests/graphics/Pixels.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using testing::HasSubstr;
using HostOptionsTest = HostTest;

// Every bad command line must be caught before launch, so each case checks the exit status, a
// message naming the fault, and that no application event was recorded.
TEST_F(HostOptionsTest, BadCommandLinesEndWithAClearMessageAndStatusTwo)
{
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The second server case has the right shape but a port above 65535, so a port out of range
    // gets the same message as a missing one. The status-time cases reject an hour of 24, a dot
    // instead of a colon, and a one-digit minute.
    const std::vector<Case> cases{
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--device", "nokia3310"}, "unknown device \"nokia3310\""},
        {{"--server", "localhost"}, "--server wants HOST:PORT"},
        {{"--server", "127.0.0.1:99999"}, "--server wants HOST:PORT"},
        {{"--script"}, "--script needs a file or -"},
        {{"--script", "/no/such/script.txt"}, "cannot read the script /no/such/script.txt: No such file"},
        {{"--script", shots.path()}, "cannot read the script " + shots.path() + ": Is a directory"},
        {{"--first-frame", "--script", "-"}, "--first-frame runs no script"},
        {{"--window", "--first-frame"}, "--first-frame runs headless"},
        {{"--status-time", "24:00"}, "--status-time wants H:MM, not \"24:00\""},
        {{"--status-time", "9.41"}, "--status-time wants H:MM"},
        {{"--status-time", "9:4"}, "--status-time wants H:MM"},
    };
    for (const Case& c : cases) {
        // The first argument is streamed with each failure so a failing case can be told apart
        // from the others.
        HostRun result = runWith(c.args);
        EXPECT_EQ(result.status, 2) << c.args[0];
        EXPECT_THAT(result.err, HasSubstr(c.says));
        EXPECT_TRUE(events().empty()) << "the application must not start";
    }
}

// Help and version are not errors: both print to standard output and end with status 0.
TEST_F(HostOptionsTest, HelpAndVersionPrintAndSucceed)
{
    HostRun help = runWith({"--help"});
    EXPECT_EQ(help.status, 0);
    // These two substrings pin the help text to the script option's syntax and to one script
    // command, alert-type.
    EXPECT_THAT(help.out, HasSubstr("--script FILE|-"));
    EXPECT_THAT(help.out, HasSubstr("alert-type TEXT"));
    HostRun version = runWith({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.out, HasSubstr("moravi 1.0"));
}

TEST_F(HostOptionsTest, AMalformedScriptIsRefusedBeforeTheApplicationStarts)
{
    struct Case {
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"screen\n\nfly away\n", "standard input line 3: unknown command \"fly\""},
        {"tap-at 10\n", "line 1: tap-at needs X Y"},
        {"# a comment\nwait soon\n", "line 2: wait needs seconds"},
        {"tab -1\n", "line 1: tab needs a tab number from 0"},
        // Numbers too large for their command, quoted as written.
        {"tab 99999999999999999999\n", "line 1: tab 99999999999999999999: no tab bar has so many tabs"},
        {"wait 1e308\n", "line 1: wait 1e308: a wait lasts at most 1000000000 seconds"},
        {"drag 0 0 1e300 5\n", "line 1: drag 0 0 1e300 5: a point lies at most 1000000 points"},
        {"share maybe\n", "line 1: share needs ok, cancel or fail"},
        {"set telegram installed\n", "line 1: set needs wechat|qq|weibo|sms installed|missing"},
        {"tap\n", "line 1: tap needs a text"},
    };
    for (const Case& c : cases) {
        HostRun result = run(c.script);
        EXPECT_EQ(result.status, 2) << c.script;
        EXPECT_THAT(result.err, HasSubstr(c.says));
        EXPECT_TRUE(events().empty());
    }
}

// Status-bar time is fixed so that screenshots are reproducible. Two default runs must match pixel
// for pixel. A run given 9:41 must also match, which shows 9:41 is the default, while 12:30 must
// differ.
TEST_F(HostOptionsTest, ShotsShowTheSameStatusBarTimeOnEveryRunUnlessAnotherIsChosen)
{
    // The bar's middle, where the time is, in the pixels of a shot.
    auto timeArea = [&](const std::vector<std::string>& extra) {
        // run writes the shot named bar into the fixture's shots folder, from which it is read
        // back here.
        HostRun result = run("shot bar\n", extra);
        EXPECT_EQ(result.status, 0) << result.err;
        auto picture = UIImage::imageWithContentsOfFile(shots.path() + "/bar.png");
        std::vector<std::uint32_t> pixels;
        // The sampled area is x 300 to 449 and y 0 to 39 in pixels, giving 150 × 40 = 6000 values.
        // If the picture failed to load, the vector stays empty, the equality checks pass
        // trivially and only the final EXPECT_NE can reveal it.
        for (int y = 0; picture && y < 40; ++y)
            for (int x = 300; x < 450; ++x) {
                const graphics_test::Pixel p = graphics_test::pixelAt(*picture, x, y);
                // Each pixel is packed as one 32-bit RGBA value, with red in the high byte, so
                // whole areas compare with a single vector equality.
                pixels.push_back(std::uint32_t(p.r << 24 | p.g << 16 | p.b << 8 | p.a));
            }
        return pixels;
    };
    const auto first = timeArea({});
    EXPECT_EQ(timeArea({}), first);
    EXPECT_EQ(timeArea({"--status-time", "9:41"}), first);
    EXPECT_NE(timeArea({"--status-time", "12:30"}), first);
}

// With the iphone4s profile the screen is 320 by 480 points, so the tap at 300, 470 lies near its
// bottom-right corner. The run must succeed and leave that profile as the current one.
TEST_F(HostOptionsTest, TheDeviceOptionChoosesTheScreen)
{
    HostRun result = run("tap-at 300 470\n", {"--device", "iphone4s"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(DeviceProfile::current().name, "iphone4s");
}

// --first-frame draws the launched screen once and prints its pixel size: 750x1334 for iphone6 and
// 640x960 for iphone4s.
TEST_F(HostOptionsTest, FirstFrameDrawsTheLaunchedScreenAndQuits)
{
    struct Case {
        const char* device;
        const char* delegate;
        const char* out;
    };
    const Case cases[] = {
        {"iphone6", HostTestApp::delegateClassName, "first frame 750x1334\n"},
        {"iphone4s", HostTestApp::delegateClassName, "first frame 640x960\n"},
        {"iphone6", "", "first frame 750x1334\n"},  // the empty window of no application
    };
    for (const Case& c : cases) {
        // The events list outlives each run, so it is cleared per case and each terminate check
        // sees only that run's events.
        HostTestApp::events().clear();
        // The third runWith argument names the application delegate class. An empty name runs the
        // host with no application at all.
        HostRun result = runWith({"--home", home.path(), "--device", c.device, "--first-frame"}, {}, c.delegate);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
        // Only a real delegate can record terminate, so the quit check is skipped for the
        // empty-delegate case.
        if (*c.delegate) {
            EXPECT_THAT(events(), testing::Contains("terminate")) << "the run ends as a quit";
        }
    }
}

// With --shots the first frame is also written as first-frame.png, at the same 750 by 1334 pixels
// that the printed size reports.
TEST_F(HostOptionsTest, FirstFrameWithShotsWritesTheFrame)
{
    const std::string shots = home.path() + "/frames";
    HostRun result = runWith({"--home", home.path(), "--first-frame", "--shots", shots});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "first frame 750x1334\n");
    const auto frame = UIImage::imageWithContentsOfFile(shots + "/first-frame.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pixelWidth(), 750);
    EXPECT_EQ(frame->pixelHeight(), 1334);
}

// An unknown delegate name is a start error (status 2), not a script failure (status 1).
TEST_F(HostOptionsTest, AnUnknownDelegateClassIsABadStart)
{
    HostRun result = run("screen\n", {}, "NoSuchAppDelegate");
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("no application delegate class named \"NoSuchAppDelegate\""));
}

// Opening a window needs a display. Every variable that could provide one, or pick SDL's video
// driver, is saved and cleared first. All are restored after both runs and before any expectation
// is checked, so later tests see the original environment.
TEST_F(HostOptionsTest, AWindowWithoutADisplayIsABadStartAndHeadlessRunsAsBefore)
{
    // No display of any kind, and no choice of a driver that draws nowhere.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(name))
            saved.emplace_back(name, value);
        ::unsetenv(name);
    }
    HostRun window = run("screen\n", {"--window"});
    // Whether anything launched is read before the headless run, which adds its own events.
    const bool launched = !events().empty();
    // With --window followed by --headless, the later option wins and the run stays headless.
    HostRun headless = run("screen\n", {"--window", "--headless"});
    for (const auto& [name, value] : saved)
        ::setenv(name.c_str(), value.c_str(), 1);

    EXPECT_EQ(window.status, 2);
    EXPECT_THAT(window.err, HasSubstr("moravi: cannot open a window: no display"));
    EXPECT_FALSE(launched) << "the application must not start";
    EXPECT_EQ(headless.status, 0) << "the last choice wins: " << headless.err;
    EXPECT_THAT(headless.out, HasSubstr("screen: "));
}

TEST_F(HostOptionsTest, WithoutADelegateTheHostShowsAnEmptyWindow)
{
    HostRun result = run("screen\nshot empty\n", {}, "");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "screen: UIViewController\n");
}

// The home folder is guarded by an exclusive flock on its .lock file. Flock locks belong to an
// open file description, so a second open in this same process acts like another process holding
// the home.
TEST_F(HostOptionsTest, ASecondInstanceOnTheSameHomeStopsWithStatusTwo)
{
    // Another process holding the home: a second open description of the lock file.
    int other = ::open((home.path() + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    // LOCK_NB makes the test fail at once rather than block if the lock is already held.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    HostRun blocked = run("screen\n");
    EXPECT_EQ(blocked.status, 2);
    EXPECT_THAT(blocked.err, HasSubstr("in use by another moravi"));
    EXPECT_TRUE(events().empty()) << "the application must not start";
    ::close(other);
    EXPECT_EQ(run("screen\n").status, 0);
}

// Each case builds a home that cannot be opened and expects the real cause in the message, never
// the message that another instance holds the home.
TEST_F(HostOptionsTest, AHomeThatCannotBeUsedIsRefusedWithItsCause)
{
    namespace fs = std::filesystem;
    // A home of its own (this process keeps the lock of a home it has used). Modes cannot
    // make a home read-only here: root passes them, and a launch narrows its own home to
    // 0700, which gives its owner the writes back.
    const std::string used = home.path() + "/used";
    const std::string file = home.path() + "/a file";
    struct Case {
        const char* name;
        // prepare is called only while building the arguments, so each case creates its obstacle
        // just before its own run.
        std::function<std::string()> prepare;  // returns the home to use
        std::string says;
    };
    const std::vector<Case> cases{
        {"the lock file is a folder",
            [&] {
                // A folder where the lock file should be makes opening the lock fail with EISDIR.
                fs::create_directories(used + "/.lock");
                return used;
            },
            "cannot open the lock file " + used + "/.lock: Is a directory"},
        {"a file where a folder of the home's path is expected",
            [&] {
                // A plain file cannot hold a folder, so a home path under it fails with ENOTDIR.
                EXPECT_TRUE(platform::writeDataToFile(platform::dataFromString("x"), file, false));
                return file + "/home";
            },
            "not a folder: Not a directory [" + file + "]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostRun refused = runWith({"--home", c.prepare(), "--script", "-"}, "screen\n");
        // Both obstacles are removed after every case so the next case starts without them.
        fs::remove_all(used);
        fs::remove(file);
        EXPECT_EQ(refused.status, 2);
        EXPECT_THAT(refused.err, HasSubstr(c.says));
        EXPECT_THAT(refused.err, testing::Not(HasSubstr("in use by another")));
        EXPECT_TRUE(events().empty()) << "the application must not start";
    }
}

// Start-up must delete a leftover partial write beside the preferences file and narrow the
// preferences folder from 0777 back to 0700.
TEST_F(HostOptionsTest, StartRemovesInterruptedWritesAndNarrowsModes)
{
    const std::string preferences = home.path() + "/Library/Preferences";
    std::filesystem::create_directories(preferences);
    const std::string stale = preferences + "/com.ostrel.moravi.plist.q1W2e3";
    // The leftover's contents do not matter; only its name beside the preferences file marks it as
    // an interrupted write.
    ASSERT_TRUE(platform::writeDataToFile(platform::dataFromString("token=secret"), stale, false));
    ::chmod(preferences.c_str(), 0777);
    EXPECT_EQ(run("screen\n").status, 0);
    EXPECT_FALSE(std::filesystem::exists(stale));
    struct stat info {};
    ASSERT_EQ(::stat(preferences.c_str(), &info), 0);
    // Only the permission bits are compared, so the file-type bits in st_mode are masked off.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}
