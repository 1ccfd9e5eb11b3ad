/*
 * Lays four full-screen image views side by side in a paged scroll view that is its own delegate,
 * and gives each page its image only when it comes into view. The start button, an overscroll drag
 * past the last page and a tap that pages beyond the end all go through `finish`, which calls the
 * subclass's `endGuide` at most once.
 */
#include "src/ui/GuidePagesView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "src/ui/ScreenFactors.h"
#include "src/ui/ScreenMetrics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int pageCount = 4;

}  // namespace

GuidePagesView::GuidePagesView() = default;
GuidePagesView::~GuidePagesView() = default;

std::string GuidePagesView::pageImageSuffix()
{
    // The compact screen check alone picks the suffix.
    return platform::isCompactScreen() ? "-4s" : "-6p";
}

std::vector<std::string> GuidePagesView::pageImageNames()
{
    const std::string suffix = pageImageSuffix();
    std::vector<std::string> names;
    for (int i = 1; i <= pageCount; ++i)
        names.push_back("userGuide_" + std::to_string(i) + suffix);
    return names;
}

CGRect GuidePagesView::startButtonFrame()
{
    const CGFloat w = screenSize().width;
    if (platform::isCompactScreen())
        return CGRectMake((w - 130) / 2, 388, 130, 41);
    // Larger screens scale the width by the width factor, and the top and height by the height
    // factor; compact screens use fixed points.
    const CGFloat width = platform::screenWidthFactor() * 153;
    const CGFloat sh = platform::screenHeightFactor();
    return CGRectMake((w - width) / 2, sh * 555, width, sh * 50);
}

void GuidePagesView::initialize()
{
    UIScrollView::initialize();
    const CGSize screen = screenSize();
    const CGFloat w = screen.width;
    const CGFloat h = screen.height;
    setFrame(CGRectMake(0, 0, w, h));
    setPagingEnabled(true);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);

    // Being its own delegate lets `scrollViewDidScroll` watch for the drag past the end.
    setDelegate(weakSelfAs<UIScrollViewDelegate>());
    const auto weakSelf = weakSelfAs<GuidePagesView>();
    // The recogniser holds the view only weakly, so the view does not keep itself alive through
    // its own recogniser.
    addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>(std::weak_ptr<void>(weakSelf), [weakSelf](UIGestureRecognizer*) {
            if (auto guide = weakSelf.lock())
                guide->changePage();
        }));

    pageNames_ = pageImageNames();
    for (int i = 0; i < pageCount; ++i) {
        auto page = UIImageView::create();
        page->setFrame(CGRectMake(i * w, 0, w, h));
        // Only the last page carries the start button, and that page takes touches so the button
        // can receive them.
        if (i == pageCount - 1) {
            startButton_ = UIButton::buttonWithType(UIButtonType::Custom);
            startButton_->setFrame(startButtonFrame());
            startButton_->addTarget(weakSelf, &GuidePagesView::intoAction, UIControlEventTouchUpInside);
            page->setUserInteractionEnabled(true);
            page->addSubview(startButton_);
        }
        addSubview(page);
        pages_.push_back(page);
    }
    setContentSize(CGSizeMake(pageCount * w, h));
    // Only the page in view at first, with no look-ahead.
    loadPageImages(false);
    // The next page is read once the run loop turns, after the first frame is out.
    RunLoop::main().post([weakSelf] {
        if (auto guide = weakSelf.lock())
            guide->loadPageImages(true);
    });
}

void GuidePagesView::contentOffsetDidChange()
{
    UIScrollView::contentOffsetDidChange();
    // Every offset change loads with look-ahead; pages that already have an image are skipped.
    loadPageImages(true);
}

void GuidePagesView::loadPageImages(bool ahead)
{
    const CGFloat w = frame().size.width;
    // With no width yet the page index cannot be worked out, so nothing loads before layout.
    if (w <= 0 || pages_.empty())
        return;
    const int lastPage = int(pages_.size()) - 1;
    // A page shows when at least half a point of it is in view.
    const CGFloat left = contentOffset().x;
    // With w = 320 and an offset of 480, the first page is floor(480.5 / 320) = 1 and the last is
    // floor(799.5 / 320) = 2; with `ahead` it becomes 3, clamped to the last page.
    const int first = std::clamp(int(std::floor((left + 0.5) / w)), 0, lastPage);
    const int last = std::clamp(int(std::floor((left + w - 0.5) / w)) + (ahead ? 1 : 0), 0, lastPage);
    for (int i = first; i <= last; ++i) {
        if (!pages_[i]->image())
            pages_[i]->setImage(UIImage::imageNamed(pageNames_[i]));
    }
}

void GuidePagesView::changePage()
{
    const CGPoint offset = contentOffset();
    // A jump with no animation; on the last page it lands a whole width past the end, which passes
    // the end distance.
    setContentOffset(CGPointMake(offset.x + frame().size.width, offset.y));
}

void GuidePagesView::scrollViewDidScroll(UIScrollView* scrollView)
{
    // With four 320-point pages the content is 1280 wide, so the guide ends once the offset passes
    // 1280 - 320 + 70 = 1030.
    if (contentOffset().x > contentSize().width - frame().size.width + endDragDistance)
        finish();
}

void GuidePagesView::intoAction()
{
    finish();
}

void GuidePagesView::finish()
{
    // Ending replaces the screen that owns this view; every later scroll event (the
    // settling after a drag, a second tap) must not end the guide again.
    if (ended_)
        return;
    ended_ = true;
    auto keep = shared_from_this();  // ending may release the screen that owns this view
    endGuide();
}
