#pragma once
// Draws a view tree into an image, as a person would see it: for each shown view its
// background (rounded by the layer's corner radius), its kind's own content, its drawRect,
// its subviews (clipped when it masks to bounds) and its border on top, the whole view
// composited with its alpha. Hidden and fully transparent views draw nothing.
#include "platform/graphics/UIImage.h"

#include <memory>

class UIView;
class DrawingContext;

namespace platform {

// Draws `view` (its bounds) and its subviews into `context`, whose user space is the
// view's superview's: the view is placed at its frame.
void drawViewTree(UIView& view, DrawingContext& context);

}  // namespace platform

// The view's bounds at `scale` pixels a point (0: the device's scale), layout brought up
// to date first. A window draws into its frame buffer: the image is the window's pixels,
// handed over, and the next frame reuses them once nobody holds this image any more.
std::shared_ptr<UIImage> renderView(UIView& view, double scale = 0);
