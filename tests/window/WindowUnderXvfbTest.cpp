// The application in its window on a virtual display, clicked through by xdotool as a
// person would, its pixels grabbed from the display and compared with the headless
// host's screenshots of the same screens.
#include "platform/foundation/Json.h"
#include "platform/foundation/NSData.h"
#include "platform/graphics/UIImage.h"
#include "platform/host/StatusBarTime.h"
#include "tests/graphics/Pixels.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/window/XWindowGrab.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The display server on a free display number it picks itself, large enough for the
// default phone's screen at its own scale (750 x 1334 pixels).
class VirtualDisplay {
public:
    VirtualDisplay() : server_("Xvfb", {"-displayfd", "1", "-screen", "0", "1000x1500x24", "-nolisten", "tcp"})
    {
        // It prints the display's number once it takes connections (its notices aside).
        for (int i = 0; i < 100 && name_.empty(); ++i) {
            std::string line = server_.readLine();
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                name_ = ":" + line;
        }
    }
    const std::string& name() const { return name_; }
    std::string output() const { return server_.output(); }

private:
    ChildProcess server_;
    std::string name_;
};

// The demo back-end over loopback, with its sample data less the home screen's floating
// promotion: that one goes after six seconds of real time, which a person waits out but
// a test should not.
class DemoBackend {
public:
    explicit DemoBackend(const std::string& folder)
    {
        fs::copy(MORAVI_DEMO_DATA, folder + "/data", fs::copy_options::recursive);
        const std::string consts = folder + "/data/consts.json";
        Json constants = Json::parse(std::ifstream(consts));
        for (Json& constant : constants)
            if (constant["name"] == "floatImage")
                constant["str"] = "";
        std::ofstream(consts) << constants.dump(2);
        server_ = std::make_unique<ChildProcess>(
            MORAVI_DEMO_SERVER, std::vector<std::string>{"--data", folder + "/data", "--state", folder + "/state"});
        std::string first = server_->readLine();
        if (first.starts_with("listening on "))
            address_ = first.substr(std::string("listening on ").size());
    }
    const std::string& address() const { return address_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string address_;
};

// How many pixels differ in colour between two images of the same size (-1: sizes differ).
long differingPixels(const UIImage& a, const UIImage& b)
{
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight())
        return -1;
    long count = 0;
    for (int y = 0; y < a.pixelHeight(); ++y) {
        for (int x = 0; x < a.pixelWidth(); ++x) {
            graphics_test::Pixel p = graphics_test::pixelAt(a, x, y), q = graphics_test::pixelAt(b, x, y);
            count += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    }
    return count;
}

class WindowUnderXvfbTest : public ::testing::Test {
protected:
    struct ToolRun {
        int status = -1;
        std::string firstLine;
        std::string output;
    };
    // Runs xdotool on the display, for a minute at most (a window that never comes).
    ToolRun runXdotool(const std::vector<std::string>& args)
    {
        std::vector<std::string> words{"60", "xdotool"};
        words.insert(words.end(), args.begin(), args.end());
        ChildProcess tool("timeout", words, {{"DISPLAY", display.name()}});
        ToolRun run;
        run.firstLine = tool.readLine();
        run.status = tool.wait();
        run.output = tool.output();
        return run;
    }

    void xdotool(const std::vector<std::string>& args)
    {
        ToolRun run = runXdotool(args);
        EXPECT_EQ(run.status, 0) << "xdotool " << args.front() << ": " << run.output << "\nthe application said:\n"
                                 << windowLog();
    }

