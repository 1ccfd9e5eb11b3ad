/*
 * Renders a view tree through cairo. renderView picks the target (the window's frame buffer or a
 * new image), and drawView moves the context into the view's coordinates and opens an alpha group.
 * drawViewContents paints the background, the view's own content, drawRect, the subviews and the
 * border, and recurses through drawViewTree for each child. Each level saves and restores the
 * context, so one view's transform and clip never reach its siblings.
 */
#include "platform/uikit/ViewRenderer.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/graphics/CoreGraphics.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/UIGraphics.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <cairo.h>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// The view's own layers, in its own coordinates (the bounds).
void drawViewContents(UIView& view, DrawingContext& context)
{
    const CALayer& layer = view.layer();
    CGRect bounds = view.bounds();
    if (auto color = view.backgroundColor(); color && color->alpha > 0) {
        if (layer.cornerRadius > 0)
            context.fillRoundedRect(bounds, layer.cornerRadius, *color);
        else
            context.fillRect(bounds, *color);
    }
    // This save pairs with the restore below, which drops the clip before the border is drawn, so
    // the border is never clipped away.
    context.save();
    if (view.clipsToBounds()) {
        if (layer.cornerRadius > 0)
            context.clipToRoundedRect(bounds, layer.cornerRadius);
        else
            context.clipToRect(bounds);
    }
    view.drawContents(context);
    // drawRect: draws into the current context, as on the platform.
    auto current = std::make_shared<CGContext>(DrawingContext(context.cairo(), context.scale()));
    UIGraphicsPushContext(current);
    view.drawRect(bounds);
    UIGraphicsPopContext();
    // Looping over a copy keeps a drawRect that adds or removes subviews from breaking the loop.
    for (auto& child : std::vector(view.subviews()))
        drawViewTree(*child, context);
    context.restore();
    if (layer.borderWidth > 0)
        context.drawBorder(
            bounds, layer.cornerRadius, layer.borderWidth, layer.borderColor.value_or(UIColor::blackColor()));
}

// Into the view's own coordinates from its superview's.
void enterView(UIView& view, DrawingContext& context, bool placeAtFrame)
{
    CGRect frame = view.frame();
    CGRect bounds = view.bounds();
    if (placeAtFrame)
        context.translate(frame.minX(), frame.minY());
    // Example: with 100×40 bounds the view turns about the point (50, 20).
    if (view.rotation() != 0) {
        // About the centre, as a layer's transform turns.
        CGFloat cx = bounds.width() / 2, cy = bounds.height() / 2;
        context.translate(cx, cy);
        cairo_rotate(context.cairo(), view.rotation());
        context.translate(-cx, -cy);
    }
    // A bounds origin of (0, 30), as a scrolled view has, moves the content up by 30 points.
    context.translate(-bounds.minX(), -bounds.minY());
}

void drawView(UIView& view, DrawingContext& context, bool placeAtFrame)
{
    // An alpha below 0.01 counts as invisible, and the whole subtree is skipped.
    if (view.isHidden() || view.alpha() < 0.01)
        return;
    context.save();
    enterView(view, context, placeAtFrame);
    bool translucent = view.alpha() < 1;
    // The group lets overlapping children blend once with the view's alpha, rather than each being
    // painted translucent on its own.
    if (translucent)
        context.pushGroup();
    drawViewContents(view, context);
    if (translucent)
        context.popGroup(view.alpha());
    context.restore();
}

}  // namespace

void drawViewTree(UIView& view, DrawingContext& context)
{
    drawView(view, context, true);
}

}  // namespace platform

std::shared_ptr<UIImage> renderView(UIView& view, double scale)
{
    // A scale of zero or below falls back to the device's scale.
    if (scale <= 0)
        scale = DeviceProfile::current().scale;
    view.layoutIfNeeded();
    CGSize size = view.bounds().size;
    if (size.width <= 0 || size.height <= 0)
        return nullptr;
    // Both paths pass placeAtFrame false, so the root view draws at its own origin and not at its
    // frame in a superview.
    if (UIWindow* window = view.asWindow()) {
        DrawingContext context = window->frameBuffer().beginFrame(size, scale);
        platform::drawView(view, context, false);
        return window->frameBuffer().endFrame(std::move(context));
    }
    DrawingContext context = DrawingContext::forImage(size, scale);
    platform::drawView(view, context, false);
    return std::move(context).handOverImage();
}
