#pragma once
// Banner: the home screen's carousel of posters (PosterRecords): a horizontally paging
// strip of full-width image buttons, at most five, with a page indicator. It turns to the
// next poster every five seconds and jumps from the last back to the first. A tap on a
// poster goes to the delegate.
#include "platform/foundation/Json.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UIScrollView.h"

#include <memory>

class UIButton;

class BannerDelegate {
public:
    virtual ~BannerDelegate() = default;
    // The tapped poster.
    virtual void BannerClick(const Json& poster) = 0;
};

class Banner : public UIView, public UIScrollViewDelegate {
    MORAVI_CREATE(Banner)
    static constexpr int maximumPages = 5;
    static constexpr double autoScrollInterval = 5.0;

    // The owner gives the banner its frame before the first setList.
    ~Banner() override;

    std::weak_ptr<BannerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<BannerDelegate> delegate) { delegate_ = std::move(delegate); }

    // The posters last given to setList (as given).
    const Json& list() const { return list_; }
    // Stores the posters and lays out one button per poster (the first five); anything
    // that is no array counts as no posters. The page showing stays; auto-scroll starts.
    void setList(const Json& posters);

    // On: starts the banner's timer unless it runs; off: stops it.
    void setAutoScroll(bool on);
    bool isAutoScrolling() const { return timer_ && timer_->isValid(); }
    // The timer's step: the next page, or back to the first after the last.
    void tick();
    // Shows page `page` (clamped to the last one), animated unless it is the first.
    void scrollToPage(unsigned long page);

    // Made on first access and added to the banner.
    std::shared_ptr<UIScrollView> scrollView();
    std::shared_ptr<UIPageControl> pageControl();
    void setScrollView(std::shared_ptr<UIScrollView> view) { scrollView_ = std::move(view); }
    void setPageControl(std::shared_ptr<UIPageControl> control) { pageControl_ = std::move(control); }

    // The indicator follows a swipe once it has come to rest.
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

protected:
    Banner() = default;

private:
    void buttonCLick(const UIButton& button);

    std::weak_ptr<BannerDelegate> delegate_;
    Json list_ = Json::array();
    std::shared_ptr<UIScrollView> scrollView_;
    std::shared_ptr<UIPageControl> pageControl_;
    // One timer per banner (the application has one); it holds the banner weakly.
    std::shared_ptr<NSTimer> timer_;
};
