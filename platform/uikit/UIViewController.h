#pragma once
// UIViewController: a screen. Its view is made on first access (loadView, then
// viewDidLoad); the containers (navigation, tab bar, window, presentation) run its
// appearance calls in the platform's order. The view's next responder is its controller.
#include "platform/foundation/Geometry.h"
#include "platform/uikit/UIKitTypes.h"
#include "platform/uikit/UITabBarItem.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/WeakSelf.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UINavigationController;
class UITabBarController;

enum class UIStatusBarStyle { Default, LightContent };

class UIViewController : public UIResponder, public WeakSelf<UIViewController> {
    MORAVI_CREATE(UIViewController)
    ~UIViewController() override;
    UIViewController(const UIViewController&) = delete;
    UIViewController& operator=(const UIViewController&) = delete;

    // The class's name as the application knows it ("ProductInfoViewController"): the
    // demangled dynamic type, without namespaces.
    virtual std::string className() const;

    // ---- The view ----
    // Loads the view when needed (loadView, then viewDidLoad) and returns it.
    std::shared_ptr<UIView> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(std::shared_ptr<UIView> view);
    // Makes the view: a plain view as large as the screen.
    virtual void loadView();
    virtual void viewDidLoad() {}

    // ---- Appearance (called by the containers; overrides call the base first) ----
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    // Whether the view is on screen now (between did-appear and will-disappear).
    bool isViewVisible() const { return appearance_ == Appearance::Appeared; }
    bool isAppearing() const { return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared; }

    // The container's side of the appearance calls: begin runs the will-call (and loads
    // the view), end the did-call; both reach the children shown inside this controller.
    // Calls that would not change the state are ignored.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    virtual void didReceiveMemoryWarning() {}

    // ---- Title and bars ----
    const std::string& title() const { return title_; }
    // Also the title of the controller's tab bar item.
    virtual void setTitle(const std::string& title);
    UITabBarItem& tabBarItem();
    std::shared_ptr<UITabBarItem> sharedTabBarItem();
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool on) { adjustsScrollInsets_ = on; }
    // Which edges the view extends under the bars to.
    UIRectEdge edgesForExtendedLayout() const { return extendedEdges_; }
    void setEdgesForExtendedLayout(UIRectEdge edges) { extendedEdges_ = edges; }
    virtual bool prefersStatusBarHidden() const { return false; }
    // The style of the status bar while this controller is the window's top screen. A
    // controller that prefers none of its own shows the application's style, as when the
    // status bar's appearance is not based on view controllers; a screen whose top is pale
    // asks for the default style's dark ink.
    virtual UIStatusBarStyle preferredStatusBarStyle() const;
    // Portrait (the platform's mask value 2).
    virtual unsigned supportedInterfaceOrientations() const { return 2; }

    // ---- Containment ----
    UIViewController* parentViewController() const { return parent_; }
    const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(const std::shared_ptr<UIViewController>& child);
    void removeFromParentViewController();
    // The nearest navigation or tab bar controller above this one (itself excluded), or none.
    UINavigationController* navigationController() const;
    UITabBarController* tabBarController() const;

    // ---- Presentation ----
    // Covers the screen with `controller` (its view added above this controller's window
    // content); appearance calls run for both. The completion runs when it is shown.
    void presentViewController(
        std::shared_ptr<UIViewController> controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this controller (or the one presenting it) presented.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    const std::shared_ptr<UIViewController>& presentedViewController() const { return presented_; }
    UIViewController* presentingViewController() const { return presenting_; }

    // ---- Responder chain: the view's superview, i.e. the parent's view ----
    UIResponder* nextResponder() override;

    // Sends didReceiveMemoryWarning to this controller and every controller below it
    // (children and presented), loaded or not.
    void deliverMemoryWarning();

protected:
    UIViewController();
    // The second step of create(), on an owned controller: what the platform's
    // initialiser does (titles, tab items, a screen's title bar, which loads the view).
    // Overrides call their base's first.
    virtual void initialize() {}

    // The children shown inside this controller now; appearance calls reach them. By
    // default every child whose view is inside this controller's view.
    virtual std::vector<UIViewController*> childrenShown() const;
    // Containers set the child's parent when adopting it without addChildViewController.
    static void setParent(UIViewController& child, UIViewController* parent) { child.parent_ = parent; }

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    std::shared_ptr<UIView> view_;
    bool loadingView_ = false;
    std::string title_;
    std::shared_ptr<UITabBarItem> tabBarItem_;  // shared with the tab bar showing it
    bool hidesBottomBarWhenPushed_ = false;
    bool adjustsScrollInsets_ = true;
    UIRectEdge extendedEdges_ = UIRectEdgeAll;
    Appearance appearance_ = Appearance::Disappeared;
    bool transitionAnimated_ = false;
    UIViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<UIViewController>> children_;
    std::shared_ptr<UIViewController> presented_;
    UIViewController* presenting_ = nullptr;
};
