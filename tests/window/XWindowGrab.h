#pragma once
// A window's pixels as an X display shows them (kept apart: Xlib's macros clash with
// GoogleTest's names).
#include "platform/graphics/UIImage.h"

#include <memory>
#include <string>

// An opaque image of the window `id` on `display` (":N"); none when it cannot be read.
std::shared_ptr<UIImage> grabXWindow(const std::string& display, unsigned long id);
