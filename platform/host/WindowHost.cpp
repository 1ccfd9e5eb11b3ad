/*
 * Drives a desktop window showing the screen. The run loop calls wait or showNow as its event
 * source; each refreshes state, draws a frame when one is due and then handles window events. A
 * frame is captured whole, any pending outside prompt is drawn over it, and only the rows that
 * differ from the last presented frame are copied and presented. Input reaches the application
 * only while a person drives (runForPerson); otherwise only quit and expose events act. The title
 * turns to the top screen's name once nothing is pending.
 */
#include "platform/host/WindowHost.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/host/CaretBlink.h"
#include "platform/host/FrameSchedule.h"
#include "platform/host/InputClock.h"
#include "platform/host/OutsidePrompts.h"
#include "platform/host/ScreenReader.h"
#include "platform/host/Screenshot.h"
#include "platform/host/SdlWindow.h"
#include "platform/host/WindowInput.h"
#include "platform/host/WindowPrompt.h"
#include "platform/uikit/TextCaret.h"
#include "platform/uikit/UIView.h"

#include <algorithm>
#include <cairo.h>
#include <cstring>
#include <limits>

namespace platform {

namespace {
const char* const windowTitle = "Moravi";
}

struct WindowHost::State {
    std::unique_ptr<SdlWindow> window;
    std::shared_ptr<InputClock> clock;
    WindowInput input;
    OutsidePrompts prompts;
    std::optional<OutsidePrompt> prompt;
    FrameSchedule schedule;
    CaretBlink blink;
    // A byte copy of the presented frame, compared row by row with each new capture.
    std::vector<std::uint8_t> shown;  // the frame on screen, to find the rows that change
    CGSize points;
    double scale;

