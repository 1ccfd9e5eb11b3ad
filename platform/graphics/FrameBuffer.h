#pragma once
// The surface a view tree's frames are drawn into, kept from one frame to the next: a
// frame is handed over as an image without a copy, and the next frame draws into the
// same pixels when nobody holds that image any more (else into new ones, so that a frame
// somebody keeps never changes under them).
#include "platform/foundation/Geometry.h"
#include "platform/graphics/DrawingContext.h"

#include <memory>

class UIImage;

namespace platform {

class FrameBuffer {
public:
    // A context for the next frame of `size` points at `scale`, cleared to transparent or,
    // when `opaque`, to black (as DrawingContext::forImage).
    DrawingContext beginFrame(CGSize size, double scale, bool opaque = false);
    // The frame drawn through `frame` (a context from beginFrame), handed over.
    std::shared_ptr<UIImage> endFrame(DrawingContext frame);

private:
    std::shared_ptr<UIImage> last_;
};

}  // namespace platform
