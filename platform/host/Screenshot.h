#pragma once
// The screen as a picture: the shown windows drawn back to front at the device scale.
#include <memory>
#include <optional>
#include <string>

class UIImage;

namespace platform {

// None when no window shows.
std::shared_ptr<UIImage> captureScreen();
// The screen as the windows and the keyboard draw it, without the status bar over it:
// what the bar's ink must read on.
std::shared_ptr<UIImage> captureScreenUnderStatusBar();
// Writes the screen as `folder`/`name`.png (the folder made when missing); the reason
// when it could not.
std::optional<std::string> writeScreenshot(const std::string& folder, const std::string& name);
// Writes `picture` as `folder`/`name`.png, as writeScreenshot does.
std::optional<std::string> writePicture(const UIImage& picture, const std::string& folder, const std::string& name);

}  // namespace platform
