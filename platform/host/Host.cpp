#include "platform/host/Host.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SandboxUpkeep.h"
#include "platform/foundation/ServerSetting.h"
#include "platform/graphics/UIImage.h"
#include "platform/host/HostOptions.h"
#include "platform/host/HostServices.h"
#include "platform/host/InputClock.h"
#include "platform/host/Screenshot.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/StatusBarTime.h"
#include "platform/host/WindowHost.h"
#include "platform/net/AnswerHolds.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UIWindow.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>

namespace platform {

namespace {

const char* const hostVersion = "1.0";

HostMainRoad& mainRoad()
{
    static HostMainRoad road;
    return road;
}

// A fixed time in the status bar keeps screenshots the same from run to run; a person at
// the window sees the clock's.
void showStatusBarTime(const HostOptions& options)
{
    if (options.statusTime)
        StatusBarTime::fix(*options.statusTime);
    else if (options.window && !options.script)
        StatusBarTime::followClock();
    else
        StatusBarTime::fix(StatusBarTime::fixedByDefault);
}

// The application's life for one run: set up from the options, torn down at the end
// (so that tests may run the host again in the same process).
class HostSession {
public:
    HostSession(const HostOptions& options, std::shared_ptr<Clock> clock, const std::string& delegateClassName,
        std::ostream& err)
    {
        RunLoop::main().reset();
        RunLoop::main().setClock(std::move(clock));
        showStatusBarTime(options);
        DeviceProfile::setCurrent(*DeviceProfile::named(options.device));
        if (options.home) {
            try {
                Sandbox::setHome(*options.home);
            } catch (const std::exception& error) {
                err << "moravi: cannot use " << *options.home << " as home: " << error.what() << "\n";
                return;
            }
        }
        // One process per home: a second one would overwrite the first one's updates.
        if (auto refused = Sandbox::lockHome()) {
            err << "moravi: " << *refused << "\n";
            return;
        }
        platform::tidySandbox(Sandbox::home());
        ServerSetting::setServerAddress(options.server.value_or(""));
        UIApplication* app = UIApplication::sharedApplication();
        app->reset();
        connectServices();

        if (!delegateClassName.empty()) {
            auto delegate = ApplicationDelegateRegistry::shared().make(delegateClassName);
            if (!delegate) {
                err << "moravi: no application delegate class named \"" << delegateClassName << "\"\n";
                return;
            }
            app->setDelegate(delegate);
        } else {
            // No application: an empty white window, so the commands still have a screen.
            const DeviceProfile& device = DeviceProfile::current();
            emptyWindow_ = UIWindow::create(CGRectMake(0, 0, device.widthPoints, device.heightPoints));
            emptyWindow_->setBackgroundColor(UIColor::whiteColor());
            emptyWindow_->setRootViewController(UIViewController::create());
            emptyWindow_->makeKeyAndVisible();
        }
        app->launch();
        ready_ = true;
    }

