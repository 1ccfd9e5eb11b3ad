#pragma once
// UIScrollView: a view whose bounds origin is the content offset, moved by a finger
// (its pan recogniser), by the application, or by an animation on the run loop.
//
// A drag moves the content with the finger; past an edge (bounces on) the content
// follows at half the finger's speed, so a pull-to-refresh header can be pulled into
// view. When the finger lifts, the content settles: back inside its range and, with
// paging on, onto a page (a stroke of a third of a page or more turns one page). The
// settling is posted to the main run loop, where it ends with scrollViewDidEndDecelerating.
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIView.h"

#include <cstdint>
#include <functional>
#include <memory>

class UIScrollView;
class RefreshComponent;
namespace platform {
class ScrollPanRecognizer;
}
class RefreshHeader;
class RefreshFooter;

// All optional; a table view's delegate gets these too when it adopts this protocol.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView* scrollView) {}
    virtual void scrollViewWillBeginDragging(UIScrollView* scrollView) {}
    virtual void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) {}
    virtual void scrollViewWillBeginDecelerating(UIScrollView* scrollView) {}
    virtual void scrollViewDidEndDecelerating(UIScrollView* scrollView) {}
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView* scrollView) {}
};

enum class UIScrollViewIndicatorStyle { Default, Black, White };

class UIScrollView : public UIView {
    MORAVI_CREATE(UIScrollView)
    ~UIScrollView() override;

    // ---- Content ----
    CGPoint contentOffset() const { return bounds().origin; }
    // Moves at once (a running animation stops); scrollViewDidScroll when it changed.
    void setContentOffset(CGPoint offset);
    // Animated: the offset lands at the end of a short animation (animationDuration) on
    // the run loop, then scrollViewDidEndScrollingAnimation.
    void setContentOffset(CGPoint offset, bool animated);
    CGSize contentSize() const { return contentSize_; }
    virtual void setContentSize(CGSize size);
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(UIEdgeInsets inset);
    // Scrolls the least distance that shows `rect` (content coordinates), as far as the
    // content allows.
    void scrollRectToVisible(CGRect rect, bool animated);
    // The offsets the content can rest at (insets included).
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;

    static constexpr double animationDuration = 0.3;
    static constexpr CGFloat rubberBandFactor = 0.5;
    // A drag shorter than this share of a page snaps back to the page it started on.
    static constexpr CGFloat pageTurnFraction = 1.0 / 3;

    // ---- Behaviour ----
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool on) { pagingEnabled_ = on; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool on);
    bool bounces() const { return bounces_; }
    void setBounces(bool on) { bounces_ = on; }
    // Drag along an axis even when the content fits (table views do vertically).
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool on) { scrollsToTop_ = on; }
    // Indicators are flags only: nothing draws them.
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool on) { showsHorizontal_ = on; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool on) { showsVertical_ = on; }
    UIScrollViewIndicatorStyle indicatorStyle() const { return indicatorStyle_; }
    void setIndicatorStyle(UIScrollViewIndicatorStyle style) { indicatorStyle_ = style; }

    std::weak_ptr<UIScrollViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // ---- State ----
    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    // The recogniser that turns a finger's drag into scrolling.
    const std::shared_ptr<UIPanGestureRecognizer>& panGestureRecognizer() const { return pan_; }
    // Whether a drag along that axis moves the content (it is larger than the view, or
    // bounces always along it) while scrolling is on.
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    // ---- Pull-to-refresh header and load-more footer (RefreshHeader.h, RefreshFooter.h) ----
    // Installing one replaces (and removes) the one before; null removes it.
    const std::shared_ptr<RefreshHeader>& refreshHeader() const { return refreshHeader_; }
    void setRefreshHeader(std::shared_ptr<RefreshHeader> header);
    const std::shared_ptr<RefreshFooter>& refreshFooter() const { return refreshFooter_; }
    void setRefreshFooter(std::shared_ptr<RefreshFooter> footer);

    void setBounds(CGRect bounds) override;
    void layoutSubviews() override;

protected:
    UIScrollView();
    explicit UIScrollView(CGRect frame);
    void initialize() override;
    // The offset changed (any way): subclasses re-tile their content.
    virtual void contentOffsetDidChange() {}
    // The delegate to tell of scrolling (a table view's delegate when it adopts the
    // scroll protocol).
    virtual std::shared_ptr<UIScrollViewDelegate> scrollDelegate() const;
    // A drag began (subclasses drop a highlighted row).
    virtual void willBeginDragging() {}

private:
    friend class platform::ScrollPanRecognizer;
    void handlePan(UIPanGestureRecognizer& pan);
    void beginDragging();
    void dragBy(CGPoint translation);
    void endDragging();
    // Where the content comes to rest from here: inside its range, on a page when paging.
    CGPoint settledOffset() const;
    CGFloat rubberBand(CGFloat value, CGFloat low, CGFloat high) const;
    void stopAnimation();
    void forEachRefreshComponent(const std::function<void(RefreshComponent&)>& call);
    std::weak_ptr<UIScrollView> weakSelf();

    CGSize contentSize_{};
    UIEdgeInsets contentInset_{};
    bool pagingEnabled_ = false;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool scrollsToTop_ = true;
    bool showsHorizontal_ = true;
    bool showsVertical_ = true;
    UIScrollViewIndicatorStyle indicatorStyle_ = UIScrollViewIndicatorStyle::Default;
    std::weak_ptr<UIScrollViewDelegate> delegate_;

    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    CGPoint dragStartOffset_{};
    RunLoop::TimerId animationTimer_ = 0;
    std::uint64_t settleGeneration_ = 0;  // a newer drag or move voids a posted settle
    std::shared_ptr<UIPanGestureRecognizer> pan_;
    std::shared_ptr<RefreshHeader> refreshHeader_;
    std::shared_ptr<RefreshFooter> refreshFooter_;
};
