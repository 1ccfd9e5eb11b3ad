#include "platform/host/Screenshot.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/FrameBuffer.h"
#include "platform/graphics/UIImage.h"
#include "platform/host/ScreenReader.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewRenderer.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace platform {

std::shared_ptr<UIImage> captureScreen()
{
    auto windows = shownWindowsFrontFirst();
    if (windows.empty())
        return nullptr;
    UIView::runPendingPasses();
    const DeviceProfile& device = DeviceProfile::current();
    static FrameBuffer screenFrames;  // one screen: its pixels serve every capture nobody keeps
    auto screen = screenFrames.beginFrame(CGSizeMake(device.widthPoints, device.heightPoints), device.scale, true);
    screen.fillRect(CGRectMake(0, 0, device.widthPoints, device.heightPoints), UIColor::blackColor());
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto picture = renderView(**it, device.scale);
        if (picture)
            screen.drawImageInRect(*picture, (*it)->frame());
    }
    return screenFrames.endFrame(std::move(screen));
}

std::optional<std::string> writeScreenshot(const std::string& folder, const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos)
        return "a shot needs a plain name, not \"" + name + "\"";
    auto picture = captureScreen();
    if (!picture)
        return std::string("no window shows");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return "cannot make the folder " + folder + ": " + error.message();
    std::filesystem::path path = std::filesystem::path(folder) / (name + ".png");
    auto bytes = picture->pngData();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file.flush())
        return "cannot write " + path.string();
    return std::nullopt;
}

}  // namespace platform
