/*
 * Reads the host's command line into HostOptions and holds the usage text that describes it.
 * parseHostOptions walks the arguments once, left to right. An option that takes a value consumes
 * the next argument. The first problem stops the walk: its message goes into the result's error,
 * and the options keep what was read up to that point. A repeated option overwrites the earlier
 * one, and whichever of --window and --headless comes last wins. Only after the walk is
 * --first-frame checked against --script and --window.
 */
#include "platform/host/HostOptions.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/host/StatusBarTime.h"

#include <cstdlib>

namespace platform {

namespace {
// "HOST:PORT" with a port from 1 to 65535.
bool isServerAddress(const std::string& text)
{
    // The split is at the last colon, so "localhost:8080" gives the port "8080". A leading colon
    // (no host) or a trailing one (no port) fails.
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        return false;
    std::string port = text.substr(colon + 1);
    char* end = nullptr;
    // Base-10 strtol with an end pointer. "80x" stops at 'x' and fails, "-1" falls below the
    // range, and a huge number saturates at LONG_MAX and fails the upper bound.
    long value = std::strtol(port.c_str(), &end, 10);
    return *end == '\0' && value > 0 && value <= 65535;
}
}  // namespace

std::string hostUsage()
{
    // The text is one literal joined from adjacent strings. It lists both the options and the
    // script's commands, so a new option or command needs its line here too.
    return "usage: moravi [--home DIR] [--server HOST:PORT] [--device iphone6|iphone4s|iphone6plus]\n"
           "              [--script FILE|-] [--shots DIR] [--window|--headless] [--first-frame]\n"
           "              [--status-time H:MM] [--help] [--version]\n"
           "\n"
           "Runs the application headless (the default, or --headless). With a script, runs its\n"
           "commands one a line (\"#\" starts a comment); without one, walks the main road and\n"
           "prints each screen.\n"
           "\n"
           "With --window the screen shows in a desktop window. Without a script a person drives\n"
           "it until the window is closed: a click taps, a press-move-release drags, the wheel\n"
           "scrolls, keys type into the focused field, Return is the keyboard's return and Escape\n"
           "goes back; when the application shares, logs in through an outside app or dials, a\n"
           "prompt shows what was sent and asks for the answer (ok or Return, cancel or Escape,\n"
           "fail or F). With a script, the window shows each step and closes at the end.\n"
           "\n"
           "With --first-frame (headless, no script), draws the first frame as the launch leaves\n"
           "the screen, prints \"first frame WIDTHxHEIGHT\" (in pixels) and quits without waiting\n"
           "for the requests under way: what a launch is timed to. With --shots DIR as well, the\n"
           "frame is written as DIR/first-frame.png.\n"
           "\n"
           "The status bar shows the time 9:41, so that screenshots are the same from run to run;\n"
           "in a window a person drives, the clock's time. --status-time H:MM shows that time.\n"
           "\n"
           "  tap TEXT             tap the front-most view showing TEXT that a finger reaches\n"
           "                       (quotes keep blanks: tap \"a b\"; see expect for line breaks)\n"
           "  tap image:NAME       the same for a view showing the image loaded by NAME (a\n"
           "                       button's image or background image, an image view)\n"
           "  tap-at X Y           tap the point (X, Y) of the screen, in points\n"
           "  drag X1 Y1 X2 Y2     drag a finger from one point to the other\n"
           "  type TEXT            type into the focused field\n"
           "  back                 the top screen's back button (a touchable view of it showing\n"
           "                       \"返回\" or \"Back\", or an image named *back*); without one,\n"
           "                       the navigation pops; fails when the button is covered\n"
           "  tab N                the tab bar's item N (0 is the first)\n"
           "  alert BUTTON         press a button of the shown alert\n"
           "  alert-type TEXT      type into the shown alert's field\n"
           "  wait SECONDS         let the time pass (timers fire; past an hour as in a\n"
           "                       sleep, each timer once; at most 1e9 seconds)\n"
           "  share ok|cancel|fail answer the pending share of an outside app\n"
           "  set wechat|qq|weibo|sms installed|missing\n"
           "  expect TEXT          fail unless a view shows exactly TEXT (or the alert's title\n"
           "                       or message, or the tip); a text's line breaks may be left\n"
           "                       out of TEXT or written as a blank\n"
           "  expect-not TEXT      fail when TEXT is on screen (as expect reads it)\n"
           "  screen               print the top screen, its texts, images, alert and tip, then\n"
           "                       what left the application since the last screen: shares\n"
           "                       (share: APP / TITLE / LINK), calls (dial: NUMBER) and\n"
           "                       addresses opened outside it (open: URL)\n"
           "  shot NAME            write NAME.png into the shots folder\n"
           "  hold PATH            hold back the answers to requests whose address ends in\n"
           "                       PATH (\"login\", \"user/prizes\"; with ?NAME=VALUE&... the\n"
           "                       query must hold those fields too) until release PATH: the\n"
           "                       requests stay under way, so the next commands act while\n"
           "                       they run (every other command waits for all answers;\n"
           "                       hold does not, so as the first line it holds the\n"
           "                       launch's requests too)\n"
           "  release PATH         hand over what hold PATH kept back, in arrival order\n"
           "  check-layout         print what a person would call wrong on the screen (\"layout:\"\n"
           "                       lines) and fail when there is any: a control off the screen\n"
           "                       or under a view that takes its touches, a text cut by its\n"
           "                       view or under another text or view, a list whose end lies\n"
           "                       under a view or past the screen (the keyboard covers too)\n"
           "\n"
           "Exit status: 0 done, 1 a command failed, 2 a bad command line or script.\n";
}

ParsedHostOptions parseHostOptions(const std::vector<std::string>& args)
{
    ParsedHostOptions parsed;
    HostOptions& options = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty next argument counts as missing, so `--home ""` fails with "--home needs a
        // folder". On success `i` is advanced past the value, so the loop does not read the value
        // as an option.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                parsed.error = arg + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--window" || arg == "--headless") {
            options.window = arg == "--window";
        } else if (arg == "--home") {
            // The optional is stored and tested in one step. An empty one means value has already
            // set the error, so parsing stops.
            if (!(options.home = value("a folder")))
                return parsed;
        } else if (arg == "--server") {
            auto address = value("HOST:PORT");
            if (!address)
                return parsed;
            if (!isServerAddress(*address)) {
                parsed.error = "--server wants HOST:PORT, not \"" + *address + "\"";
                return parsed;
            }
            options.server = address;
        } else if (arg == "--device") {
            auto name = value("a device name");
            if (!name)
                return parsed;
            // Which names are known is decided by DeviceProfile::named; the message only lists the
            // three the usage names.
            if (!DeviceProfile::named(*name)) {
                parsed.error = "unknown device \"" + *name + "\" (iphone6, iphone4s or iphone6plus)";
                return parsed;
            }
            options.device = *name;
        } else if (arg == "--script") {
            if (!(options.script = value("a file or -")))
                return parsed;
        } else if (arg == "--first-frame") {
            options.firstFrame = true;
        } else if (arg == "--status-time") {
            auto time = value("a time H:MM");
            if (!time)
                return parsed;
            if (!StatusBarTime::isTimeOfDay(*time)) {
                parsed.error = "--status-time wants H:MM, not \"" + *time + "\"";
                return parsed;
            }
            options.statusTime = time;
        } else if (arg == "--shots") {
            auto dir = value("a folder");
            if (!dir)
                return parsed;
            // `shotsChosen` records that the folder was given, since `shots` already holds "shots"
            // by default and so cannot tell.
            options.shots = *dir;
            options.shotsChosen = true;
        } else {
            // There are no positional arguments: a bare word, or a value given without its option,
            // is an unknown option.
            parsed.error = "unknown option \"" + arg + "\"";
            return parsed;
        }
    }
    // Because these checks come after the walk, option order does not matter. With both --script
    // and --window present, only the script's message is reported.
    if (options.firstFrame && options.script)
        parsed.error = "--first-frame runs no script";
    else if (options.firstFrame && options.window)
        parsed.error = "--first-frame runs headless";
    // --help and --version do not stop the walk, so a later bad option still sets the error.
    return parsed;
}

}  // namespace platform
