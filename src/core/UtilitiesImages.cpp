// Utilities: small image operations (crop, overlay, resize, white to transparent).
#include "src/core/Utilities.h"

#include "platform/graphics/CoreGraphics.h"
#include "platform/graphics/UIGraphics.h"
#include "platform/graphics/UIImage.h"

#include <cstdint>
#include <vector>

std::shared_ptr<UIImage> Utilities::getNewImage(const std::shared_ptr<UIImage>& image, CGRect rect)
{
    // A null image, or a rectangle with a zero or negative width or height, gives null.
    if (!image || rect.size.width <= 0 || rect.size.height <= 0) {
        return nullptr;
    }
    // In a context of scale 1 a point is a pixel: draw the whole bitmap shifted so that the
    // rectangle's corner lands at the origin.
    UIGraphicsBeginImageContextWithOptions(rect.size, false, 1);
    // E.g. a rectangle at (10, 20) of size 50 by 40 draws the bitmap at (-10, -20), so pixel
    // columns 10 to 59 and rows 20 to 59 fill the context.
    image->drawInRect(CGRectMake(-rect.origin.x, -rect.origin.y, image->pixelWidth(), image->pixelHeight()));
    auto result = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return result;
}

std::shared_ptr<UIImage> Utilities::CombinedPicture(
    const std::shared_ptr<UIImage>& a, const std::shared_ptr<UIImage>& b)
{
    if (!a) {
        return nullptr;
    }
    CGSize size = a->size();
    CGRect whole = CGRectMake(0, 0, size.width, size.height);
    // The result has the first image's size at scale 1; the second image is stretched over the
    // same rectangle on top of it.
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
    a->drawInRect(whole);
    if (b) {
        b->drawInRect(whole);
    }
    auto result = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return result;
}

std::shared_ptr<UIImage> Utilities::setImg(const std::shared_ptr<UIImage>& image, CGSize size)
{
    if (!image) {
        return nullptr;
    }
    // Scale 0 makes UIKit use the main screen's scale, unlike the scale 1 used by the two methods
    // above.
    UIGraphicsBeginImageContextWithOptions(size, false, 0);
    image->drawInRect(CGRectMake(0, 0, size.width, size.height));
    auto result = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return result;
}

std::shared_ptr<UIImage> Utilities::imageBlackToTransparent(const std::shared_ptr<UIImage>& image)
{
    if (!image) {
        return nullptr;
    }
    // The size in points is truncated to whole numbers, and the draw below fits the image into
    // that many pixels.
    auto width = static_cast<std::size_t>(image->size().width);
    auto height = static_cast<std::size_t>(image->size().height);
    if (width == 0 || height == 0) {
        return nullptr;
    }
    std::size_t bytesPerRow = width * 4;
    std::vector<std::uint8_t> pixels(bytesPerRow * height, 0);
    auto space = CGColorSpaceCreateDeviceRGB();
    auto source = CGBitmapContextCreate(
        pixels.data(), width, height, 8, bytesPerRow, space, kCGImageAlphaNoneSkipLast | kCGBitmapByteOrder32Big);
    if (!source) {
        return nullptr;
    }
    CGContextDrawImage(source, CGRectMake(0, 0, double(width), double(height)), image->CGImage());

    // Pure white goes transparent, every other colour black; the result is premultiplied,
    // so a transparent pixel is all zeros.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        std::uint8_t* p = &pixels[i];
        // Only an exact 255 in all three channels counts as white; a pixel at 254 keeps its alpha
        // byte and ends up black.
        bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
        p[0] = p[1] = p[2] = 0;
        if (white) {
            p[3] = 0;
        }
    }
    auto result = CGBitmapContextCreate(
        pixels.data(), width, height, 8, bytesPerRow, space, kCGImageAlphaPremultipliedLast | kCGBitmapByteOrder32Big);
    if (!result) {
        return nullptr;
    }
    // Scale 1, so the image's size in points equals its pixel count.
    return UIImage::imageWithCGImage(CGBitmapContextCreateImage(result), 1);
}
