/*
 * Wraps an SDL2 window whose calls all go through the dynamically loaded function table. open
 * loads SDL, starts video, checks that a real display is present, then creates the window, a
 * software renderer and a streaming texture at the frame's full pixel size. waitForEvents blocks
 * for the first event and then drains the queue, turning SDL events into WindowEvents in screen
 * points on the caller's clock. wake, woken and the event loop share an atomic flag so that at
 * most one wake event waits in the queue. present uploads the changed rows and redraws, and
 * presentAgain redraws the last frame.
 */
#include "platform/host/SdlWindow.h"

#include "platform/host/SdlLibrary.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Room left on the display for the desktop's frame around the window (its title bar).
constexpr double decorationRoom = 64;

// SDL timestamps and GetTicks are both milliseconds, and the unsigned subtraction survives a
// counter wrap. Example: ticks 5200 and timestamp 5000 give 0.2 s ago.
double secondsAgo(Uint32 timestamp)
{
    return double(sdl().GetTicks() - timestamp) / 1000;
}

}  // namespace

// Both return keys and keypad Enter map to Return, while Escape and the AC Back key map to Escape.
WindowKey windowKeyFor(std::int32_t keycode)
{
    switch (keycode) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return WindowKey::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return WindowKey::Escape;
    case SDLK_BACKSPACE: return WindowKey::Backspace;
    default: return WindowKey::Other;
    }
}

// The SDL handles and wake state, kept behind a pointer so the header needs no SDL types.
// wakeEvent is the registered user event type, and wakePending is atomic because wake may be
// called from any thread.
struct SdlWindow::Parts {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Uint32 wakeEvent = 0;
    std::atomic<bool> wakePending{false};
    bool shownOnce = false;

    // Destroys in the reverse order of creation, each handle only if it was made, so a window that
    // failed partway through open is torn down by the same path.
    ~Parts()
    {
        if (texture)
            sdl().DestroyTexture(texture);
        if (renderer)
            sdl().DestroyRenderer(renderer);
        if (window)
            sdl().DestroyWindow(window);
        // All of SDL: the video system also brought up its D-Bus link (input methods).
        sdl().Quit();
    }
};

std::unique_ptr<SdlWindow> SdlWindow::open(CGSize points, double scale, const std::string& title, std::string& error)
{
    if (!loadSdl(error))
        return nullptr;
    // The person's Ctrl-C closes the window as its close button does (SDL's default).
    if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = sdl().GetError();
        // No Parts exists yet at this point, so SDL is shut down here directly.
        sdl().Quit();
        return nullptr;
    }
    auto parts = std::make_unique<Parts>();
    // Without a display SDL falls back to drivers that show nothing, unless asked for one.
    const std::string driver = sdl().GetCurrentVideoDriver() ? sdl().GetCurrentVideoDriver() : "";
    // Goes ahead when SDL_VIDEODRIVER was set explicitly or the chosen driver shows on a real
    // display. Otherwise, returning drops the parts, whose destructor quits SDL.
    if (!sdl().getenv("SDL_VIDEODRIVER") && driver != "x11" && driver != "wayland" && driver != "KMSDRM") {
        error = "no display to show it on (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    SDL_Rect usable{0, 0, 0, 0};
    // Usable bounds leave out the desktop's panels; if they cannot be read, the whole display's
    // bounds are used instead.
    if (sdl().GetDisplayUsableBounds(0, &usable) != 0)
        sdl().GetDisplayBounds(0, &usable);
    // Example: a usable area of 1920×1080 gives room of 1920×1016, and the height never falls
    // below 1.
    CGSize room{double(usable.w), std::max(1.0, double(usable.h) - decorationRoom)};
    // When the display's size is unknown, the room is the frame's own pixel size.
    if (usable.w <= 0 || usable.h <= 0)
        room = CGSize{points.width * scale, points.height * scale};
    WindowGeometry geometry{points, zoomToFit(points, scale, room)};

    parts->window = sdl().CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, geometry.width(),
        geometry.height(), SDL_WINDOW_ALLOW_HIGHDPI);
    if (!parts->window) {
        error = sdl().GetError();
        return nullptr;
    }
    // Smooth when zoomed to fit; at the device's own scale each pixel maps to one anyway.
    sdl().SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The frames are drawn on the processor already; the software renderer puts each one
    // on the display as it is presented, pixel for pixel (a GL one may show the frame
    // before it on a virtual display).
    parts->renderer = sdl().CreateRenderer(parts->window, -1, SDL_RENDERER_SOFTWARE);
    if (!parts->renderer) {
        error = sdl().GetError();
        return nullptr;
    }
    // The texture always has the frame's full device pixels, whatever the window's zoom, rounded
    // up: 390 points at scale 3 give 1170 pixels.
    const int pixelWidth = int(std::ceil(points.width * scale));
    const int pixelHeight = int(std::ceil(points.height * scale));
    parts->texture = sdl().CreateTexture(
        parts->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pixelWidth, pixelHeight);
    if (!parts->texture) {
        error = sdl().GetError();
        return nullptr;
    }
    parts->wakeEvent = sdl().RegisterEvents(1);
    // Text input starts off to match textInput_; setTextInput turns it on when needed.
    sdl().StopTextInput();
    auto window = std::unique_ptr<SdlWindow>(new SdlWindow(std::move(parts), geometry));
    window->title_ = title;
    return window;
}

SdlWindow::SdlWindow(std::unique_ptr<Parts> parts, WindowGeometry geometry)
    : parts_(std::move(parts)), geometry_(geometry)
{
}

