#include "platform/uikit/RefreshComponent.h"

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIScrollView.h"

void RefreshComponent::setRefreshingAction(Action action)
{
    action_ = std::move(action);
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
    if (state == state_)
        return;
    RefreshState old = state_;
    state_ = state;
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
            auto action = self->action_;
            action();
            return;
        }
        auto action = self->action_;
        action();
    });
}
