/*
 * Keeps one process-wide list of windows and one key-window slot, both updated by the constructor,
 * destructor and makeKeyWindow, so keyWindow and allWindows only name windows not yet destroyed.
 * Showing, hiding or swapping the root runs the root controllers' appearance calls around the
 * change. placeRootView puts the root's view at the back of the window, sized to its bounds,
 * unless the root presents another controller.
 */
#include "platform/uikit/UIWindow.h"

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UIViewController.h"

#include <algorithm>

namespace {
// Function-local statics exist before the first window is built, whatever order static objects
// start in.
std::vector<UIWindow*>& windows()
{
    static std::vector<UIWindow*> list;
    return list;
}
UIWindow*& keyWindowSlot()
{
    static UIWindow* key = nullptr;
    return key;
}
}  // namespace

UIWindow::UIWindow() : UIWindow(CGRectZero) {}

UIWindow::UIWindow(CGRect frame) : UIView(frame)
{
    // Windows start hidden, as on the platform: makeKeyAndVisible shows one.
    UIView::setHidden(true);
    // Appending in construction order is what makes allWindows run back to front.
    windows().push_back(this);
}

UIWindow::~UIWindow()
{
    auto& list = windows();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Emptying the slot keeps keyWindow from returning a destroyed window.
    if (keyWindowSlot() == this)
        keyWindowSlot() = nullptr;
}

UIWindow* UIWindow::keyWindow()
{
    return keyWindowSlot();
}

const std::vector<UIWindow*>& UIWindow::allWindows()
{
    return windows();
}

void UIWindow::makeKeyWindow()
{
    keyWindowSlot() = this;
}

bool UIWindow::isKeyWindow() const
{
    return keyWindowSlot() == this;
}

void UIWindow::makeKeyAndVisible()
{
    makeKeyWindow();
    setHidden(false);
}

void UIWindow::setHidden(bool hidden)
{
    bool wasHidden = isHidden();
    UIView::setHidden(hidden);
    // When visibility does not change or there is no root, it returns early, so calling setHidden
    // twice sends no duplicate appearance calls.
    if (wasHidden == hidden || !rootViewController_)
        return;
    // This local copy keeps the controller alive through its own appearance calls even if one of
    // them replaces the root.
    auto root = rootViewController_;
    root->beginAppearanceTransition(!hidden, false);
    if (!hidden)
        placeRootView();
    root->endAppearanceTransition();
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller)
{
    if (controller == rootViewController_)
        return;
    auto old = rootViewController_;
    bool shown = !isHidden();
    // Loading the new view first lets viewDidLoad run before its will-appear call.
    if (controller)
        controller->view();
    if (shown) {
        if (old)
            old->beginAppearanceTransition(false, false);
        if (controller)
            controller->beginAppearanceTransition(true, false);
    }
    // The old view is removed only while it is still in this window, since it may already be
    // somewhere else.
    if (old && old->isViewLoaded() && old->view()->superview() == this)
        old->view()->removeFromSuperview();
    rootViewController_ = std::move(controller);
    if (rootViewController_)
        placeRootView();
    if (shown) {
        if (old)
            old->endAppearanceTransition();
        if (rootViewController_)
            rootViewController_->endAppearanceTransition();
    }
}

void UIWindow::placeRootView()
{
    if (!rootViewController_)
        return;
    // What the root presents covers it; the presented view is in the window instead.
    if (rootViewController_->presentedViewController())
        return;
    auto view = rootViewController_->view();
    view->setFrame(bounds());
    if (view->superview() != this)
        insertSubview(view, 0);
}

void UIWindow::layoutSubviews()
{
    UIView::layoutSubviews();
    // The isViewLoaded check keeps a layout pass from loading the root's view as a side effect.
    if (rootViewController_ && rootViewController_->isViewLoaded()) {
        auto view = rootViewController_->view();
        if (view->superview() == this)
            view->setFrame(bounds());
    }
}

UIViewController* UIWindow::topViewController() const
{
    UIViewController* top = rootViewController_.get();
    while (top) {
        if (auto presented = top->presentedViewController()) {
            top = presented.get();
        } else if (auto* tabs = dynamic_cast<UITabBarController*>(top); tabs && tabs->selectedViewController()) {
            top = tabs->selectedViewController();
        } else if (auto* navigation = dynamic_cast<UINavigationController*>(top);
                   navigation && navigation->topViewController()) {
            top = navigation->topViewController();
        } else {
            break;
        }
    }
    return top;
}
