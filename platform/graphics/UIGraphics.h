#pragma once
// Image contexts and the current-context stack (UIGraphicsBeginImageContextWithOptions
// and friends). The stack is per thread; the application draws on the main thread.
#include "platform/foundation/Geometry.h"
#include "platform/graphics/CoreGraphics.h"
#include "platform/graphics/UIImage.h"

#include <memory>

// Pushes a new transparent (or opaque black-backed when `opaque`) image context of `size`
// points; `scale` 0 means the main screen's scale. Origin at the top left, in points.
void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale);
void UIGraphicsBeginImageContext(CGSize size);  // not opaque, scale 1
// The top context of the stack, null when there is none.
CGContextRef UIGraphicsGetCurrentContext();
// A copy of the top image context's pixels at its scale; null when the top context is
// not an image context.
std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext();
// Pops the top context when it is an image context.
void UIGraphicsEndImageContext();
// Makes any context current (a view's drawRect: runs inside such a push).
void UIGraphicsPushContext(const CGContextRef& context);
void UIGraphicsPopContext();
// Fills `rect` of the current context with its fill colour (UIRectFill).
void UIRectFill(CGRect rect);
