/*
 * Holds a stack of child controllers and shows the top one's view with the bar in a container
 * view. Push, the pops and setViewControllers each first finish any pending transition, then
 * change stack_, then call transition. transition loads the incoming view, tells the delegate,
 * begins appearance calls, swaps the views and stores a Transition record. finishTransition later
 * ends those calls, drops leaving controllers from the children and sends didShow, either at once
 * or from a posted run-loop task. adopt and release keep child membership in step with stack_.
 */
#include "platform/uikit/UINavigationController.h"

#include "platform/foundation/Checks.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/ContainerView.h"
#include "platform/uikit/UITabBarController.h"

#include <algorithm>

// This is the step between transition and finishTransition. `leaving` holds controllers already
// taken off stack_ that stay children until the step finishes. `appearanceCalls` records whether
// begin calls were sent, so the end calls pair with them.
struct UINavigationController::Transition {
    std::shared_ptr<UIViewController> from;
    std::shared_ptr<UIViewController> to;
    std::vector<std::shared_ptr<UIViewController>> leaving;
    bool animated = false;
    bool appearanceCalls = false;
};

UINavigationController::UINavigationController() = default;

UINavigationController::UINavigationController(std::shared_ptr<UIViewController> root)
{
    // A null root leaves the stack empty.
    if (root)
        stack_.push_back(std::move(root));
}

void UINavigationController::initialize()
{
    UIViewController::initialize();
    // Controllers given to the constructor become children here, not in the constructor.
    for (auto& controller : stack_)
        adopt(controller);
}

UINavigationController::~UINavigationController()
{
    // The container's layout callback captures this controller as a raw pointer (see loadView), so
    // a loaded ContainerView is told to forget it.
    if (auto* container = dynamic_cast<platform::ContainerView*>(isViewLoaded() ? view().get() : nullptr))
        container->forgetController();
}

UIViewController* UINavigationController::visibleViewController() const
{
    UIViewController* top = topViewController();
    // Follows the chain of presented controllers to the last one.
    while (top && top->presentedViewController())
        top = top->presentedViewController().get();
    return top;
}

void UINavigationController::adopt(const std::shared_ptr<UIViewController>& controller)
{
    // Calling this again for an existing child does nothing.
    if (controller->parentViewController() != this)
        addChildViewController(controller);
}

void UINavigationController::release(const std::shared_ptr<UIViewController>& controller)
{
    // Removal happens only while this controller is still the parent and the controller is no
    // longer on stack_. A controller popped and pushed back before the transition finished
    // therefore stays a child.
    if (controller->parentViewController() == this &&
        std::find(stack_.begin(), stack_.end(), controller) == stack_.end())
        controller->removeFromParentViewController();
}

void UINavigationController::loadView()
{
    const DeviceProfile& device = DeviceProfile::current();
    auto container = platform::ContainerView::create(
        CGRectMake(0, 0, device.widthPoints, device.heightPoints), [this] { layoutContent(); });
    setView(container);
    // Reuses a bar already made through navigationBar() before the view loaded.
    container->addSubview(bar_ ? bar_ : (bar_ = UINavigationBar::create()));
    for (auto& controller : stack_)
        adopt(controller);
}

void UINavigationController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    // Called for its effect: it creates the pop gesture if needed and attaches it to the freshly
    // loaded view.
    interactivePopGestureRecognizer();
    layoutContent();
}

UINavigationBar& UINavigationController::navigationBar()
{
    if (!bar_)
        bar_ = UINavigationBar::create();
    return *bar_;
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    navigationBarHidden_ = hidden;
    layoutContent();
}

