#include "platform/graphics/FrameBuffer.h"

#include "platform/graphics/UIImage.h"

#include <cairo.h>
#include <utility>

namespace platform {

DrawingContext FrameBuffer::beginFrame(CGSize size, double scale, bool opaque)
{
    // The last frame's pixels are free when this buffer holds the only reference to the
    // image and the image the only one to its surface (no CGImage or copy shares them).
    const bool free = last_ && last_.use_count() == 1 && cairo_surface_get_reference_count(last_->surface()) == 1;
    const CGSize pixels = DrawingContext::pixelSizeForImage(size, scale);
    if (free && last_->pixelWidth() == int(pixels.width) && last_->pixelHeight() == int(pixels.height) &&
        last_->scale() == (scale > 0 ? scale : 1)) {
        last_->forgetResampled();
        return DrawingContext::forSurface(last_->surface(), scale, opaque);
    }
    last_.reset();
    return DrawingContext::forImage(size, scale, opaque);
}

std::shared_ptr<UIImage> FrameBuffer::endFrame(DrawingContext frame)
{
    if (last_ && frame.cairo() && cairo_get_target(frame.cairo()) == last_->surface()) {
        {
            const DrawingContext done = std::move(frame);
        }  // lets go of the surface
        cairo_surface_flush(last_->surface());
        return last_;
    }
    last_ = std::move(frame).handOverImage();
    return last_;
}

}  // namespace platform
