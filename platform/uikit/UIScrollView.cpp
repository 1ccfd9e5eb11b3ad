/*
 * The content offset is the bounds origin, and setBounds is the one path that tells refresh
 * components and the delegate about scrolling. A pan recognizer drives dragging with
 * rubber-banding past the limits. When a drag ends, the paged or clamped resting offset is applied
 * on the next run-loop turn. settleGeneration_ lets a newer drag or offset change cancel that
 * pending step. Animated offset changes use a one-shot timer rather than frames.
 */
#include "platform/uikit/UIScrollView.h"

#include "platform/uikit/RefreshFooter.h"
#include "platform/uikit/RefreshHeader.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The scroll view's pan: it gives way when the finger moves along an axis the scroll view
// cannot scroll, so a vertical drag on a horizontal carousel scrolls the table around it.
class ScrollPanRecognizer : public UIPanGestureRecognizer {
public:
    using UIPanGestureRecognizer::UIPanGestureRecognizer;

    // The axis check runs only while the gesture is still Possible and the finger has moved at
    // least the hysteresis. For example, dx 3 and dy 12 counts as vertical, so a view that only
    // scrolls horizontally fails and yields. Equal moves count as vertical.
    void touchesMoved(CGPoint point) override
    {
        if (state() == UIGestureRecognizerState::Possible) {
            CGFloat dx = point.x - start_.x, dy = point.y - start_.y;
            auto* scrollView = dynamic_cast<UIScrollView*>(view());
            if (scrollView && std::hypot(dx, dy) >= hysteresis) {
                bool horizontal = std::fabs(dx) > std::fabs(dy);
                bool can = horizontal ? scrollView->canScrollHorizontally() : scrollView->canScrollVertically();
                if (!can) {
                    fail();
                    return;
                }
            }
        }
        UIPanGestureRecognizer::touchesMoved(point);
    }
};

}  // namespace platform

UIScrollView::UIScrollView() : UIScrollView(CGRectZero) {}

UIScrollView::UIScrollView(CGRect frame) : UIView(frame)
{
    setClipsToBounds(true);
}

void UIScrollView::initialize()
{
    UIView::initialize();
    // The handler finds the scroll view through the recognizer instead of capturing it, so the
    // closure holds no pointer to the view.
    pan_ = std::make_shared<platform::ScrollPanRecognizer>([](UIGestureRecognizer* recognizer) {
        if (auto* scrollView = dynamic_cast<UIScrollView*>(recognizer->view()))
            scrollView->handlePan(static_cast<UIPanGestureRecognizer&>(*recognizer));
    });
    // The content still sees its touches until the drag begins; the drag then takes them.
    addGestureRecognizer(pan_);
}

UIScrollView::~UIScrollView()
{
    // Cancels a pending animated offset change.
    stopAnimation();
}

std::weak_ptr<UIScrollView> UIScrollView::weakSelf()
{
    auto self = weak_from_this().lock();
    return std::static_pointer_cast<UIScrollView>(self);
}

std::shared_ptr<UIScrollViewDelegate> UIScrollView::scrollDelegate() const
{
    return delegate_.lock();
}

// ---- Content ----

void UIScrollView::setBounds(CGRect bounds)
{
    CGPoint old = this->bounds().origin;
    UIView::setBounds(bounds);
    // Only origin changes count as scrolling; size-only changes send no notifications.
    if (old == bounds.origin)
        return;
    contentOffsetDidChange();
    forEachRefreshComponent([](RefreshComponent& c) { c.scrollViewContentOffsetDidChange(); });
    // The delegate may release the scroll view's owner; stay alive through the call.
    auto keep = weak_from_this().lock();
    if (auto delegate = scrollDelegate())
        delegate->scrollViewDidScroll(this);
}

void UIScrollView::setContentOffset(CGPoint offset)
{
    stopAnimation();
    // Bumping the generation cancels a settle posted by endDragging.
    ++settleGeneration_;
    decelerating_ = false;
    CGRect b = bounds();
    b.origin = offset;
    setBounds(b);
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated)
{
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    stopAnimation();
    ++settleGeneration_;
    auto weak = weakSelf();
    // There are no intermediate positions: after animationDuration the offset jumps to the target
    // and the delegate's end-of-animation call follows. The timer id is cleared first so
    // stopAnimation no longer cancels it.
    animationTimer_ = RunLoop::main().addTimer(animationDuration, [weak, offset] {
        auto self = weak.lock();
        if (!self)
            return;
        self->animationTimer_ = 0;
        CGRect b = self->bounds();
        b.origin = offset;
        self->setBounds(b);
        if (auto delegate = self->scrollDelegate())
            delegate->scrollViewDidEndScrollingAnimation(self.get());
    });
}

