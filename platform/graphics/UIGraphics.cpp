/*
 * Keeps a per-thread stack of current contexts, each entry marked as an image context or a pushed
 * one. Begin and End image context, and Push and Pop, each remove only entries of their own kind.
 * A mismatched End or Pop therefore does nothing, rather than removing the other kind.
 * UIGraphicsGetCurrentContext reads the top entry, and helpers such as UIRectFill draw into it.
 */
#include "platform/graphics/UIGraphics.h"

#include "platform/foundation/DeviceProfile.h"

#include <vector>

namespace {

struct StackEntry {
    CGContextRef context;
    bool imageContext;
};

std::vector<StackEntry>& contextStack()
{
    // thread_local gives each thread its own stack, so contexts begun on one thread are never
    // current on another.
    thread_local std::vector<StackEntry> stack;
    return stack;
}

}  // namespace

void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale)
{
    // A scale of zero or less takes the device profile's scale instead.
    if (scale <= 0)
        scale = DeviceProfile::current().scale;
    auto context = std::make_shared<CGContext>(DrawingContext::forImage(size, scale, opaque));
    contextStack().push_back({std::move(context), true});
}

void UIGraphicsBeginImageContext(CGSize size)
{
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
}

CGContextRef UIGraphicsGetCurrentContext()
{
    const auto& stack = contextStack();
    return stack.empty() ? nullptr : stack.back().context;
}

std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext()
{
    const auto& stack = contextStack();
    if (stack.empty() || !stack.back().imageContext)
        return nullptr;
    return stack.back().context->drawing().takeImage();
}

void UIGraphicsEndImageContext()
{
    auto& stack = contextStack();
    if (!stack.empty() && stack.back().imageContext)
        stack.pop_back();
}

void UIGraphicsPushContext(const CGContextRef& context)
{
    // A null context is never pushed, so a null from UIGraphicsGetCurrentContext always means the
    // stack is empty.
    if (context)
        contextStack().push_back({context, false});
}

void UIGraphicsPopContext()
{
    auto& stack = contextStack();
    if (!stack.empty() && !stack.back().imageContext)
        stack.pop_back();
}

void UIRectFill(CGRect rect)
{
    CGContextFillRect(UIGraphicsGetCurrentContext(), rect);
}
