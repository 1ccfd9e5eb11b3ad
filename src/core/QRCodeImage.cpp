#include "src/core/QRCodeImage.h"

#include "platform/graphics/CoreGraphics.h"
#include "platform/graphics/UIImage.h"

#include <qrencode.h>

#include <cmath>

namespace QRCodeImage {

namespace {

struct QRcodeDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

std::shared_ptr<UIImage> imageForText(const std::string& text, CGFloat side, CGFloat scale, CGFloat frameWidth)
{
    const long pixels = std::lround(side * scale);
    if (text.empty() || pixels < 1 || scale <= 0 || frameWidth < 0)
        return nullptr;
    std::unique_ptr<QRcode, QRcodeDeleter> code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1));
    if (!code || code->width <= 0)
        return nullptr;

    // Every module the same whole number of pixels, the quiet zone inside the frame; what
    // the division leaves over widens the quiet zone.
    const int modules = code->width;
    const long framePixels = std::lround(std::ceil(frameWidth * scale));
    const long module = (pixels - 2 * framePixels) / (modules + 2 * kQuietModules);
    if (module < 1)
        return nullptr;
    const long origin = (pixels - module * modules) / 2;

    auto context = CGBitmapContextCreate(nullptr, std::size_t(pixels), std::size_t(pixels), 8, 0,
        CGColorSpaceCreateDeviceRGB(), kCGImageAlphaPremultipliedLast);
    if (!context)
        return nullptr;
    // The bitmap's origin is at the bottom: flipped, the first row of modules is at the top.
    CGContextTranslateCTM(context, 0, double(pixels));
    CGContextScaleCTM(context, 1, -1);
    CGContextSetFillColorWithColor(context, UIColor::blackColor());
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x) {
            // The lowest bit of each module's byte tells dark (1) from light (0).
            if ((code->data[y * modules + x] & 1) == 0)
                continue;
            CGContextAddRect(context,
                CGRectMake(double(origin + x * module), double(origin + y * module), double(module), double(module)));
        }
    CGContextFillPath(context);
    return UIImage::imageWithCGImage(CGBitmapContextCreateImage(context), scale);
}

}  // namespace QRCodeImage