    ~HostSession()
    {
        UIApplication* app = UIApplication::sharedApplication();
        if (ready_) {
            app->terminate();
            if (awaitWorkAtEnd_)
                RunLoop::main().runUntilIdle(1);
        }
        // What the platform keeps beyond the windows goes with the run: shown alerts,
        // the focus and the keyboard.
        for (auto& alert : UIAlertView::shownAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        if (UIResponder* focus = UIResponder::currentFirstResponder())
            focus->resignFirstResponder();
        Keyboard::shared().reset();
        app->reset();
        emptyWindow_.reset();
        disconnectServices();
        ServerSetting::reset();
        AnswerHolds::reset();  // what a script held and never released goes unanswered
        RunLoop::main().reset();
        StatusBarTime::fix(StatusBarTime::fixedByDefault);
    }

    bool ready() const { return ready_; }

    // The run ends as a killed process does: the work queued or under way (requests) is
    // dropped instead of awaited.
    void dropPendingWork()
    {
        RunLoop::main().reset();
        awaitWorkAtEnd_ = false;
    }

private:
    bool ready_ = false;
    bool awaitWorkAtEnd_ = true;
    std::shared_ptr<UIWindow> emptyWindow_;
};

std::string describe(const HostCommand& command)
{
    return command.argument.empty() ? command.name : command.name + " " + command.argument;
}

// Without a script and without a road set by the application: the first screen, then
// each other tab, then back to the first.
std::vector<HostCommand> defaultWalk()
{
    std::vector<HostCommand> walk{{0, "screen", ""}};
    UIWindow* key = UIWindow::keyWindow();
    auto* tabs = key ? dynamic_cast<UITabBarController*>(key->rootViewController().get()) : nullptr;
    if (!tabs)
        return walk;
    for (std::size_t i = 1; i < tabs->viewControllers().size(); ++i) {
        walk.push_back({0, "tab", std::to_string(i)});
        walk.push_back({0, "screen", ""});
    }
    if (tabs->viewControllers().size() > 1)
        walk.push_back({0, "tab", "0"});
    return walk;
}

// The first frame, drawn as the launch left the screen, before the run loop turns: answers
// from the network that come back at once would make it differ from run to run. Then the
// run ends without waiting for them.
int drawFirstFrame(HostSession& session, const HostOptions& options, std::ostream& out, std::ostream& err)
{
    const std::shared_ptr<UIImage> frame = captureScreen();
    session.dropPendingWork();
    if (!frame) {
        err << "moravi: no window shows\n";
        return 1;
    }
    if (options.shotsChosen) {
        if (auto problem = writePicture(*frame, options.shots, "first-frame")) {
            err << "moravi: " << *problem << "\n";
            return 1;
        }
    }
    out << "first frame " << frame->pixelWidth() << "x" << frame->pixelHeight() << std::endl;
    return 0;
}

// The commands a run follows and where they come from (for the messages about them).
struct HostScript {
    std::vector<HostCommand> commands;
    std::string name = "main road";
    // No script: the application's main road, else the default walk, once it has launched.
    bool walkByDefault = false;
};

// The script named by the options, parsed; none when it cannot be read (said on `err`).
std::optional<HostScript> readScript(const HostOptions& options, std::istream& in, std::ostream& err)
{
    HostScript script;
    if (!options.script) {
        script.walkByDefault = true;
        return script;
    }
    if (*options.script == "-") {
        script.name = "standard input";
        script.commands = parseHostScript(in);
        return script;
    }
    script.name = *options.script;
    auto bytes = platform::dataWithContentsOfFile(*options.script);
    if (!bytes) {
        err << "moravi: cannot read the script " << *options.script << ": " << std::strerror(errno) << "\n";
        return std::nullopt;
    }
    std::istringstream file(platform::stringFromData(*bytes));
    script.commands = parseHostScript(file);
    return script;
}

// Every command is known and well formed before the first one runs: a bad line found
// half way through would leave the run's work half done.
bool scriptIsSound(const HostScript& script, std::ostream& err)
{
    for (const HostCommand& command : script.commands) {
        if (auto bad = ScriptRunner::check(command)) {
            err << "moravi: " << script.name << " line " << command.line << ": " << *bad << "\n";
            return false;
        }
    }
    return true;
}

// The window a person watches, when the options ask for one. In a window the clock reads
// each input event's own moment while it is handled, so `clock` becomes the input's.
// False when the window cannot open (said on `err`).
bool openWindow(
    const HostOptions& options, std::shared_ptr<Clock>& clock, std::shared_ptr<WindowHost>& window, std::ostream& err)
{
    if (!options.window)
        return true;
    auto inputClock = std::make_shared<InputClock>(clock);
    clock = inputClock;
    std::string error;
    window = WindowHost::open(*DeviceProfile::named(options.device), inputClock, error);
    if (!window) {
        err << "moravi: cannot open a window: " << error << "\n";
        return false;
    }
    return true;
}

// Without a script, once the launch has settled: the road the application set, else the
// default walk. False when the application's road is not sound.
bool takeDefaultRoad(HostScript& script, std::ostream& err)
{
    RunLoop::main().runUntilIdle(ScriptRunner::idleLimit);
    std::istringstream road(mainRoad() ? mainRoad()() : std::string());
    script.commands = parseHostScript(road);
    if (!scriptIsSound(script, err))
        return false;
    if (script.commands.empty())
        script.commands = defaultWalk();
    return true;
}

// Runs the commands in order and stops at the first that fails; in a window each
// command's result shows before the next, and closing the window ends the run.
int runCommands(const std::vector<HostCommand>& commands, ScriptRunner& runner, WindowHost* window, std::ostream& err)
{
    for (const HostCommand& command : commands) {
        ActionError error;
        try {
            error = runner.run(command);
        } catch (const std::exception& failure) {
            error = std::string("failed: ") + failure.what();
        }
        if (error) {
            if (command.line > 0)
                err << "line " << command.line << ": " << describe(command) << ": " << *error << "\n";
            else
                err << describe(command) << ": " << *error << "\n";
            return 1;
        }
        if (window) {
            window->showNow();
            if (window->closed()) {
                err << "moravi: the window was closed before the script ended\n";
                return 1;
            }
        }
    }
    return 0;
}

// What the command line asks for before any run: an error, the usage or the version.
std::optional<int> answerWithoutRunning(const ParsedHostOptions& parsed, std::ostream& out, std::ostream& err)
{
    if (!parsed.error.empty()) {
        err << "moravi: " << parsed.error << "\n" << hostUsage();
        return 2;
    }
    if (parsed.options.help) {
        out << hostUsage();
        return 0;
    }
    if (parsed.options.version) {
        out << "moravi " << hostVersion << " (headless host)\n";
        return 0;
    }
    return std::nullopt;
}

}  // namespace

void setHostMainRoad(HostMainRoad road)
{
    mainRoad() = std::move(road);
}

int runHost(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
    const std::string& delegateClassName)
{
    ParsedHostOptions parsed = parseHostOptions(args);
    if (auto answered = answerWithoutRunning(parsed, out, err))
        return *answered;
    const HostOptions& options = parsed.options;
    std::optional<HostScript> script = readScript(options, in, err);
    if (!script || !scriptIsSound(*script, err))
        return 2;

    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    std::shared_ptr<WindowHost> window;
    if (!openWindow(options, clock, window, err))
        return 2;
    HostSession session(options, clock, delegateClassName, err);
    if (!session.ready())
        return 2;
    if (options.firstFrame)
        return drawFirstFrame(session, options, out, err);
    ScriptRunner runner(out, options.shots);
    if (window && script->walkByDefault) {
        window->runForPerson();
        return 0;
    }
    if (window)
        window->showNow();  // the launch, before the script's first step
    if (script->walkByDefault && !takeDefaultRoad(*script, err))
        return 2;
    return runCommands(script->commands, runner, window.get(), err);
}

}  // namespace platform