void UINavigationController::layoutContent()
{
    // Nothing can be placed before the view exists; viewDidLoad calls this again.
    if (!isViewLoaded())
        return;
    auto container = view();
    CGRect bounds = container->bounds();
    UINavigationBar& bar = navigationBar();
    bar.setHidden(navigationBarHidden_);
    bar.setFrame(CGRectMake(0, 0, bounds.width(), UINavigationBar::height));
    UIViewController* top = topViewController();
    bar.setTitle(top ? top->title() : std::string());
    if (!top)
        return;
    auto content = top->view();
    // Content goes below the bar only when the bar is shown and opaque. For example, a 320x568
    // container gives (0, 64, 320, 504); otherwise the content fills the bounds under the bar. The
    // height never goes below 0.
    bool below = !navigationBarHidden_ && !bar.isTranslucent();
    content->setFrame(below ? CGRectMake(0, UINavigationBar::height, bounds.width(),
                                  std::max(0.0, bounds.height() - UINavigationBar::height))
                            : bounds);
    if (content->superview() != container.get())
        container->insertSubviewBelow(content, bar_.get());
}

std::vector<UIViewController*> UINavigationController::childrenShown() const
{
    // Only the top screen counts as shown.
    if (UIViewController* top = topViewController())
        return {top};
    return {};
}

