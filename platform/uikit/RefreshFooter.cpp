/*
 * Shows a load-more strip just below a scroll view's content, as a button that fills the strip and
 * carries the current state's text. Loading starts from Idle in three ways: a tap on the button; a
 * user scroll that shows the whole strip when the content is longer than the view; or, when the
 * content is short, any upward pull that is let go. didAttach widens the scroll view's bottom
 * inset by the strip's height and willDetach takes the same amount back, so the two calls must
 * come in pairs. lastOffsetY_ holds the previous vertical offset, which gives the scroll
 * direction.
 */
#include "platform/uikit/RefreshFooter.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"

RefreshFooter::RefreshFooter()
{
    // The width starts at zero; frameInScrollView gives the scroll view's width.
    setFrame(CGRectMake(0, 0, 0, height));
}

void RefreshFooter::buildContent()
{
    button_ = UIButton::create();
    button_->setTitleColor(textColor(), UIControlStateNormal);
    button_->titleLabel()->setFont(textFont());
    // The title starts at the idle text, and stateDidChange keeps it matched to the state from
    // then on.
    button_->setTitle(stateText(RefreshState::Idle), UIControlStateNormal);
    button_->addTarget(
        [](UIControl* sender) {
            // The superview link is cleared if the footer goes first.
            auto* footer = dynamic_cast<RefreshFooter*>(sender->superview());
            // The lambda captures nothing and finds its footer through the button's superview, so
            // a dead footer yields null. Only Idle reacts, so taps do nothing while loading or in
            // NoMoreData.
            if (footer && footer->state() == RefreshState::Idle)
                footer->beginRefreshing();
        },
        UIControlEventTouchUpInside);
    addSubview(button_);
}

std::shared_ptr<RefreshFooter> RefreshFooter::footerWithRefreshingBlock(Action action)
{
    return makeWithAction<RefreshFooter>(std::move(action));
}

std::shared_ptr<RefreshFooter> RefreshFooter::footerWithRefreshingTarget(std::weak_ptr<void> target, Action action)
{
    return makeWithTarget<RefreshFooter>(std::move(target), std::move(action));
}

std::string RefreshFooter::stateText(RefreshState state)
{
    switch (state) {
    case RefreshState::Refreshing: return "正在加载更多的数据...";
    case RefreshState::NoMoreData: return "已经全部加载完毕";
    // Idle, and any other state such as Pulling, shows the prompt text.
    default: return "点击或上拉加载更多";
    }
}

void RefreshFooter::endRefreshingWithNoMoreData()
{
    // Both scroll triggers and the tap require Idle, so this state blocks loading until
    // resetNoMoreData.
    setState(RefreshState::NoMoreData);
}

void RefreshFooter::resetNoMoreData()
{
    // Only NoMoreData is left; a running refresh is not touched.
    if (state() == RefreshState::NoMoreData)
        setState(RefreshState::Idle);
}

void RefreshFooter::stateDidChange(RefreshState)
{
    // The title is read from state() rather than from the parameter.
    button_->setTitle(stateText(state()), UIControlStateNormal);
    setNeedsLayout();
}

void RefreshFooter::layoutSubviews()
{
    RefreshComponent::layoutSubviews();
    CGSize size = bounds().size;
    // The button fills the strip, so the whole footer is tappable.
    button_->setFrame(CGRectMake(0, 0, size.width, size.height));
}

// ---- Place in the scroll view ----

CGRect RefreshFooter::frameInScrollView(const UIScrollView& scrollView) const
{
    // The footer sits at y = content height, so 800 points of content put it at 800 to 844.
    return CGRectMake(0, scrollView.contentSize().height, scrollView.bounds().size.width, height);
}

void RefreshFooter::didAttach()
{
    UIScrollView* scrollView = this->scrollView();
    UIEdgeInsets inset = scrollView->contentInset();
    // The extra inset lets the content scroll past its end far enough to show the strip.
    inset.bottom += height;
    scrollView->setContentInset(inset);
    // Seeding the offset keeps the first change from counting as a move up from zero.
    lastOffsetY_ = scrollView->contentOffset().y;
}

void RefreshFooter::willDetach()
{
    UIScrollView* scrollView = this->scrollView();
    UIEdgeInsets inset = scrollView->contentInset();
    inset.bottom -= height;
    scrollView->setContentInset(inset);
}

// ---- Pulling up ----

bool RefreshFooter::contentFillsView() const
{
    UIScrollView* scrollView = this->scrollView();
    // An example: a top inset of 64 and 500 points of content in a 600-point view give 564, which
    // is not greater, so the list counts as short.
    return scrollView->contentInset().top + scrollView->contentSize().height > scrollView->bounds().size.height;
}

bool RefreshFooter::showsWhole() const
{
    UIScrollView* scrollView = this->scrollView();
    // The bottom inset holds this footer's height on top of whatever the owner set.
    CGFloat visibleBottom = scrollView->contentOffset().y + scrollView->bounds().size.height;
    CGFloat footerBottom = scrollView->contentSize().height + scrollView->contentInset().bottom;
    // An example: 1000 points of content and a bottom inset of 44 give footerBottom 1044. In a
    // 600-point view, an offset of 444 reaches 1044, so the strip shows whole.
    return visibleBottom >= footerBottom;
}

void RefreshFooter::scrollViewContentOffsetDidChange()
{
    UIScrollView* scrollView = this->scrollView();
    if (!scrollView)
        return;
    CGFloat offsetY = scrollView->contentOffset().y;
    // A growing offset means the content is moving up, towards the footer.
    bool movingUp = offsetY > lastOffsetY_;
    lastOffsetY_ = offsetY;
    // A long list loads more as soon as the user scrolls the footer fully into view.
    bool byUser = scrollView->isDragging() || scrollView->isDecelerating();
    // A zero content height never triggers, so an empty list doesn't load more by scrolling.
    if (state() == RefreshState::Idle && byUser && movingUp && scrollView->contentSize().height > 0 &&
        contentFillsView() && showsWhole())
        beginRefreshing();
}

void RefreshFooter::scrollViewDidEndDragging()
{
    UIScrollView* scrollView = this->scrollView();
    if (!scrollView || state() != RefreshState::Idle || scrollView->contentSize().height <= 0)
        return;
    // A short list: any pull upwards loads more.
    bool pulledUp = contentFillsView() ? showsWhole() : scrollView->contentOffset().y > -scrollView->contentInset().top;
    if (pulledUp)
        beginRefreshing();
}
