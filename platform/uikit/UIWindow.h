#pragma once
// UIWindow: the view at the root of everything on screen. It holds the root view
// controller's view and is where alerts, overlays and floating views go above every
// screen. Fingers reach it through platform/uikit/TouchDispatch.h.
#include "platform/graphics/FrameBuffer.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <vector>

class UIViewController;

class UIWindow : public UIView {
    MORAVI_CREATE(UIWindow)
    ~UIWindow() override;

    UIWindow* asWindow() override { return this; }

    // Changing the root swaps the views and, while the window shows, runs the appearance
    // calls: old viewWillDisappear, new viewWillAppear, old viewDidDisappear, new
    // viewDidAppear.
    const std::shared_ptr<UIViewController>& rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<UIViewController> controller);

    // Shows the window (and its root's appearance calls) and makes it the key window.
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    void setHidden(bool hidden) override;

    // The key window, or none. The application's windows, back to front (shown or not).
    static UIWindow* keyWindow();
    static const std::vector<UIWindow*>& allWindows();

    // The view tree's top controller shown now: the root, then the presented controller,
    // then down the containers (selected tab, top of the navigation stack).
    UIViewController* topViewController() const;

    void layoutSubviews() override;

    // Where renderView draws the window's frames, reusing the pixels from frame to frame.
    platform::FrameBuffer& frameBuffer() { return frameBuffer_; }

protected:
    UIWindow();
    explicit UIWindow(CGRect frame);

private:
    void placeRootView();

    std::shared_ptr<UIViewController> rootViewController_;
    platform::FrameBuffer frameBuffer_;
};