    // Members initialise in declaration order, and clock is declared before input, so input
    // receives the already-moved clock's pointer.
    State(std::unique_ptr<SdlWindow> w, std::shared_ptr<InputClock> c, const DeviceProfile& device)
        : window(std::move(w)),
          clock(std::move(c)),
          input(clock.get()),
          points{device.widthPoints, device.heightPoints},
          scale(device.scale)
    {
    }
};

std::shared_ptr<WindowHost> WindowHost::open(
    const DeviceProfile& device, std::shared_ptr<InputClock> clock, std::string& error)
{
    auto window =
        SdlWindow::open(CGSizeMake(device.widthPoints, device.heightPoints), device.scale, windowTitle, error);
    if (!window)
        return nullptr;
    auto state = std::make_unique<State>(std::move(window), std::move(clock), device);
    // Held in a shared_ptr so that runForPerson can give the run loop shared_from_this.
    return std::shared_ptr<WindowHost>(new WindowHost(std::move(state)));
}

WindowHost::WindowHost(std::unique_ptr<State> state) : state_(std::move(state)) {}

WindowHost::~WindowHost() = default;

void WindowHost::runForPerson()
{
    // personDrives_ holds only while the loop runs, and the source is cleared afterwards so the
    // loop keeps no reference to the host.
    personDrives_ = true;
    RunLoop& loop = RunLoop::main();
    loop.setSource(shared_from_this());
    loop.run();
    loop.setSource(nullptr);
    personDrives_ = false;
}

void WindowHost::showNow()
{
    refresh();
    // Draws whenever a frame is wanted rather than waiting for it to fall due; the infinite timer
    // lets the title update, and a zero timeout only polls for events.
    if (state_->schedule.wanted())
        drawFrame();
    showTitleWhenSettled(std::numeric_limits<double>::infinity());
    for (const WindowEvent& event : state_->window->waitForEvents(0, state_->clock->realNow()))
        handle(event);
}

void WindowHost::wake()
{
    state_->window->wake();
}

void WindowHost::wait(double seconds)
{
    refresh();
    FrameSchedule& schedule = state_->schedule;
    if (schedule.due(state_->clock->realNow()))
        drawFrame();
    showTitleWhenSettled(seconds);
    const double now = state_->clock->realNow();
    // Sleeps until the earliest of the caller's deadline, the next frame falling due and the
    // caret's next blink change.
    double timeout = std::min({seconds, schedule.secondsUntilDue(now), state_->blink.secondsUntilChange(now)});
    for (const WindowEvent& event : state_->window->waitForEvents(timeout, state_->clock->realNow()))
        handle(event);
}

// What may have changed since the last look: work the loop ran, the question to show,
// whether a text input wants the keyboard, whether its caret blinks on or off.
void WindowHost::refresh()
{
    State& s = *state_;
    if (personDrives_) {
        // Outside prompts are shown only to a person; a new or gone prompt forces a redraw.
        auto prompt = s.prompts.current();
        if (prompt != s.prompt) {
            s.prompt = std::move(prompt);
            s.schedule.invalidate();
        }
    }
    s.schedule.sawTasksRun(RunLoop::main().tasksRun());
    // Text input is on only while a person drives, no prompt covers the screen and a text input
    // wants it.
    const bool typing = personDrives_ && !s.prompt && WindowInput::wantsText();
    s.window->setTextInput(typing);
    // Only a person sees the caret blink: a script's window shows what its shots show.
    const bool caret = s.blink.shown(typing ? UIResponder::currentFirstResponder() : nullptr, s.clock->realNow());
    if (caret != caretsShown()) {
        setCaretsShown(caret);
        s.schedule.invalidate();
    }
}

void WindowHost::drawFrame()
{
    State& s = *state_;
    s.schedule.drew(s.clock->realNow());
    std::shared_ptr<UIImage> picture = captureScreen();
    if (!picture)
        return;
    if (s.prompt) {
        // The prompt is composited onto a copy of the capture at the device's scale.
        auto context = DrawingContext::forImage(s.points, s.scale, true);
        context.drawImageInRect(*picture, CGRectMake(0, 0, s.points.width, s.points.height));
        drawPrompt(context, *s.prompt, layoutPrompt(*s.prompt, s.points), s.points);
        picture = context.takeImage();
    }
    cairo_surface_t* surface = picture->surface();
    cairo_surface_flush(surface);
    const std::uint8_t* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (!pixels)
        return;
    const std::size_t size = std::size_t(stride) * std::size_t(height);
    // The first frame, or a frame of a new size, presents every row and resizes the copy.
    RowBand changed{0, height};
    if (s.shown.size() == size)
        changed = changedRows(s.shown.data(), pixels, height, stride);
    else
        s.shown.resize(size);
    if (changed.empty())
        return;
    // Only the changed band is copied into shown, which keeps it equal to what the window
    // presents.
    const std::size_t from = std::size_t(changed.first) * std::size_t(stride);
    std::memcpy(s.shown.data() + from, pixels + from, std::size_t(changed.end - changed.first) * std::size_t(stride));
    s.window->present(pixels, stride, changed);
}

// The title names the top screen once the application has settled: nothing left to draw,
// no request in flight or answered but not yet handled, and no timer about to fire (an
// overlay fading out, a scroll landing). Whoever watches the title sees a finished screen.
void WindowHost::showTitleWhenSettled(double secondsUntilTimer)
{
    constexpr double settlingSeconds = 0.5;
    // Waits while a frame is still wanted or a timer fires within half a second.
    if (state_->schedule.wanted() || secondsUntilTimer < settlingSeconds)
        return;
    // In this order: an answer is posted (waking the window) before its work stops counting.
    if (RunLoop::main().externalWork() != 0 || state_->window->woken())
        return;
    std::string name = topScreenName();
    state_->window->setTitle(name.empty() ? windowTitle : name);
}

void WindowHost::handle(const WindowEvent& event)
{
    State& s = *state_;
    using Kind = WindowEvent::Kind;
    // Quit closes and stops the loop whoever drives.
    if (event.kind == Kind::Quit) {
        closed_ = true;
        RunLoop::main().stop();
        return;
    }
    if (event.kind == Kind::Exposed) {
        // A re-exposed window shows the last frame again without a new capture.
        s.window->presentAgain();
        return;
    }
    // Under a script, events other than quit and expose are ignored.
    if (!personDrives_)
        return;
    if (s.prompt) {
        handlePromptEvent(event);
        return;
    }
    switch (event.kind) {
    case Kind::Press: s.input.press(event.point, event.time); break;
    case Kind::Move: s.input.move(event.point, event.time); break;
    case Kind::Release: s.input.release(event.point, event.time); break;
    case Kind::Wheel:
        // Wheel clicks become points by scaling with wheelStep.
        s.input.wheel(event.point,
            CGPoint{event.wheel.x * WindowInput::wheelStep, event.wheel.y * WindowInput::wheelStep}, event.time);
        break;
    case Kind::Key:
        // Typing restarts the caret's blink timing.
        s.blink.typed(s.clock->realNow());
        s.input.key(event.key, event.time);
        break;
    case Kind::Text:
        s.blink.typed(s.clock->realNow());
        s.input.text(event.text, event.time);
        break;
    default: return;
    }
    // Every handled input asks for a new frame; kinds not handled have already returned.
    s.schedule.invalidate();
}

void WindowHost::handlePromptEvent(const WindowEvent& event)
{
    State& s = *state_;
    std::optional<PromptButton> button;
    // A prompt is answered by a release over a button, or by a key matched to one; any other event
    // does nothing while it shows.
    if (event.kind == WindowEvent::Kind::Release)
        button = promptButtonAt(layoutPrompt(*s.prompt, s.points), event.point);
    else if (event.kind == WindowEvent::Kind::Key)
        button = promptButtonForKey(*s.prompt, event.key, event.text);
    if (!button)
        return;
    s.prompts.answer(*button);
    // Cleared at once so input flows again; the next refresh compares against the prompts' current
    // question.
    s.prompt.reset();
    s.schedule.invalidate();
}

}  // namespace platform
