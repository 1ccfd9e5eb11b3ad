/*
 * All responders share one global first-responder pointer. becomeFirstResponder asks the current
 * holder to resign before taking over, and the destructor clears the pointer so it never points at
 * a dead object. By default, touches pass along the nextResponder chain until some responder
 * overrides them.
 */
#include "platform/uikit/UIView.h"

namespace {
// The focused responder; cleared by the responder itself when it resigns or dies.
UIResponder* g_firstResponder = nullptr;
}  // namespace

UIResponder* UIResponder::currentFirstResponder()
{
    return g_firstResponder;
}

void UIResponder::setCurrentFirstResponder(UIResponder* responder)
{
    g_firstResponder = responder;
}

bool UIResponder::becomeFirstResponder()
{
    if (!canBecomeFirstResponder())
        return false;
    // Already first: succeeds without asking anyone to resign.
    if (g_firstResponder == this)
        return true;
    // If the current holder refuses to resign, this responder stays unfocused. The base resign
    // always agrees.
    if (g_firstResponder && !g_firstResponder->resignFirstResponder())
        return false;
    g_firstResponder = this;
    return true;
}

bool UIResponder::resignFirstResponder()
{
    if (g_firstResponder == this)
        g_firstResponder = nullptr;
    return true;
}

bool UIResponder::isFirstResponder() const
{
    return g_firstResponder == this;
}

void UIResponder::touchesBegan(const std::vector<CGPoint>& points)
{
    if (auto* next = nextResponder())
        next->touchesBegan(points);
}

void UIResponder::touchesMoved(const std::vector<CGPoint>& points)
{
    if (auto* next = nextResponder())
        next->touchesMoved(points);
}

void UIResponder::touchesEnded(const std::vector<CGPoint>& points)
{
    if (auto* next = nextResponder())
        next->touchesEnded(points);
}

void UIResponder::touchesCancelled(const std::vector<CGPoint>& points)
{
    if (auto* next = nextResponder())
        next->touchesCancelled(points);
}

UIResponder::~UIResponder()
{
    // Clears the pointer so it never refers to a destroyed responder.
    if (g_firstResponder == this)
        g_firstResponder = nullptr;
}
