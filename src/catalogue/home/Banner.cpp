/*
 * Implements the poster carousel. setList rebuilds one button per poster inside a paging scroll
 * view, sizes the page indicator to match and starts the timer. The scroll view and indicator are
 * created on first access and cached, so every method works on the same pair. The indicator's
 * current page is the shared position that tick, scrollToPage and the swipe handler read or write.
 * The timer captures the banner weakly and the destructor invalidates it. A tap maps the button's
 * tag back to the poster at that index in list_.
 */
#include "src/catalogue/home/Banner.h"

#include "platform/foundation/URLEscaping.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/WebImage.h"
#include "src/core/Records.h"
#include "src/core/RecordsAddresses.h"
#include "src/ui/ScreenMetrics.h"

#include <algorithm>

namespace {

constexpr CGFloat kIndicatorHeight = 10;
constexpr CGFloat kIndicatorBottomOffset = 15;

}  // namespace

Banner::~Banner()
{
    if (timer_)
        timer_->invalidate();
}

std::shared_ptr<UIScrollView> Banner::scrollView()
{
    if (!scrollView_) {
        auto scroll = UIScrollView::create(CGRectMake(0, 0, screenWidth(), frame().size.height));
        scroll->setDelegate(weakSelfAs<UIScrollViewDelegate>());
        scroll->setShowsHorizontalScrollIndicator(false);
        scroll->setPagingEnabled(true);
        scrollView_ = scroll;
        addSubview(scroll);
    }
    return scrollView_;
}

std::shared_ptr<UIPageControl> Banner::pageControl()
{
    if (!pageControl_) {
        auto control = UIPageControl::create(
            CGRectMake(0, frame().size.height - kIndicatorBottomOffset, screenWidth(), kIndicatorHeight));
        control->setHidesForSinglePage(true);
        control->setPageIndicatorTintColor(UIColor::whiteColor());
        control->setCurrentPageIndicatorTintColor(UIColor::rgb255(254, 48, 69));
        pageControl_ = control;
        addSubview(control);
    }
    return pageControl_;
}

void Banner::setList(const Json& posters)
{
    list_ = posters;
    const std::size_t count = posters.is_array() ? posters.size() : 0;
    // Pages are capped at maximumPages: eight posters give five buttons and a content width of 5 x
    // the screen width.
    const long pages = long(std::min<std::size_t>(count, maximumPages));
    const CGFloat width = screenWidth();
    const CGFloat height = frame().size.height;

    auto scroll = scrollView();
    // Iterates over a copy of the subview list, because removing a view changes the live list.
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(scroll->subviews()))
        subview->removeFromSuperview();
    scroll->setContentSize(CGSizeMake(width * pages, height));
    pageControl()->setNumberOfPages(pages);

    const auto weakSelf = weakSelfAs<Banner>();
    for (long i = 0; i < pages; ++i) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake(i * width, 0, width, height));
        button->setTag(i);
        const std::string address = Records::imageURL(Records::textOrEmpty(posters[std::size_t(i)], "imagePath"));
        sd_setBackgroundImageWithURL(
            button.get(), NSURL::URLWithString(platform::addingPercentEscapes(address)), UIControlStateNormal);
        button->addTarget(weakSelf, &Banner::buttonCLick, UIControlEventTouchUpInside);
        scroll->addSubview(button);
    }
    // The buttons went into the scroll view, which was added to the banner before the indicator
    // may have been; raising the indicator keeps it above the posters.
    bringSubviewToFront(pageControl().get());
    setAutoScroll(true);
}

void Banner::setAutoScroll(bool on)
{
    if (!on) {
        if (timer_)
            timer_->invalidate();
        timer_.reset();
        return;
    }
    // A second call while the timer runs keeps the existing timer instead of starting another.
    if (isAutoScrolling())
        return;
    const auto weakSelf = weakSelfAs<Banner>();
    timer_ = NSTimer::scheduledTimerWithTimeInterval(
        autoScrollInterval,
        [weakSelf](NSTimer&) {
            if (auto self = weakSelf.lock())
                self->tick();
        },
        true);
}

void Banner::tick()
{
    auto control = pageControl();
    // With 3 pages and page 2 showing, next is 3, which is out of range, so it wraps to 0.
    // scrollToPage then moves the indicator.
    long next = control->currentPage() + 1;
    if (next < control->numberOfPages())
        control->setCurrentPage(next);
    else
        next = 0;
    scrollToPage((unsigned long)next);
}

void Banner::scrollToPage(unsigned long page)
{
    auto control = pageControl();
    const long pages = control->numberOfPages();
    if (pages <= 0)
        return;
    // Page 7 of 5 shows page 4. Page 0 scrolls without animation, so the wrap from the last poster
    // jumps straight back instead of sliding across every page.
    const long shown = std::min<long>(long(page), pages - 1);
    auto scroll = scrollView();
    const CGSize size = scroll->frame().size;
    scroll->scrollRectToVisible(CGRectMake(shown * size.width, 0, size.width, size.height), shown != 0);
    control->setCurrentPage(shown);
}

void Banner::scrollViewDidEndDecelerating(UIScrollView* scroll)
{
    if (!scroll)
        return;
    // The indicator is derived from the resting offset: offset 750 on a 375-point screen gives
    // page 2.
    pageControl()->setCurrentPage(long(scroll->contentOffset().x / screenWidth()));
}

void Banner::buttonCLick(const UIButton& button)
{
    auto delegate = delegate_.lock();
    // A negative tag is ignored, and without a live delegate the tap is dropped.
    if (delegate && button.tag() >= 0)
        delegate->BannerClick(Records::element(list_, std::size_t(button.tag())));
}
