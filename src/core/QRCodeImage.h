#pragma once
// A text drawn as a QR code: libqrencode picks the smallest version that holds the text's
// UTF-8 bytes (error correction L, 8-bit mode, case kept), and every dark module becomes a
// black square inside a transparent quiet zone of at least four modules on each side (what
// a scanner needs), so whatever lies below shows through the light modules.
//
// The image is drawn at the size it is shown (`side` points at `scale` pixels a point),
// every module the same whole number of pixels, so no module is blurred by scaling or
// smoothing. A frame drawn over the image's edge (`frameWidth` points) does not eat into
// the quiet zone: the zone starts inside it.
#include "platform/foundation/Geometry.h"

#include <memory>
#include <string>

class UIImage;

namespace QRCodeImage {

inline constexpr int kQuietModules = 4;

// None for the empty text, for a text the encoder refuses, and for a side too small to give
// each module and the quiet zone a pixel.
std::shared_ptr<UIImage> imageForText(const std::string& text, CGFloat side, CGFloat scale = 1, CGFloat frameWidth = 0);

}  // namespace QRCodeImage
