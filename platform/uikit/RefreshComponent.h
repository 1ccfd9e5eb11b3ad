#pragma once
// The common part of the pull-to-refresh header and the load-more footer: a strip that
// lives in a scroll view (UIScrollView::setRefreshHeader / setRefreshFooter), follows its
// scrolling and, once triggered, runs its action and stays in the refreshing state until
// its owner ends it. It keeps the strip in its place as the content grows and holds the
// spinner that turns while refreshing; each strip adds its texts and where it stands.
#include "platform/graphics/UIFont.h"
#include "platform/uikit/UIView.h"

#include <functional>
#include <memory>

class UIActivityIndicatorView;
class UIScrollView;

enum class RefreshState { Idle, Pulling, Refreshing, NoMoreData };

class RefreshComponent : public UIView {
public:
    using Action = std::function<void()>;

    RefreshState state() const { return state_; }
    bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
    // Starts refreshing as if the user had triggered it; the action runs on the run loop.
    virtual void beginRefreshing();
    // Back to idle (the owner's data has arrived).
    virtual void endRefreshing();

    // The action; the guarded form skips it once `target` has expired.
    void setRefreshingAction(Action action);
    void setRefreshingTarget(std::weak_ptr<void> target, Action action);

    // The scroll view it is installed in, or none.
    UIScrollView* scrollView() const { return scrollView_; }

    // The look both strips share: the texts' colour and font, and where the arrow or
    // spinner stands (left of the centred text).
    static UIColor textColor() { return UIColor::rgb255(90, 90, 90); }
    static UIFont textFont() { return UIFont::boldSystemFontOfSize(14); }
    static CGFloat indicatorCenterX(CGFloat width) { return width / 2 - 100; }

    // ---- Called by the scroll view ----
    void attach(UIScrollView* scrollView);
    void detach();
    virtual void scrollViewContentOffsetDidChange() {}
    // Keeps the strip where frameInScrollView puts it.
    void scrollViewContentSizeDidChange();
    virtual void scrollViewDidEndDragging() {}

    // Places the spinner left of the centred text.
    void layoutSubviews() override;

protected:
    RefreshComponent() = default;
    // Builds the strip's own content (buildContent) below the spinner.
    void initialize() override;
    virtual void buildContent() = 0;
    // The strip's frame in `scrollView`'s content coordinates.
    virtual CGRect frameInScrollView(const UIScrollView& scrollView) const = 0;
    void placeInScrollView();

    // The factories' common part: a new strip of type `Strip` running `action`, guarded
    // by `target` when one is given.
    template <class Strip>
    static std::shared_ptr<Strip> makeWithAction(Action action)
    {
        auto strip = Strip::create();
        strip->setRefreshingAction(std::move(action));
        return strip;
    }
    template <class Strip>
    static std::shared_ptr<Strip> makeWithTarget(std::weak_ptr<void> target, Action action)
    {
        auto strip = Strip::create();
        strip->setRefreshingTarget(std::move(target), std::move(action));
        return strip;
    }

    // Turns the spinner while refreshing, then lets the strip show the state.
    virtual void setState(RefreshState state);
    // The state's look (texts, arrow).
    virtual void stateDidChange(RefreshState old) {}
    virtual void didAttach() {}
    virtual void willDetach() {}
    // Posts the action to the run loop (after the touch that triggered it is done).
    void scheduleAction();

private:
    std::shared_ptr<UIActivityIndicatorView> spinner_;
    UIScrollView* scrollView_ = nullptr;
    RefreshState state_ = RefreshState::Idle;
    Action action_;
    bool guarded_ = false;
    std::weak_ptr<void> target_;
};
