#pragma once
// UINavigationController: a stack of screens, the top one shown. Push and pop run the
// appearance calls in the platform's order (old will-disappear, new will-appear, old
// did-disappear, new did-appear) while the navigation controller itself is on screen; an
// animated transition finishes on the next turn of the main run loop, an unanimated one
// at once. A swipe from the left edge pops the top screen unless the interactive pop
// gesture's delegate refuses to begin.
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <vector>

class UINavigationController;

// Optional calls around each transition.
class UINavigationControllerDelegate {
public:
    virtual ~UINavigationControllerDelegate() = default;
    virtual void willShowViewController(UINavigationController* navigation, UIViewController* controller, bool animated)
    {
    }
    virtual void didShowViewController(UINavigationController* navigation, UIViewController* controller, bool animated)
    {
    }
};

class UINavigationController : public UIViewController {
    MORAVI_CREATE(UINavigationController)
    static constexpr double popDistanceFraction = 1.0 / 3;
    ~UINavigationController() override;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
    // Replaces the stack; the new top shows (appearance calls as for a push).
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated = false);
    UIViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    // The top screen, or what it presented.
    UIViewController* visibleViewController() const;

    void pushViewController(std::shared_ptr<UIViewController> controller, bool animated);
    // The popped screen; none when the stack holds only the root.
    std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToRootViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToViewController(UIViewController* controller, bool animated);
    // Whether a transition is still to finish (an animated one, before the run loop turns).
    bool isTransitioning() const { return transition_ != nullptr; }

    UINavigationBar& navigationBar();
    bool isNavigationBarHidden() const { return navigationBarHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // The left-edge swipe that pops the top screen once the finger lifts a third of the
    // width to the right; its delegate may refuse to begin.
    UIGestureRecognizer* interactivePopGestureRecognizer();

    void setDelegate(std::weak_ptr<UINavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<UINavigationControllerDelegate> delegate() const { return delegate_.lock(); }

    void loadView() override;
    void viewDidLoad() override;

    // Places the top screen's view and the bar (the tab bar controller calls it when the
    // space given to the navigation changes).
    void layoutContent();

protected:
    UINavigationController();
    explicit UINavigationController(std::shared_ptr<UIViewController> root);
    void initialize() override;
    std::vector<UIViewController*> childrenShown() const override;

private:
    struct Transition;
    // Shows `to` in place of `from` (either may be none), with the appearance calls.
    void transition(std::shared_ptr<UIViewController> from, std::shared_ptr<UIViewController> to,
        std::vector<std::shared_ptr<UIViewController>> leaving, bool animated);
    void finishTransition();
    void adopt(const std::shared_ptr<UIViewController>& controller);
    void release(const std::shared_ptr<UIViewController>& controller);
    void stackChanged();
    void popGestureChanged(UIGestureRecognizer* gesture);

    std::vector<std::shared_ptr<UIViewController>> stack_;
    std::shared_ptr<UINavigationBar> bar_;
    bool navigationBarHidden_ = false;
    std::shared_ptr<UIScreenEdgePanGestureRecognizer> popGesture_;
    std::weak_ptr<UINavigationControllerDelegate> delegate_;
    std::unique_ptr<Transition> transition_;
};
