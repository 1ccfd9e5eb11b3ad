/*
 * Draws one dot per page, centred in the bounds, and turns a tap into a one-page move. The setters
 * clamp the page count and the current page, and every appearance change redraws.
 */
#include "platform/uikit/UIPageControl.h"

#include "platform/graphics/DrawingContext.h"

#include <algorithm>

UIPageControl::UIPageControl() : UIPageControl(CGRectZero) {}

UIPageControl::UIPageControl(CGRect frame) : UIControl(frame) {}

void UIPageControl::setNumberOfPages(long pages)
{
    pages_ = std::max(0L, pages);
    // Shrinking the count pulls the current page back. For example, 3 pages with current 5 gives
    // 2, and 0 pages gives 0.
    current_ = std::clamp(current_, 0L, std::max(0L, pages_ - 1));
    setNeedsDisplay();
}

void UIPageControl::setCurrentPage(long page)
{
    current_ = std::clamp(page, 0L, std::max(0L, pages_ - 1));
    setNeedsDisplay();
}

void UIPageControl::setHidesForSinglePage(bool on)
{
    hidesForSinglePage_ = on;
    setNeedsDisplay();
}

void UIPageControl::setPageIndicatorTintColor(std::optional<UIColor> color)
{
    dotColor_ = color;
    setNeedsDisplay();
}

void UIPageControl::setCurrentPageIndicatorTintColor(std::optional<UIColor> color)
{
    currentDotColor_ = color;
    setNeedsDisplay();
}

bool UIPageControl::showsDots() const
{
    return pages_ > 1 || (pages_ == 1 && !hidesForSinglePage_);
}

CGSize UIPageControl::sizeForNumberOfPages(long pages)
{
    if (pages <= 0)
        return CGSizeZero;
    // For example, 3 pages give a row 3×7 + 2×9 = 39 wide and a fixed 37 high.
    return CGSizeMake(pages * dotSize + (pages - 1) * dotSpacing, 37);
}

CGSize UIPageControl::sizeThatFits(CGSize) const
{
    return sizeForNumberOfPages(pages_);
}

CGRect UIPageControl::dotRect(long page) const
{
    CGSize row = sizeForNumberOfPages(pages_);
    CGRect b = bounds();
    // The row is centred. In bounds 100 wide with 3 pages, the dots start at x 30.5, 46.5 and
    // 62.5.
    CGFloat x = b.minX() + (b.width() - row.width) / 2 + page * (dotSize + dotSpacing);
    return CGRectMake(x, b.minY() + (b.height() - dotSize) / 2, dotSize, dotSize);
}

void UIPageControl::touchesEnded(const std::vector<CGPoint>& points)
{
    // Read before UIControl's handler runs, since that handler may change the highlight.
    bool wasTracking = isHighlighted();
    UIControl::touchesEnded(points);
    if (!wasTracking || points.empty() || !isEnabled() || pages_ < 2)
        return;
    CGPoint p = convertPointFromView(points.front(), nullptr);
    if (!pointInside(p))
        return;
    // A tap left of the current dot's centre goes back one page, otherwise forward; at either end
    // nothing happens and no event is sent.
    long next = p.x < dotRect(current_).midX() ? current_ - 1 : current_ + 1;
    if (next < 0 || next >= pages_)
        return;
    setCurrentPage(next);
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void UIPageControl::drawContents(DrawingContext& context)
{
    if (!showsDots())
        return;
    // The defaults are translucent white dots and an opaque white current dot.
    UIColor dot = dotColor_.value_or(UIColor::white(1, 0.2));
    UIColor current = currentDotColor_.value_or(UIColor::whiteColor());
    for (long page = 0; page < pages_; ++page)
        context.fillRoundedRect(dotRect(page), dotSize / 2, page == current_ ? current : dot);
}
