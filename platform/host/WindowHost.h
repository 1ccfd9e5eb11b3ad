#pragma once
// The host in a desktop window: the phone's screen drawn as the renderer draws it, again
// only when something may have changed and at most 60 frames a second, titled with the
// top screen's class name once the application is idle. A person drives it with the
// mouse and keyboard (WindowInput) and answers the outside apps' questions in a prompt
// drawn over the screen; or a script drives it, the window showing each step.
#include "platform/foundation/RunLoop.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct DeviceProfile;

namespace platform {

class InputClock;
struct WindowEvent;

class WindowHost : public RunLoopSource, public std::enable_shared_from_this<WindowHost> {
public:
    // Opens the window for a screen of `device`; the events' times are given on `clock`
    // (the run loop's). Null with the reason in `error` when there is no display.
    static std::shared_ptr<WindowHost> open(
        const DeviceProfile& device, std::shared_ptr<InputClock> clock, std::string& error);
    ~WindowHost() override;

    // A person drives: the run loop runs, waiting on the window, until it is closed.
    void runForPerson();
    // Between a script's commands: shows the screen as it is now and takes the events
    // waiting (only a close counts: the script drives).
    void showNow();
    bool closed() const { return closed_; }

    // RunLoopSource
    void wait(double seconds) override;
    void wake() override;

private:
    struct State;
    explicit WindowHost(std::unique_ptr<State> state);
    void refresh();
    void drawFrame();
    void showTitleWhenSettled(double secondsUntilTimer);
    void handle(const WindowEvent& event);
    void handlePromptEvent(const WindowEvent& event);

    std::unique_ptr<State> state_;
    bool personDrives_ = false;
    bool closed_ = false;
};

}  // namespace platform
