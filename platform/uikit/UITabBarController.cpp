/*
 * Owns the tab controllers as children and shows the selected one's view in a container, with a
 * lazily created tab bar along the bottom. When the view is appearing, a change of selection is
 * wrapped in appearance calls. Bar taps go through tapTab, which consults the delegate and then
 * either selects the tab or pops an already shown navigation tab to its root. layoutContent places
 * the bar and the selected content; it runs on load, after each change, and from the container's
 * callback. The bar hides while a controller pushed above the root of a selected navigation stack
 * asks to hide the bottom bar.
 */
#include "platform/uikit/UITabBarController.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/uikit/ContainerView.h"
#include "platform/uikit/UINavigationController.h"

#include <algorithm>

UITabBarController::UITabBarController() = default;

UITabBarController::~UITabBarController()
{
    // The bar and the container may outlive the controller (a view still holds them): their
    // call-backs into it go with it.
    if (bar_)
        bar_->setOnSelect(nullptr);
    if (auto* container = dynamic_cast<platform::ContainerView*>(isViewLoaded() ? view().get() : nullptr))
        container->forgetController();
}

UITabBar& UITabBarController::tabBar()
{
    // The bar is created on first use, so tabBar() works before the view loads; its callback
    // captures a raw this, which the destructor clears.
    if (!bar_) {
        bar_ = UITabBar::create();
        bar_->setOnSelect([this](std::size_t index) { tapTab(index); });
    }
    return *bar_;
}

void UITabBarController::loadView()
{
    const DeviceProfile& device = DeviceProfile::current();
    auto container = platform::ContainerView::create(
        CGRectMake(0, 0, device.widthPoints, device.heightPoints), [this] { layoutContent(); });
    setView(container);
    tabBar();
    container->addSubview(bar_);
}

void UITabBarController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    layoutContent();
}

UIViewController* UITabBarController::selectedViewController() const
{
    return selected_ >= 0 && selected_ < long(tabs_.size()) ? tabs_[selected_].get() : nullptr;
}

void UITabBarController::setSelectedViewController(UIViewController* controller)
{
    auto it = std::find_if(tabs_.begin(), tabs_.end(), [&](const auto& c) { return c.get() == controller; });
    if (it != tabs_.end())
        select(it - tabs_.begin());
}

void UITabBarController::setSelectedIndex(long index)
{
    if (index >= 0 && index < long(tabs_.size()))
        select(index);
}

void UITabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool)
{
    controllers.erase(std::remove(controllers.begin(), controllers.end(), nullptr), controllers.end());
    std::shared_ptr<UIViewController> previous = selected_ >= 0 ? tabs_[selected_] : nullptr;
    bool shown = isAppearing();
    auto it = std::find(controllers.begin(), controllers.end(), previous);
    // The previous selection keeps its place if it is still in the list; otherwise the first
    // controller is chosen, or -1 when the list is empty. Example: B selected in [A,B] and a new
    // list [C,B] gives next 1 with the same controller, so no appearance calls run.
    long next = controllers.empty() ? -1 : it != controllers.end() ? long(it - controllers.begin()) : 0;
    std::shared_ptr<UIViewController> to = next >= 0 ? controllers[next] : nullptr;
    bool changes = previous != to;
    // The incoming view is loaded before any transition so it can be placed.
    if (to && changes && (shown || isViewLoaded()))
        to->view();

    if (shown && changes) {
        if (previous)
            previous->beginAppearanceTransition(false, false);
    }
    if (previous && changes && previous->isViewLoaded())
        previous->view()->removeFromSuperview();
    // Only controllers dropped from the new list and still parented here are removed; kept ones
    // stay children.
    for (auto& old : tabs_)
        if (std::find(controllers.begin(), controllers.end(), old) == controllers.end() &&
            old->parentViewController() == this)
            old->removeFromParentViewController();
    tabs_ = std::move(controllers);
    for (auto& controller : tabs_)
        if (controller->parentViewController() != this)
            addChildViewController(controller);
    selected_ = next;
    refreshItems();
    // The new tab begins appearing after the items are refreshed and before layoutContent inserts
    // its view; both end calls follow the layout.
    if (shown && changes && to)
        to->beginAppearanceTransition(true, false);
    layoutContent();
    if (shown && changes) {
        if (previous)
            previous->endAppearanceTransition();
        if (to)
            to->endAppearanceTransition();
    }
}