void UIScrollView::stopAnimation()
{
    if (animationTimer_) {
        RunLoop::main().cancelTimer(animationTimer_);
        animationTimer_ = 0;
    }
}

void UIScrollView::setContentSize(CGSize size)
{
    // An unchanged size sends no notification.
    if (size == contentSize_)
        return;
    contentSize_ = size;
    forEachRefreshComponent([](RefreshComponent& c) { c.scrollViewContentSizeDidChange(); });
}

void UIScrollView::setContentInset(UIEdgeInsets inset)
{
    // A new inset neither moves the offset nor notifies anyone.
    contentInset_ = inset;
}

CGPoint UIScrollView::minimumContentOffset() const
{
    // The lowest offset is the negated inset, so a top inset of 50 allows y down to -50.
    return CGPoint{-contentInset_.left, -contentInset_.top};
}

CGPoint UIScrollView::maximumContentOffset() const
{
    CGPoint low = minimumContentOffset();
    CGSize size = bounds().size;
    // For example, content 1000 high in a 400-high view with no bottom inset gives a maximum y of
    // 600. Content shorter than the view gives the minimum.
    return CGPoint{std::max(low.x, contentSize_.width + contentInset_.right - size.width),
        std::max(low.y, contentSize_.height + contentInset_.bottom - size.height)};
}

void UIScrollView::scrollRectToVisible(CGRect rect, bool animated)
{
    CGRect visible = bounds();
    CGPoint target = visible.origin;
    // A rect that starts before the visible span, or is longer than it, aligns to its start; one
    // ending past the span aligns to its end; otherwise the span stays. For example, span 0–400
    // and a rect at 500 of length 100 give 200.
    auto axis = [](CGFloat start, CGFloat length, CGFloat rectStart, CGFloat rectLength) {
        if (rectStart < start || rectLength > length)
            return rectStart;
        if (rectStart + rectLength > start + length)
            return rectStart + rectLength - length;
        return start;
    };
    target.x = axis(visible.origin.x, visible.size.width, rect.origin.x, rect.size.width);
    target.y = axis(visible.origin.y, visible.size.height, rect.origin.y, rect.size.height);
    CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    target.x = std::clamp(target.x, low.x, high.x);
    target.y = std::clamp(target.y, low.y, high.y);
    if (target != visible.origin)
        setContentOffset(target, animated);
}

// ---- Behaviour ----

void UIScrollView::setScrollEnabled(bool on)
{
    scrollEnabled_ = on;
    // Turning scrolling off also turns off the pan.
    pan_->setEnabled(on);
}

bool UIScrollView::canScrollHorizontally() const
{
    if (!scrollEnabled_)
        return false;
    CGFloat range = contentSize_.width + contentInset_.left + contentInset_.right;
    // For example, 320-wide content with no insets in a 320-wide view cannot scroll unless bounces
    // and alwaysBounceHorizontal are both on.
    return range > bounds().size.width || (bounces_ && alwaysBounceHorizontal_);
}

bool UIScrollView::canScrollVertically() const
{
    if (!scrollEnabled_)
        return false;
    CGFloat range = contentSize_.height + contentInset_.top + contentInset_.bottom;
    return range > bounds().size.height || (bounces_ && alwaysBounceVertical_);
}

void UIScrollView::layoutSubviews()
{
    UIView::layoutSubviews();
    // Refresh components recheck their placement after every layout.
    forEachRefreshComponent([](RefreshComponent& c) { c.scrollViewContentSizeDidChange(); });
}

// ---- Dragging ----

void UIScrollView::handlePan(UIPanGestureRecognizer& pan)
{
    switch (pan.state()) {
    case UIGestureRecognizerState::Began:
        beginDragging();
        // Began applies the first translation too, so no movement is lost.
        dragBy(pan.translationInView(this));
        break;
    case UIGestureRecognizerState::Changed: dragBy(pan.translationInView(this)); break;
    case UIGestureRecognizerState::Ended: endDragging(); break;
    // A cancelled pan ends the drag like an ended one.
    case UIGestureRecognizerState::Cancelled: endDragging(); break;
    default: break;
    }
}

void UIScrollView::beginDragging()
{
    stopAnimation();
    ++settleGeneration_;
    decelerating_ = false;
    tracking_ = true;
    dragging_ = true;
    // Translations and paging both measure from this starting offset.
    dragStartOffset_ = contentOffset();
    willBeginDragging();
    auto keep = weak_from_this().lock();
    if (auto delegate = scrollDelegate())
        delegate->scrollViewWillBeginDragging(this);
}

CGFloat UIScrollView::rubberBand(CGFloat value, CGFloat low, CGFloat high) const
{
    // Past a limit, the overshoot is scaled by rubberBandFactor. For example, a low of 0 and a
    // value of -100 give -100×factor; without bounces the value is clamped.
    if (value < low)
        return bounces_ ? low - (low - value) * rubberBandFactor : low;
    if (value > high)
        return bounces_ ? high + (value - high) * rubberBandFactor : high;
    return value;
}

