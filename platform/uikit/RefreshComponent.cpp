/*
 * Implements the state handling and scroll-view plumbing that both refresh strips share. attach
 * and detach record the scroll view and call the strip's hooks, and placeInScrollView asks the
 * subclass for its frame. setState turns the spinner and reports each real change. Beginning a
 * refresh sets Refreshing and posts the action to the main run loop, where it runs only if the
 * strip is still refreshing.
 */
#include "platform/uikit/RefreshComponent.h"

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIScrollView.h"

void RefreshComponent::initialize()
{
    UIView::initialize();
    // buildContent runs before the spinner is added, so the spinner is the topmost subview.
    buildContent();
    spinner_ = UIActivityIndicatorView::create(UIActivityIndicatorViewStyle::Gray);
    addSubview(spinner_);
}

void RefreshComponent::layoutSubviews()
{
    UIView::layoutSubviews();
    CGSize size = bounds().size;
    spinner_->setCenter(CGPointMake(indicatorCenterX(size.width), size.height / 2));
}

void RefreshComponent::placeInScrollView()
{
    if (scrollView_)
        setFrame(frameInScrollView(*scrollView_));
}

void RefreshComponent::scrollViewContentSizeDidChange()
{
    placeInScrollView();
}

void RefreshComponent::setRefreshingAction(Action action)
{
    action_ = std::move(action);
    // Clearing the guard and the target keeps a plain action from depending on an earlier target.
    guarded_ = false;
    target_.reset();
}

void RefreshComponent::setRefreshingTarget(std::weak_ptr<void> target, Action action)
{
    action_ = std::move(action);
    guarded_ = true;
    target_ = std::move(target);
}

void RefreshComponent::attach(UIScrollView* scrollView)
{
    scrollView_ = scrollView;
    didAttach();
    placeInScrollView();
}

void RefreshComponent::detach()
{
    if (!scrollView_)
        return;
    willDetach();
    scrollView_ = nullptr;
}

void RefreshComponent::beginRefreshing()
{
    if (state_ == RefreshState::Refreshing)
        return;
    setState(RefreshState::Refreshing);
    scheduleAction();
}

void RefreshComponent::endRefreshing()
{
    setState(RefreshState::Idle);
}

void RefreshComponent::setState(RefreshState state)
{
    // Setting the current state again is ignored, so stateDidChange only sees real changes.
    if (state == state_)
        return;
    RefreshState old = state_;
    state_ = state;
    if (state == RefreshState::Refreshing)
        spinner_->startAnimating();
    else
        spinner_->stopAnimating();
    stateDidChange(old);
}

void RefreshComponent::scheduleAction()
{
    std::weak_ptr<UIView> weak = weak_from_this();
    RunLoop::main().post([weak] {
        auto self = std::static_pointer_cast<RefreshComponent>(weak.lock());
        // Ended (or taken away) before the loop came round: nothing to load.
        if (!self || !self->isRefreshing() || !self->action_)
            return;
        if (self->guarded_) {
            auto target = self->target_.lock();
            if (!target)
                return;
            // The action is copied before the call, so it can replace action_ without destroying
            // the function that is running. The locked target stays alive for the whole call.
            auto action = self->action_;
            action();
            return;
        }
        auto action = self->action_;
        action();
    });
}