void UITabBarController::select(long index)
{
    // Reselecting the current index does nothing; callers keep index within tabs_.
    if (index == selected_)
        return;
    auto from = selected_ >= 0 ? tabs_[selected_] : nullptr;
    auto to = tabs_[index];
    bool shown = isAppearing();
    if (shown || isViewLoaded())
        to->view();
    if (shown) {
        if (from)
            from->beginAppearanceTransition(false, false);
        to->beginAppearanceTransition(true, false);
    }
    if (from && from->isViewLoaded())
        from->view()->removeFromSuperview();
    selected_ = index;
    tabBar().setSelectedIndex(index);
    layoutContent();
    if (shown) {
        if (from)
            from->endAppearanceTransition();
        to->endAppearanceTransition();
    }
}

void UITabBarController::tapTab(std::size_t index)
{
    if (index >= tabs_.size())
        return;
    // Holds a reference so this controller survives the delegate calls and pop below even if they
    // release it elsewhere.
    auto keep = shared_from_this();
    auto controller = tabs_[index];
    if (auto d = delegate(); d && !d->shouldSelectViewController(this, controller.get()))
        return;
    if (long(index) == selected_) {
        // A second tap on the shown tab returns its navigation to the root.
        if (auto* navigation = dynamic_cast<UINavigationController*>(controller.get()))
            navigation->popToRootViewControllerAnimated(true);
    } else {
        select(long(index));
    }
    if (auto d = delegate())
        d->didSelectViewController(this, controller.get());
}

void UITabBarController::refreshItems()
{
    std::vector<std::shared_ptr<UITabBarItem>> items;
    for (auto& controller : tabs_)
        items.push_back(controller->sharedTabBarItem());
    tabBar().setItems(items);
    tabBar().setSelectedIndex(selected_);
}

bool UITabBarController::hidesTabBarNow() const
{
    auto* navigation = dynamic_cast<UINavigationController*>(selectedViewController());
    if (!navigation)
        return false;
    const auto& stack = navigation->viewControllers();
    // The root at index 0 is skipped, so only a controller pushed above the root can hide the bar;
    // std::min keeps the start valid for an empty stack.
    return std::any_of(stack.begin() + std::min<std::size_t>(1, stack.size()), stack.end(),
        [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
}

void UITabBarController::layoutContent()
{
    if (!isViewLoaded())
        return;
    auto container = view();
    CGRect bounds = container->bounds();
    UITabBar& bar = tabBar();
    bool hidden = hidesTabBarNow();
    bar.setHidden(hidden);
    bar.setFrame(CGRectMake(0, bounds.height() - UITabBar::height, bounds.width(), UITabBar::height));
    UIViewController* selected = selectedViewController();
    if (!selected)
        return;
    auto content = selected->view();
    // Content stops above the bar when the bar is shown and opaque; otherwise it fills the
    // container and runs under the bar. Example: a 568-point container with a shown opaque bar
    // gives content 519 points tall.
    bool above = !hidden && !bar.isTranslucent();
    CGRect frame = above ? CGRectMake(0, 0, bounds.width(), std::max(0.0, bounds.height() - UITabBar::height)) : bounds;
    bool resized = content->frame() != frame;
    content->setFrame(frame);
    // The content is inserted below the bar so the bar stays on top.
    if (content->superview() != container.get())
        container->insertSubviewBelow(content, bar_.get());
    // A navigation child lays out its own content again only when its frame actually changed.
    if (resized)
        if (auto* navigation = dynamic_cast<UINavigationController*>(selected))
            navigation->layoutContent();
}

std::vector<UIViewController*> UITabBarController::childrenShown() const
{
    // Only the selected tab counts as shown; the other tabs stay children but are not listed.
    if (UIViewController* selected = selectedViewController())
        return {selected};
    return {};
}
