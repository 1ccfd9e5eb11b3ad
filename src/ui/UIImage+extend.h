#pragma once
// UIImage(extend): tinted copies of an image and one-pixel solid-colour images.
#include "platform/graphics/CGBlendMode.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"

#include <memory>

namespace UIImageExtend {

// The image's shape in the colour (destination-in): transparent pixels stay transparent.
std::shared_ptr<UIImage> imageWithTintColor(const UIImage& image, const UIColor& color);
// The colour laid over the image's shading (overlay), the image's transparency kept.
std::shared_ptr<UIImage> imageWithGradientTintColor(const UIImage& image, const UIColor& color);
// The colour filled, the image drawn over it with `mode`, then (unless the mode is
// destination-in) once more with destination-in to keep its transparency; drawn at the
// main screen's scale.
std::shared_ptr<UIImage> imageWithTintColor(const UIImage& image, const UIColor& color, CGBlendMode mode);
// A 1 by 1 point image of the colour, at scale 1.
std::shared_ptr<UIImage> createImageWithColor(const UIColor& color);

}  // namespace UIImageExtend