void UIScrollView::dragBy(CGPoint translation)
{
    CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    CGPoint offset = contentOffset();
    // An axis that cannot scroll keeps its current offset.
    if (canScrollHorizontally())
        offset.x = rubberBand(dragStartOffset_.x - translation.x, low.x, high.x);
    if (canScrollVertically())
        offset.y = rubberBand(dragStartOffset_.y - translation.y, low.y, high.y);
    CGRect b = bounds();
    b.origin = offset;
    setBounds(b);
}

CGPoint UIScrollView::settledOffset() const
{
    CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    CGPoint offset = contentOffset();
    if (pagingEnabled_) {
        CGSize page = bounds().size;
        auto snap = [](CGFloat start, CGFloat now, CGFloat pageLength) {
            if (pageLength <= 0)
                return now;
            // The start's page index is rounded, and one page is added or taken when the move
            // reaches pageTurnFraction of a page. For example, a start of 640 with 320-point pages
            // is page 2; a large enough leftward move rests at 320, a short one back at 640.
            CGFloat startPage = std::round(start / pageLength);
            CGFloat moved = now - start;
            CGFloat turn = 0;
            if (std::fabs(moved) >= pageLength * pageTurnFraction)
                turn = moved > 0 ? 1 : -1;
            return (startPage + turn) * pageLength;
        };
        offset.x = snap(dragStartOffset_.x, offset.x, page.width);
        offset.y = snap(dragStartOffset_.y, offset.y, page.height);
    }
    // Snapped offsets are still clamped to the scrollable range.
    offset.x = std::clamp(offset.x, low.x, high.x);
    offset.y = std::clamp(offset.y, low.y, high.y);
    return offset;
}

void UIScrollView::endDragging()
{
    // Only a drag in progress ends, so a second end call does nothing.
    if (!dragging_)
        return;
    // Keeps the view alive through the component and delegate calls.
    auto keep = weak_from_this().lock();
    tracking_ = false;
    dragging_ = false;
    // A header pulled far enough starts refreshing here and widens the inset it rests in.
    forEachRefreshComponent([](RefreshComponent& c) { c.scrollViewDidEndDragging(); });
    CGPoint target = settledOffset();
    // Paging always reports deceleration, even when already resting on a page.
    bool willDecelerate = pagingEnabled_ || target != contentOffset();
    if (auto delegate = scrollDelegate())
        delegate->scrollViewDidEndDragging(this, willDecelerate);
    if (!willDecelerate)
        return;
    decelerating_ = true;
    if (auto delegate = scrollDelegate())
        delegate->scrollViewWillBeginDecelerating(this);
    // The posted task runs only if no later drag or offset change has bumped the generation.
    auto generation = ++settleGeneration_;
    auto weak = weakSelf();
    RunLoop::main().post([weak, generation] {
        auto self = weak.lock();
        if (!self || self->settleGeneration_ != generation)
            return;
        // Where to rest is decided now: a refresh begun meanwhile may have moved the range.
        CGPoint target = self->settledOffset();
        CGRect b = self->bounds();
        b.origin = target;
        self->setBounds(b);
        self->decelerating_ = false;
        if (auto delegate = self->scrollDelegate())
            delegate->scrollViewDidEndDecelerating(self.get());
    });
}

// ---- Refresh header and footer ----

void UIScrollView::forEachRefreshComponent(const std::function<void(RefreshComponent&)>& call)
{
    // Copies: a call may replace the component.
    if (auto header = refreshHeader_)
        call(*header);
    if (auto footer = refreshFooter_)
        call(*footer);
}

void UIScrollView::setRefreshHeader(std::shared_ptr<RefreshHeader> header)
{
    // Setting the same header again does nothing. The old one is detached and removed before the
    // new one is attached.
    if (header == refreshHeader_)
        return;
    if (refreshHeader_) {
        refreshHeader_->detach();
        refreshHeader_->removeFromSuperview();
    }
    refreshHeader_ = std::move(header);
    if (refreshHeader_) {
        // The header goes in at index 0, below the other subviews; the footer is added on top.
        insertSubview(refreshHeader_, 0);
        refreshHeader_->attach(this);
    }
}

void UIScrollView::setRefreshFooter(std::shared_ptr<RefreshFooter> footer)
{
    // Setting the same footer again does nothing. The old one is detached and removed before the
    // new one is attached.
    if (footer == refreshFooter_)
        return;
    if (refreshFooter_) {
        refreshFooter_->detach();
        refreshFooter_->removeFromSuperview();
    }
    refreshFooter_ = std::move(footer);
    if (refreshFooter_) {
        addSubview(refreshFooter_);
        refreshFooter_->attach(this);
    }
}
