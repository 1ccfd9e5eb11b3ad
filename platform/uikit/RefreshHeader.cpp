/*
 * Shows a pull-to-refresh strip above a scroll view's content, with a state label, a last-updated
 * label and a drawn arrow. While a finger drags, offset changes move the state between Idle and
 * Pulling at a pull of one header height past the resting top inset. Letting go in Pulling starts
 * a refresh. startRefreshing widens the top inset by the height and records the resting inset in
 * restingInsetTop_; endRefreshing and willDetach put that inset back. A change from Refreshing to
 * Idle writes the current time to user defaults under lastUpdatedTimeKey_, and refreshTexts reads
 * it back for the time label.
 */
#include "platform/uikit/RefreshHeader.h"

#include "platform/foundation/NSCalendar.h"
#include "platform/foundation/NSDateFormatter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

#include <cairo.h>
#include <cmath>

namespace {

// The arrow's stroke uses the same colour that makeHeaderLabel gives the labels.
const UIColor kTextColor = RefreshComponent::textColor();

// The arrow beside the texts: down while pulling, turned up once letting go refreshes.
class RefreshArrow : public UIView {
    MORAVI_CREATE(RefreshArrow)
    void drawContents(DrawingContext& context) override
    {
        CGRect b = bounds();
        cairo_t* cr = context.cairo();
        // The shaft runs from 6 below the top to 6 above the bottom, with a chevron at the bottom,
        // so at rest the arrow points down. In the 15×40 box the shaft is at x 7.5 from y 6 to 34,
        // and the wings are at y 27.
        cairo_save(cr);
        cairo_set_source_rgba(cr, kTextColor.red, kTextColor.green, kTextColor.blue, 1);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        double x = b.midX();
        cairo_move_to(cr, x, b.minY() + 6);
        cairo_line_to(cr, x, b.maxY() - 6);
        cairo_stroke(cr);
        cairo_move_to(cr, x - 6, b.maxY() - 13);
        cairo_line_to(cr, x, b.maxY() - 6);
        cairo_line_to(cr, x + 6, b.maxY() - 13);
        cairo_stroke(cr);
        cairo_restore(cr);
    }

protected:
    // The arrow takes no touches, so drags on it reach the scroll view.
    RefreshArrow() : UIView(CGRectMake(0, 0, 15, 40)) { setUserInteractionEnabled(false); }
};

std::shared_ptr<UILabel> makeHeaderLabel()
{
    auto label = UILabel::create();
    label->setFont(RefreshComponent::textFont());
    label->setTextColor(kTextColor);
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

}  // namespace

RefreshHeader::RefreshHeader()
{
    // A negative y places the strip directly above the content's origin.
    setFrame(CGRectMake(0, -height, 0, height));
}

void RefreshHeader::buildContent()
{
    stateLabel_ = makeHeaderLabel();
    timeLabel_ = makeHeaderLabel();
    arrow_ = RefreshArrow::create();
    addSubview(stateLabel_);
    addSubview(timeLabel_);
    addSubview(arrow_);
    // refreshTexts writes into the labels, so it must come after they are created.
    refreshTexts();
}

std::shared_ptr<RefreshHeader> RefreshHeader::headerWithRefreshingBlock(Action action)
{
    return makeWithAction<RefreshHeader>(std::move(action));
}

std::shared_ptr<RefreshHeader> RefreshHeader::headerWithRefreshingTarget(std::weak_ptr<void> target, Action action)
{
    return makeWithTarget<RefreshHeader>(std::move(target), std::move(action));
}

// ---- Texts ----

std::string RefreshHeader::stateText(RefreshState state)
{
    switch (state) {
    case RefreshState::Pulling: return "松开立即刷新";
    case RefreshState::Refreshing: return "正在刷新数据中...";
    default: return "下拉可以刷新";
    }
}

std::string RefreshHeader::lastUpdatedText(std::optional<NSDate> time, NSDate now)
{
    if (!time)
        return "最后更新：无记录";
    NSCalendar calendar = NSCalendar::currentCalendar();
    NSDateComponents then = calendar.components(*time);
    NSDateComponents today = calendar.components(now);
    NSDateFormatter formatter;
    std::string prefix;
    // The days are compared by calendar year, month and day, not by elapsed hours, so 23:59
    // yesterday and 00:01 today count as different days.
    if (then.year == today.year && then.month == today.month && then.day == today.day) {
        formatter.setDateFormat("HH:mm");
        prefix = "今天 ";
    } else if (then.year == today.year) {
        formatter.setDateFormat("MM-dd HH:mm");
    } else {
        formatter.setDateFormat("yyyy-MM-dd HH:mm");
    }
    // Only a time on the same day gets the extra prefix before the formatted date.
    return "最后更新：" + prefix + formatter.stringFromDate(*time);
}

void RefreshHeader::setLastUpdatedTimeKey(std::string key)
{
    lastUpdatedTimeKey_ = std::move(key);
    refreshTexts();
}

std::optional<NSDate> RefreshHeader::lastUpdatedTime() const
{
    Json value = NSUserDefaults::standardUserDefaults().objectForKey(lastUpdatedTimeKey_);
    // A missing key or a non-numeric value means no record. stateDidChange stores seconds since
    // 1970 as a double.
    if (!value.is_number())
        return std::nullopt;
    return NSDate::dateWithTimeIntervalSince1970(value.get<double>());
}

void RefreshHeader::refreshTexts()
{
    stateLabel_->setText(stateText(state()));
    // The current time is read on each call, so the day-relative wording is recomputed each time.
    timeLabel_->setText(lastUpdatedText(lastUpdatedTime(), NSDate::date()));
}

void RefreshHeader::stateDidChange(RefreshState old)
{
    // Only the end of a refresh (Refreshing to Idle) records the time. Pulling back to Idle does
    // not.
    if (old == RefreshState::Refreshing && state() == RefreshState::Idle)
        NSUserDefaults::standardUserDefaults().setDouble(NSDate::date().timeIntervalSince1970(), lastUpdatedTimeKey_);
    refreshTexts();
    bool refreshing = state() == RefreshState::Refreshing;
    arrow_->setHidden(refreshing);
    // A rotation of π points the arrow up once letting go would refresh.
    arrow_->setRotation(state() == RefreshState::Pulling ? M_PI : 0);
}

// ---- Layout ----

void RefreshHeader::layoutSubviews()
{
    RefreshComponent::layoutSubviews();
    CGSize size = bounds().size;
    stateLabel_->setFrame(CGRectMake(0, 0, size.width, size.height / 2));
    timeLabel_->setFrame(CGRectMake(0, size.height / 2, size.width, size.height / 2));
    // An example with a 54-point height: each label is 27 high and the arrow is centred at y 27.
    // Its x comes from indicatorCenterX.
    arrow_->setCenter(CGPointMake(indicatorCenterX(size.width), size.height / 2));
}

CGRect RefreshHeader::frameInScrollView(const UIScrollView& scrollView) const
{
    return CGRectMake(0, -height, scrollView.bounds().size.width, height);
}

void RefreshHeader::didAttach()
{
    // This records the inset the owner set, before any refresh widens it.
    restingInsetTop_ = scrollView()->contentInset().top;
    refreshTexts();
}

void RefreshHeader::willDetach()
{
    // The inset is only widened during a refresh, so only then is it put back.
    if (isRefreshing()) {
        UIEdgeInsets inset = scrollView()->contentInset();
        inset.top = restingInsetTop_;
        scrollView()->setContentInset(inset);
    }
}

// ---- Pulling ----

void RefreshHeader::scrollViewContentOffsetDidChange()
{
    UIScrollView* scrollView = this->scrollView();
    // Offsets from deceleration or from code never change the state; only a finger drag does.
    if (!scrollView || isRefreshing() || !scrollView->isDragging())
        return;
    // This is the distance pulled past the resting position. With a resting inset of 64, an offset
    // of -130 gives 66 (Pulling), and -100 gives 36 (Idle).
    CGFloat pulled = -(scrollView->contentOffset().y + restingInsetTop_);
    if (state() == RefreshState::Idle && pulled >= height)
        setState(RefreshState::Pulling);
    else if (state() == RefreshState::Pulling && pulled < height)
        setState(RefreshState::Idle);
    else if (state() == RefreshState::Idle && pulled > 0)
        refreshTexts();  // "今天" may have become yesterday since the last look
}

void RefreshHeader::scrollViewDidEndDragging()
{
    // The scroll view then settles into the widened inset, showing the header.
    if (state() == RefreshState::Pulling)
        startRefreshing(false);
}

void RefreshHeader::beginRefreshing()
{
    startRefreshing(true);
}

void RefreshHeader::startRefreshing(bool revealHeader)
{
    // A second start would record the already widened inset as the resting one and widen it again.
    if (isRefreshing())
        return;
    UIScrollView* scrollView = this->scrollView();
    if (scrollView) {
        // The resting inset is read again here because the owner may have changed it since
        // attaching.
        restingInsetTop_ = scrollView->contentInset().top;
        UIEdgeInsets inset = scrollView->contentInset();
        inset.top = restingInsetTop_ + height;
        scrollView->setContentInset(inset);
    }
    RefreshComponent::beginRefreshing();
    if (scrollView && revealHeader)
        scrollView->setContentOffset(CGPointMake(scrollView->contentOffset().x, -(restingInsetTop_ + height)));
}

void RefreshHeader::endRefreshing()
{
    // This guard keeps the inset from being restored twice.
    if (!isRefreshing())
        return;
    RefreshComponent::endRefreshing();
    UIScrollView* scrollView = this->scrollView();
    if (!scrollView)
        return;
    UIEdgeInsets inset = scrollView->contentInset();
    inset.top = restingInsetTop_;
    scrollView->setContentInset(inset);
    // A drag or a settle under way comes to rest inside the restored range by itself.
    if (!scrollView->isDragging() && !scrollView->isDecelerating() && scrollView->contentOffset().y < -restingInsetTop_)
        scrollView->setContentOffset(CGPointMake(scrollView->contentOffset().x, -restingInsetTop_));
}
