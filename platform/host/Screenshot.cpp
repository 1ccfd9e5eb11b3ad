/*
 * Paints the shown windows into one shared frame buffer, back window first, then the on-screen
 * keyboard and, for the full capture, the status bar. The result is an image of the whole screen.
 * writeScreenshot captures it and writePicture saves any image as a PNG under a folder. Each
 * capture returns null when no window shows.
 */
#include "platform/host/Screenshot.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/FrameBuffer.h"
#include "platform/graphics/UIImage.h"
#include "platform/host/ScreenReader.h"
#include "platform/host/StatusBar.h"
#include "platform/uikit/KeyboardPicture.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewRenderer.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace platform {

namespace {

// Whether the window paints every pixel of `screen` with its opaque background.
bool coversOpaquely(UIView& window, CGRect screen)
{
    const auto background = window.backgroundColor();
    const CGRect frame = window.frame();
    // Translucency, a rounded corner, a rotation or a gap at any screen edge could let black show
    // through. Any one of them rules out the cover.
    return background && background->alpha >= 1 && window.alpha() >= 1 && window.layer().cornerRadius <= 0 &&
        window.rotation() == 0 && frame.minX() <= screen.minX() && frame.minY() <= screen.minY() &&
        frame.maxX() >= screen.maxX() && frame.maxY() >= screen.maxY();
}

std::shared_ptr<UIImage> drawScreen(bool withStatusBar)
{
    auto windows = shownWindowsFrontFirst();
    if (windows.empty())
        return nullptr;
    // Pending passes run first, so the capture shows the state after queued layout and display
    // work.
    UIView::runPendingPasses();
    const DeviceProfile& device = DeviceProfile::current();
    const CGRect bounds = CGRectMake(0, 0, device.widthPoints, device.heightPoints);
    static FrameBuffer screenFrames;  // one screen: its pixels serve every capture nobody keeps
    // Black where no window draws; not painted when the back window covers it all. The
    // windows draw straight into the screen's pixels, not each into a picture of its own.
    const bool blackShows = !coversOpaquely(*windows.back(), bounds);
    auto screen = screenFrames.beginFrame(bounds.size, device.scale, blackShows);
    // Back to front: each window lays itself out just before it draws, so front windows paint over
    // those behind.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        (*it)->layoutIfNeeded();
        drawViewTree(**it, screen);
    }
    // The keyboard is drawn after every window so it lies above them, and the status bar comes
    // after it, on top of everything.
    drawShownKeyboard(screen);
    if (withStatusBar)
        drawStatusBar(screen, bounds.size.width);
    return screenFrames.endFrame(std::move(screen));
}

}  // namespace

std::shared_ptr<UIImage> captureScreen()
{
    return drawScreen(true);
}

std::shared_ptr<UIImage> captureScreenUnderStatusBar()
{
    return drawScreen(false);
}

std::optional<std::string> writeScreenshot(const std::string& folder, const std::string& name)
{
    // The name becomes the file name with ".png" added, so an empty name or one containing a slash
    // is refused before anything is captured.
    if (name.empty() || name.find('/') != std::string::npos)
        return "a shot needs a plain name, not \"" + name + "\"";
    auto picture = captureScreen();
    if (!picture)
        return std::string("no window shows");
    return writePicture(*picture, folder, name);
}

std::optional<std::string> writePicture(const UIImage& picture, const std::string& folder, const std::string& name)
{
    std::error_code error;
    // create_directories reports no error when the folder already exists.
    std::filesystem::create_directories(folder, error);
    if (error)
        return "cannot make the folder " + folder + ": " + error.message();
    std::filesystem::path path = std::filesystem::path(folder) / (name + ".png");
    auto bytes = picture.pngData();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failure to open or write leaves the stream failed, so this one check at flush covers both.
    // An existing file of the same name is overwritten.
    if (!file.flush())
        return "cannot write " + path.string();
    return std::nullopt;
}

}  // namespace platform
