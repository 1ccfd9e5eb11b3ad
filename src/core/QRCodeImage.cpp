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

// Where edge `index` of a grid of `cells` cells across `pixels` pixels falls, on a whole pixel.
double edge(int index, int cells, long pixels)
{
    return std::round(double(pixels) * index / cells);
}

}  // namespace

std::shared_ptr<UIImage> imageForText(const std::string& text, CGFloat side, CGFloat scale)
{
    const long pixels = std::lround(side * scale);
    if (text.empty() || pixels < 1 || scale <= 0)
        return nullptr;
    std::unique_ptr<QRcode, QRcodeDeleter> code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1));
    if (!code || code->width <= 0)
        return nullptr;

    const int modules = code->width;
    const int cells = modules + 2 * kQuietModules;
    auto context = CGBitmapContextCreate(nullptr, std::size_t(pixels), std::size_t(pixels), 8, 0,
        CGColorSpaceCreateDeviceRGB(), kCGImageAlphaPremultipliedLast);
    if (!context)
        return nullptr;
    // The bitmap's origin is at the bottom: flipped, the first row of modules is at the top.
    CGContextTranslateCTM(context, 0, double(pixels));
    CGContextScaleCTM(context, 1, -1);
    CGContextSetFillColorWithColor(context, UIColor::blackColor());
    for (int y = 0; y < modules; ++y) {
        const double top = edge(y + kQuietModules, cells, pixels);
        const double bottom = edge(y + kQuietModules + 1, cells, pixels);
        for (int x = 0; x < modules; ++x) {
            // The lowest bit of each module's byte tells dark (1) from light (0).
            if ((code->data[y * modules + x] & 1) == 0)
                continue;
            const double left = edge(x + kQuietModules, cells, pixels);
            const double right = edge(x + kQuietModules + 1, cells, pixels);
            CGContextAddRect(context, CGRectMake(left, top, right - left, bottom - top));
        }
    }
    CGContextFillPath(context);
    return UIImage::imageWithCGImage(CGBitmapContextCreateImage(context), scale);
}

}  // namespace QRCodeImage
