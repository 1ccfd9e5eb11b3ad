/*
 * Makes tinted copies of an image and one-pixel solid images. Each one begins a UIKit image
 * context, fills it with the colour, draws into it, reads the image out and ends the context, in
 * that order. UIGraphicsGetCurrentContext is only valid between the begin and end calls.
 */
#include "src/ui/UIImage+extend.h"

#include "platform/graphics/CoreGraphics.h"
#include "platform/graphics/UIGraphics.h"
#include "platform/uikit/UIScreen.h"

namespace UIImageExtend {

std::shared_ptr<UIImage> imageWithTintColor(const UIImage& image, const UIColor& color)
{
    return imageWithTintColor(image, color, kCGBlendModeDestinationIn);
}

std::shared_ptr<UIImage> imageWithGradientTintColor(const UIImage& image, const UIColor& color)
{
    return imageWithTintColor(image, color, kCGBlendModeOverlay);
}

std::shared_ptr<UIImage> imageWithTintColor(const UIImage& image, const UIColor& color, CGBlendMode mode)
{
    const CGSize size = image.size();
    UIGraphicsBeginImageContextWithOptions(size, false, UIScreen::mainScreen().scale());
    const CGRect bounds = CGRectMake(0, 0, size.width, size.height);
    CGContextSetFillColorWithColor(UIGraphicsGetCurrentContext(), color);
    UIRectFill(bounds);
    image.drawInRect(bounds, mode, 1);
    // Destination-in keeps what is already drawn only where the image has alpha, scaled by that
    // alpha, so any fill outside the image's shape becomes transparent again.
    if (mode != kCGBlendModeDestinationIn)
        image.drawInRect(bounds, kCGBlendModeDestinationIn, 1);
    auto tinted = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return tinted;
}

std::shared_ptr<UIImage> createImageWithColor(const UIColor& color)
{
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(1, 1), false, 1);
    CGContextSetFillColorWithColor(UIGraphicsGetCurrentContext(), color);
    CGContextFillRect(UIGraphicsGetCurrentContext(), CGRectMake(0, 0, 1, 1));
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

}  // namespace UIImageExtend
