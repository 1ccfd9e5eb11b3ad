/*
 * Runs a screen controller's life: it loads the view lazily, drives appearance states down to the
 * children shown, keeps parent/child containment, presents and dismisses modal screens, links the
 * responder chain and passes memory warnings down. Children are owned through children_ while each
 * keeps a raw parent_ back pointer, and presented_ owns a modal controller that points back
 * through a raw presenting_. Presentation and dismissal always climb to the root of the parent
 * chain first, so the root is the one that owns the modal. view(), removeFromParentViewController
 * and deliverMemoryWarning need the controller to be owned by a shared_ptr already.
 */
#include "platform/uikit/UIViewController.h"

#include "platform/foundation/Checks.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

UIViewController::UIViewController() = default;

UIViewController::~UIViewController()
{
    // Children can outlive this controller through other owners, so their raw back pointers are
    // cleared here rather than left dangling.
    for (auto& child : children_)
        child->parent_ = nullptr;
    if (presented_)
        presented_->presenting_ = nullptr;
    // The delegate is cleared only while it is still this controller, because the view may have
    // been handed to another controller since.
    if (view_ && view_->viewDelegate() == this)
        view_->setViewDelegate(nullptr);
}

UIStatusBarStyle UIViewController::preferredStatusBarStyle() const
{
    return UIApplication::sharedApplication()->statusBarStyle();
}

std::string UIViewController::className() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back to the raw type name when demangling fails; free on a null result does nothing.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Application classes live in the global namespace; drop any qualification and
    // template arguments of helpers all the same.
    if (auto angle = name.find('<'); angle != std::string::npos)
        name.erase(angle);
    // Template arguments go first, then qualification, e.g. "app::Screen<int>" becomes
    // "app::Screen" and then "Screen".
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return name;
}

std::shared_ptr<UIView> UIViewController::view()
{
    // loadingView_ stops recursion: a loadView override that calls view() gets whatever view_
    // holds at that moment, which may be null.
    if (!view_ && !loadingView_) {
        MORAVI_ASSERT(!weak_from_this().expired(),
            "a screen loads its view only once it is owned: make it with create(), not in a constructor");
        loadingView_ = true;
        loadView();
        // An override that sets no view still leaves a zero-size view, so view() never returns
        // null after loading. viewDidLoad runs after the flag is cleared, so it may call view()
        // freely.
        if (!view_)
            setView(UIView::create(CGRectZero));
        loadingView_ = false;
        viewDidLoad();
    }
    return view_;
}

void UIViewController::setView(std::shared_ptr<UIView> view)
{
    if (view_ && view_->viewDelegate() == this)
        view_->setViewDelegate(nullptr);
    view_ = std::move(view);
    if (view_)
        view_->setViewDelegate(this);
}

void UIViewController::loadView()
{
    const DeviceProfile& device = DeviceProfile::current();
    setView(UIView::create(CGRectMake(0, 0, device.widthPoints, device.heightPoints)));
}

void UIViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // isAppearing() counts both Appearing and Appeared, so begin(true) is ignored in either of
    // those states and begin(false) in either of the other two.
    if (appearing == isAppearing())
        return;
    transitionAnimated_ = animated;
    if (appearing) {
        // Loads the view so that viewWillAppear always sees one.
        view();
        appearance_ = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        appearance_ = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    for (UIViewController* child : childrenShown())
        child->beginAppearanceTransition(appearing, animated);
}

void UIViewController::endAppearanceTransition()
{
    // Only acts in the middle of a transition, so a repeated end, or an end without a begin,
    // reaches neither this controller nor its children. It reuses the animated flag that begin
    // saved.
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(transitionAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(transitionAnimated_);
    } else {
        return;
    }
    for (UIViewController* child : childrenShown())
        child->endAppearanceTransition();
}

std::vector<UIViewController*> UIViewController::childrenShown() const
{
    std::vector<UIViewController*> shown;
    // A child counts only when both views are loaded and the child's view sits under this one; if
    // this view is unloaded, no child is shown.
    for (auto& child : children_)
        if (view_ && child->view_ && child->view_->isDescendantOfView(view_.get()))
            shown.push_back(child.get());
    return shown;
}

void UIViewController::setTitle(const std::string& title)
{
    title_ = title;
    tabBarItem().setTitle(title);
}

UITabBarItem& UIViewController::tabBarItem()
{
    return *sharedTabBarItem();
}

std::shared_ptr<UITabBarItem> UIViewController::sharedTabBarItem()
{
    // Created on first use and seeded with the current title, so a title set earlier still shows
    // on the item.
    if (!tabBarItem_) {
        tabBarItem_ = std::make_shared<UITabBarItem>();
        tabBarItem_->setTitle(title_);
    }
    return tabBarItem_;
}

