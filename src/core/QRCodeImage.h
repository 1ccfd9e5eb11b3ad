#pragma once
// A text drawn as a QR code: libqrencode picks the smallest version that holds the text's
// UTF-8 bytes (error correction L, 8-bit mode, case kept), and every dark module becomes a
// black square inside a transparent quiet zone of three modules on each side, so whatever
// lies below shows through the light modules.
//
// The image is drawn at the size it is shown (`side` points at `scale` pixels a point) with
// module edges on whole pixels, so no module is blurred by scaling or smoothing.
#include "platform/foundation/Geometry.h"

#include <memory>
#include <string>

class UIImage;

namespace QRCodeImage {

inline constexpr int kQuietModules = 3;

// None for the empty text, for a side below one pixel and for a text the encoder refuses.
std::shared_ptr<UIImage> imageForText(const std::string& text, CGFloat side, CGFloat scale = 1);

}  // namespace QRCodeImage