void UINavigationController::pushViewController(std::shared_ptr<UIViewController> controller, bool animated)
{
    if (!controller)
        return;
    const bool onStack = std::find(stack_.begin(), stack_.end(), controller) != stack_.end();
    MORAVI_ASSERT(!onStack, "pushing a screen that is already on the navigation stack");
    // When the assertion does not stop the program, a duplicate push is ignored.
    if (onStack)
        return;
    // Any pending step is finished first, so `from` is the settled top.
    finishTransition();
    std::shared_ptr<UIViewController> from = stack_.empty() ? nullptr : stack_.back();
    stack_.push_back(controller);
    adopt(controller);
    transition(from, controller, {}, animated);
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated)
{
    finishTransition();
    // With only the root or an empty stack, nothing is popped and null is returned.
    if (stack_.size() < 2)
        return nullptr;
    auto popped = stack_.back();
    stack_.pop_back();
    // The popped controller is passed as leaving, so it stays a child until the transition
    // finishes.
    transition(popped, stack_.back(), {popped}, animated);
    return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewControllerAnimated(bool animated)
{
    if (stack_.empty())
        return {};
    return popToViewController(stack_.front().get(), animated);
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(
    UIViewController* controller, bool animated)
{
    finishTransition();
    auto it = std::find_if(stack_.begin(), stack_.end(), [&](const auto& c) { return c.get() == controller; });
    // Nothing is popped when the target is absent or already on top.
    if (it == stack_.end() || it + 1 == stack_.end())
        return {};
    // For example, [A, B, C, D] popped to B returns [C, D], going from D to B.
    std::vector<std::shared_ptr<UIViewController>> popped(it + 1, stack_.end());
    auto from = stack_.back();
    stack_.erase(it + 1, stack_.end());
    transition(from, stack_.back(), popped, animated);
    return popped;
}

void UINavigationController::setViewControllers(
    std::vector<std::shared_ptr<UIViewController>> controllers, bool animated)
{
    finishTransition();
    // Null entries are dropped before anything else.
    controllers.erase(std::remove(controllers.begin(), controllers.end(), nullptr), controllers.end());
    auto from = stack_.empty() ? nullptr : stack_.back();
    std::vector<std::shared_ptr<UIViewController>> leaving;
    // Leaving controllers are the old ones missing from the new list.
    for (auto& old : stack_)
        if (std::find(controllers.begin(), controllers.end(), old) == controllers.end())
            leaving.push_back(old);
    stack_ = std::move(controllers);
    for (auto& controller : stack_)
        adopt(controller);
    auto to = stack_.empty() ? nullptr : stack_.back();
    // An unchanged top needs no transition, so leaving controllers are released now. For example,
    // replacing [A, B, C] with [X, C] keeps C and releases A and B.
    if (from == to) {
        for (auto& old : leaving)
            release(old);
        stackChanged();
        return;
    }
    transition(from, to, leaving, animated);
}

void UINavigationController::transition(std::shared_ptr<UIViewController> from, std::shared_ptr<UIViewController> to,
    std::vector<std::shared_ptr<UIViewController>> leaving, bool animated)
{
    auto step = std::make_unique<Transition>();
    step->from = from;
    step->to = to;
    step->leaving = std::move(leaving);
    step->animated = animated;
    // Appearance calls are sent only when isAppearing holds at this point. finishTransition reads
    // the stored flag, not a fresh one.
    step->appearanceCalls = isAppearing();
    // The incoming screen's view loads before any appearance call, as on the platform.
    if (to && (step->appearanceCalls || isViewLoaded()))
        to->view();

    // willShow is sent only when there is an incoming controller.
    if (auto delegate = delegate_.lock(); delegate && to)
        delegate->willShowViewController(this, to.get(), animated);
    if (step->appearanceCalls) {
        // The outgoing controller's begin call comes before the incoming one's.
        if (from)
            from->beginAppearanceTransition(false, animated);
        if (to)
            to->beginAppearanceTransition(true, animated);
    }
    if (isViewLoaded()) {
        // The old view is removed only if it still sits in this container.
        if (from && from->isViewLoaded() && from->view()->superview() == view().get())
            from->view()->removeFromSuperview();
        layoutContent();
    }
    // The record is stored before the unanimated finish, so finishTransition finds it.
    transition_ = std::move(step);
    stackChanged();

    if (!animated) {
        finishTransition();
        return;
    }
    // The animated finish runs on the next run-loop turn. The weak pointer skips it if the
    // controller has been destroyed by then.
    RunLoop::main().post([this, weakSelf = weak_from_this()] {
        if (auto keep = weakSelf.lock())
            finishTransition();
    });
}

void UINavigationController::finishTransition()
{
    if (!transition_)
        return;
    // The step is taken out first, so a push or pop started from the callbacks below finds nothing
    // pending and cannot finish it twice.
    std::unique_ptr<Transition> step = std::move(transition_);
    // Keeps this controller alive while callbacks may drop its last owner.
    auto keep = shared_from_this();
    if (step->appearanceCalls) {
        if (step->from)
            step->from->endAppearanceTransition();
        if (step->to)
            step->to->endAppearanceTransition();
    }
    // Each leaving controller is removed from the children unless it is back on the stack.
    for (auto& gone : step->leaving)
        release(gone);
    if (auto delegate = delegate_.lock(); delegate && step->to)
        delegate->didShowViewController(this, step->to.get(), step->animated);
}

void UINavigationController::stackChanged()
{
    // Lets an enclosing tab bar controller redo its layout after the stack changes.
    if (UITabBarController* tabs = tabBarController())
        tabs->layoutContent();
}

UIGestureRecognizer* UINavigationController::interactivePopGestureRecognizer()
{
    if (!popGesture_) {
        popGesture_ = std::make_shared<UIScreenEdgePanGestureRecognizer>();
        popGesture_->setEdges(UIRectEdgeLeft);
        // Guarded: the gesture may outlive this controller inside its view.
        popGesture_->addTarget(weak_from_this(), [this](UIGestureRecognizer* g) { popGestureChanged(g); });
    }
    // The gesture attaches once the view exists; repeated calls do not add it twice.
    if (isViewLoaded() && popGesture_->view() != view().get())
        view()->addGestureRecognizer(popGesture_);
    return popGesture_.get();
}

void UINavigationController::popGestureChanged(UIGestureRecognizer* gesture)
{
    // The finger lifted far enough to the right: the top screen goes, as after a swipe.
    if (gesture->state() != UIGestureRecognizerState::Ended || stack_.size() < 2)
        return;
    CGFloat width = isViewLoaded() ? view()->bounds().width() : DeviceProfile::current().widthPoints;
    // For example, with a 320-point width, a lift at 106.7 points or more to the right pops
    // animated.
    if (popGesture_->translationInView(nullptr).x >= width * popDistanceFraction)
        popViewControllerAnimated(true);
}