    // Waits until the window is titled `screen` (the application settled on that screen).
    // A search that meets a window going away as it looks (SDL's own short-lived ones)
    // stops with an X error: it looks again.
    void waitForScreen(const std::string& screen)
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            ToolRun run = runXdotool({"search", "--sync", "--name", "^" + screen + "$"});
            if (run.status == 0 && !run.firstLine.empty()) {
                window = run.firstLine;
                return;
            }
            if (run.output.find("BadWindow") == std::string::npos) {
                FAIL() << "no window titled " << screen << ": " << run.output << "\nthe application said:\n"
                       << windowLog();
            }
        }
        FAIL() << "the search for " << screen << " kept meeting windows going away";
    }

    // A click at a point of the phone's screen (two pixels a point).
    void click(double x, double y)
    {
        xdotool(
            {"mousemove", "--window", window, std::to_string(int(x * 2)), std::to_string(int(y * 2)), "click", "1"});
    }

    // The window shows exactly the pixels of the headless host's shot `name`; the grab is
    // kept in $MORAVI_WINDOW_SHOTS when set (the README's pictures).
    void expectSameAsShot(const std::string& name)
    {
        auto grabbed = grabXWindow(display.name(), std::stoul(window));
        ASSERT_TRUE(grabbed) << "no window to grab";
        if (const char* keep = std::getenv("MORAVI_WINDOW_SHOTS"))
            grabbed->writePNGToFile(std::string(keep) + "/window-" + name + ".png");
        auto expected = UIImage::imageWithContentsOfFile(shots + "/" + name + ".png");
        ASSERT_TRUE(expected) << "the headless host wrote no " << name << ".png";
        long differing = differingPixels(*grabbed, *expected);
        if (differing == 0)
            return;
        const std::string kept = (fs::current_path() / ("window-" + name + "-grabbed.png")).string();
        grabbed->writePNGToFile(kept);
        ADD_FAILURE() << name << ": " << differing << " pixels of the window (" << grabbed->pixelWidth() << "x"
                      << grabbed->pixelHeight() << ", kept in " << kept << ") differ from the headless shot ("
                      << expected->pixelWidth() << "x" << expected->pixelHeight() << ")";
    }

    std::string windowLog() const
    {
        auto bytes = platform::dataWithContentsOfFile(work.path() + "/window.log");
        return bytes ? platform::stringFromData(*bytes) : "";
    }

    TempDir work;
    VirtualDisplay display;
    std::string shots = work.path() + "/shots";
    std::string window;
};

// The guide's start area on the default phone: each tap turns a page, the last one opens
// the shell on its home tab; the first product row lies under (187, 390). Before the
// product's shot the timers about to fire have fired, as the window's title waits for.
const char* const walkToProduct = R"(shot guide
tap-at 187 580
tap-at 187 580
tap-at 187 580
tap-at 187 580
expect 我的券
tap-at 187 390
wait 1
shot product
)";

TEST_F(WindowUnderXvfbTest, AClickThroughFromTheGuideToAProductShowsWhatTheHeadlessHostDraws)
{
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start: " << display.output();
    fs::create_directories(work.path() + "/headless");
    fs::create_directories(work.path() + "/windowed");
    {
        DemoBackend backend(work.path() + "/headless");
        ASSERT_FALSE(backend.address().empty());
        std::ofstream(work.path() + "/walk.txt") << walkToProduct;
        ChildProcess headless(MORAVI_APP,
            {"--headless", "--home", work.path() + "/headless/home", "--server", backend.address(), "--script",
                work.path() + "/walk.txt", "--shots", shots},
            {}, work.path() + "/headless.log");
        ASSERT_EQ(headless.wait(), 0) << platform::stringFromData(
            platform::dataWithContentsOfFile(work.path() + "/headless.log").value_or(NSData{}));
    }

    DemoBackend backend(work.path() + "/windowed");
    ASSERT_FALSE(backend.address().empty());
    std::map<std::string, std::string> windowEnvironment{{"DISPLAY", display.name()}};
#if defined(__SANITIZE_ADDRESS__)
    // SDL unloads the X libraries it opened before the process ends, so what they keep
    // until exit shows as leaks of an unknown module that no suppression can name. The
    // window's own code is leak-checked by the suites that run it in-process.
    windowEnvironment["ASAN_OPTIONS"] =
        std::string(std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "") + ":detect_leaks=0";
#endif
    // The person's window shows the clock's time; the headless shots show a fixed one.
    ChildProcess app(MORAVI_APP,
        {"--window", "--home", work.path() + "/windowed/home", "--server", backend.address(), "--status-time",
            platform::StatusBarTime::fixedByDefault},
        windowEnvironment, work.path() + "/window.log");

    ASSERT_NO_FATAL_FAILURE(waitForScreen("UserGuideViewController"));
    expectSameAsShot("guide");
    for (int page = 0; page < 4; ++page)
        click(187, 580);
    ASSERT_NO_FATAL_FAILURE(waitForScreen("MoraviViewController"));
    click(187, 390);
    ASSERT_NO_FATAL_FAILURE(waitForScreen("ProductInfoViewController"));
    expectSameAsShot("product");

    // Closing the window ends the application cleanly.
    app.stop();
    EXPECT_EQ(app.wait(), 0) << windowLog();
}

}  // namespace
