#pragma once
// The desktop window on SDL2, the only place that knows SDL: it opens a window of a
// screen's geometry, presents frames (uploading only the rows that changed, scaled to the
// window), and turns the desktop's input into the screen's points and moments.
#include "platform/host/FrameSchedule.h"
#include "platform/host/WindowGeometry.h"
#include "platform/host/WindowInput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct WindowEvent {
    enum class Kind { Quit, Press, Move, Release, Wheel, Key, Text, Exposed };
    Kind kind = Kind::Exposed;
    CGPoint point{};  // press, move, release, wheel: where, in the screen's points
    CGPoint wheel{};  // wheel: notches, positive towards the content's end
    WindowKey key = WindowKey::Other;
    std::string text;  // text: what was typed; key: the key's character, if any
    double time = 0;   // when it happened, on the clock given to waitForEvents
};

// The key SDL names by `keycode` (an SDL_Keycode).
WindowKey windowKeyFor(std::int32_t keycode);

class SdlWindow {
public:
    // Opens a window for a screen of `points` drawn at `scale` pixels a point, zoomed to
    // fit the display; null with the reason in `error` when there is no display.
    static std::unique_ptr<SdlWindow> open(CGSize points, double scale, const std::string& title, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    const WindowGeometry& geometry() const { return geometry_; }

    // Waits at most `seconds` (infinity: without limit) for the first event or a wake,
    // then takes every event waiting. `now` is the current time of the clock the events'
    // times are given on.
    std::vector<WindowEvent> waitForEvents(double seconds, double now);
    // Any thread: ends a wait early.
    void wake();
    // Whether a wake came that no wait has taken yet (work was posted since).
    bool woken() const;

    // Shows `pixels` (the frame: rows of `stride` bytes, 32-bit native ARGB, premultiplied
    // and opaque), uploading only the rows of `changed`.
    void present(const std::uint8_t* pixels, int stride, RowBand changed);
    // Shows the last frame again (the desktop lost the window's pixels).
    void presentAgain();
    void setTitle(const std::string& title);
    // The desktop's text input (and input methods) on or off.
    void setTextInput(bool on);

private:
    struct Parts;
    explicit SdlWindow(std::unique_ptr<Parts> parts, WindowGeometry geometry);
    std::unique_ptr<Parts> parts_;
    WindowGeometry geometry_;
    std::string title_;
    bool textInput_ = false;
};

}  // namespace platform