SdlWindow::~SdlWindow() = default;

void SdlWindow::wake()
{
    // One wake in the queue is enough, however many threads post.
    if (parts_->wakePending.exchange(true))
        return;
    SDL_Event event{};
    event.type = parts_->wakeEvent;
    // PushEvent returns 1 on success. On failure the flag is cleared so that a later wake can try
    // again.
    if (sdl().PushEvent(&event) != 1)
        parts_->wakePending = false;
}

bool SdlWindow::woken() const
{
    return parts_->wakePending;
}

std::vector<WindowEvent> SdlWindow::waitForEvents(double seconds, double now)
{
    std::vector<WindowEvent> events;
    SDL_Event event;
    bool got;
    // Infinity waits without limit. Any other value is clamped to 0 through 3600 s and rounded up
    // to whole milliseconds, so 0.0004 s waits 1 ms.
    if (seconds == std::numeric_limits<double>::infinity())
        got = sdl().WaitEvent(&event) == 1;
    else
        got = sdl().WaitEventTimeout(&event, int(std::ceil(std::clamp(seconds, 0.0, 3600.0) * 1000))) == 1;
    int width = 1, height = 1;
    // Read once per batch, this is the window's current size, which geometry_ uses to map window
    // coordinates to screen points.
    sdl().GetWindowSize(parts_->window, &width, &height);
    auto at = [&](double x, double y) { return geometry_.pointAt(x, y, width, height); };
    while (got) {
        WindowEvent out;
        // Puts the event on the caller's clock: `now` minus how long ago SDL stamped it.
        out.time = now - secondsAgo(event.common.timestamp);
        bool keep = true;
        switch (event.type) {
        case SDL_QUIT: out.kind = WindowEvent::Kind::Quit; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button produces presses and releases; events from other buttons are
            // dropped.
            keep = event.button.button == SDL_BUTTON_LEFT;
            out.kind = event.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::Press : WindowEvent::Kind::Release;
            out.point = at(event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            // Motion is kept only while the left button is held, so only drags reach the screen.
            keep = (event.motion.state & SDL_BUTTON_LMASK) != 0;
            out.kind = WindowEvent::Kind::Move;
            out.point = at(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The wheel event is given the mouse's current position, read from SDL, as its point.
            sdl().GetMouseState(&x, &y);
            const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            out.kind = WindowEvent::Kind::Wheel;
            out.point = at(x, y);
            // The wheel turned towards the person (negative y) shows what lies further down.
            out.wheel = CGPoint{flip * event.wheel.preciseX, -flip * event.wheel.preciseY};
            break;
        }
        case SDL_KEYDOWN: {
            out.kind = WindowEvent::Kind::Key;
            out.key = windowKeyFor(event.key.keysym.sym);
            const SDL_Keycode sym = event.key.keysym.sym;
            // Keycodes from 1 to 127 are the key's ASCII character, so 'a' (97) gives the text
            // "a".
            if (sym > 0 && sym < 128)
                out.text = std::string(1, char(sym));
            break;
        }
        case SDL_TEXTINPUT:
            out.kind = WindowEvent::Kind::Text;
            out.text = event.text.text;
            break;
        case SDL_WINDOWEVENT:
            // Only exposure and size changes are kept, and both are reported as Exposed.
            keep = event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
            out.kind = WindowEvent::Kind::Exposed;
            break;
        default:
            keep = false;
            // Taking the wake event clears the flag, so the next wake posts again.
            if (event.type == parts_->wakeEvent)
                parts_->wakePending = false;
            break;
        }
        if (keep)
            events.push_back(std::move(out));
        // After the first event, drains whatever else is queued without waiting.
        got = sdl().PollEvent(&event) == 1;
    }
    return events;
}

void SdlWindow::present(const std::uint8_t* pixels, int stride, RowBand changed)
{
    int width = 0, height = 0;
    sdl().QueryTexture(parts_->texture, nullptr, nullptr, &width, &height);
    // Clamps the band to the texture's rows; for a 2532-row texture, {-5, 3000} becomes {0, 2532}.
    changed.first = std::clamp(changed.first, 0, height);
    changed.end = std::clamp(changed.end, changed.first, height);
    if (!changed.empty()) {
        SDL_Rect rows{0, changed.first, width, changed.end - changed.first};
        // Points at the first changed row, so only the rows from first up to end are copied.
        sdl().UpdateTexture(parts_->texture, &rows, pixels + std::size_t(changed.first) * std::size_t(stride), stride);
    }
    // Marks that a frame exists; until then presentAgain draws nothing.
    parts_->shownOnce = true;
    presentAgain();
}

void SdlWindow::presentAgain()
{
    if (!parts_->shownOnce)
        return;
    sdl().RenderClear(parts_->renderer);
    sdl().RenderCopy(parts_->renderer, parts_->texture, nullptr, nullptr);
    sdl().RenderPresent(parts_->renderer);
}

void SdlWindow::setTitle(const std::string& title)
{
    // Skips the SDL call when the title is unchanged.
    if (title == title_)
        return;
    title_ = title;
    sdl().SetWindowTitle(parts_->window, title.c_str());
}

void SdlWindow::setTextInput(bool on)
{
    // Calls SDL only when the state actually changes.
    if (on == textInput_)
        return;
    textInput_ = on;
    if (on)
        sdl().StartTextInput();
    else
        sdl().StopTextInput();
}

}  // namespace platform