void UIViewController::addChildViewController(const std::shared_ptr<UIViewController>& child)
{
    // Null and self are ignored. Detaching from any old parent first means that re-adding a child
    // to the same parent moves it to the end instead of listing it twice.
    if (!child || child.get() == this)
        return;
    child->removeFromParentViewController();
    child->parent_ = this;
    children_.push_back(child);
}

void UIViewController::removeFromParentViewController()
{
    UIViewController* parent = parent_;
    if (!parent)
        return;
    parent_ = nullptr;
    // Erasing the parent's entry may drop the last owner, so this reference keeps the controller
    // alive until the method returns.
    auto keep = shared_from_this();  // the parent's reference may be the last one
    auto& siblings = parent->children_;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; }),
        siblings.end());
}

UINavigationController* UIViewController::navigationController() const
{
    // The walk starts at the parent, so a navigation controller never finds itself.
    for (UIViewController* p = parent_; p; p = p->parent_)
        if (auto* navigation = dynamic_cast<UINavigationController*>(p))
            return navigation;
    return nullptr;
}

UITabBarController* UIViewController::tabBarController() const
{
    for (UIViewController* p = parent_; p; p = p->parent_)
        if (auto* tabs = dynamic_cast<UITabBarController*>(p))
            return tabs;
    return nullptr;
}

void UIViewController::presentViewController(
    std::shared_ptr<UIViewController> controller, bool animated, std::function<void()> completion)
{
    // Ignored without a controller, or when this controller already presents one; the request is
    // not forwarded in that case.
    if (!controller || presented_)
        return;
    // The topmost controller of this chain presents, as the platform does.
    UIViewController* base = this;
    while (base->parent_)
        base = base->parent_;
    // When the root already presents a screen, the request moves up to that screen, so modal
    // screens stack one above another.
    if (base->presented_) {
        base->presented_->presentViewController(std::move(controller), animated, std::move(completion));
        return;
    }
    base->presented_ = controller;
    controller->presenting_ = base;
    // Without a window the links are still recorded, but no views are swapped and no appearance
    // calls run; the completion still runs at once.
    UIWindow* window = base->view_ ? base->view_->window() : nullptr;
    auto covered = base->view_;
    if (window) {
        auto presentedView = controller->view();
        presentedView->setFrame(window->bounds());
        // Both will-calls run before the views swap and both did-calls after it. The new view is
        // inserted before the covered one is removed, so the window is never empty.
        base->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
        window->insertSubviewAbove(presentedView, covered.get());
        covered->removeFromSuperview();
        base->endAppearanceTransition();
        controller->endAppearanceTransition();
    }
    if (completion)
        completion();
}

void UIViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    // Asked of the presented controller itself, its presenter does the work.
    UIViewController* base = this;
    while (base->parent_)
        base = base->parent_;
    // When the root presents nothing but is itself presented, its presenter does the dismissing,
    // so calling this on the modal screen closes it.
    if (!base->presented_ && base->presenting_)
        base = base->presenting_;
    auto presented = base->presented_;
    // With nothing to dismiss, the completion still runs.
    if (!presented) {
        if (completion)
            completion();
        return;
    }
    // A screen that the modal itself presented is closed first, without animation, so the stack
    // unwinds from the top down.
    if (presented->presented_)
        presented->dismissViewControllerAnimated(false);
    auto presentedView = presented->view_;
    UIWindow* window = presentedView ? presentedView->window() : nullptr;
    if (window) {
        // view() reloads the base's view if it was never loaded.
        auto base_view = base->view();
        base_view->setFrame(window->bounds());
        presented->beginAppearanceTransition(false, animated);
        base->beginAppearanceTransition(true, animated);
        window->insertSubviewBelow(base_view, presentedView.get());
        presentedView->removeFromSuperview();
        presented->endAppearanceTransition();
        base->endAppearanceTransition();
    }
    // The local `presented` keeps the modal alive past the reset of the only owning pointer.
    presented->presenting_ = nullptr;
    base->presented_.reset();
    if (completion)
        completion();
}

UIResponder* UIViewController::nextResponder()
{
    // A mounted view hands events to its superview; otherwise they go to the parent controller,
    // which may be null.
    if (view_ && view_->superview())
        return view_->superview();
    return parent_;
}

void UIViewController::deliverMemoryWarning()
{
    auto keep = shared_from_this();
    didReceiveMemoryWarning();
    // Works on copies of the children list and of presented_, so a handler that detaches a child
    // or dismisses a modal does not break the loop or free a controller in use.
    auto children = children_;
    for (auto& child : children)
        child->deliverMemoryWarning();
    if (auto presented = presented_)
        presented->deliverMemoryWarning();
}
