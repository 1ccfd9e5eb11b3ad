#pragma once
// UIPageControl: a row of dots, one per page, the current one in its own colour; hidden
// with a single page when asked. A tap on either side of the current dot moves one page
// and sends value-changed.
#include "platform/graphics/UIColor.h"
#include "platform/uikit/UIControl.h"

#include <optional>

class UIPageControl : public UIControl {
    MORAVI_CREATE(UIPageControl)
    static constexpr CGFloat dotSize = 7;
    static constexpr CGFloat dotSpacing = 9;

    long numberOfPages() const { return pages_; }
    void setNumberOfPages(long pages);
    // Kept within 0 ... numberOfPages - 1.
    long currentPage() const { return current_; }
    void setCurrentPage(long page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool on);
    std::optional<UIColor> pageIndicatorTintColor() const { return dotColor_; }
    void setPageIndicatorTintColor(std::optional<UIColor> color);
    std::optional<UIColor> currentPageIndicatorTintColor() const { return currentDotColor_; }
    void setCurrentPageIndicatorTintColor(std::optional<UIColor> color);

    // Whether the dots show (a single page with hidesForSinglePage shows none).
    bool showsDots() const;
    // The row's size for `pages` dots.
    static CGSize sizeForNumberOfPages(long pages);
    // Where dot `page` is drawn, in the control's bounds.
    CGRect dotRect(long page) const;
    CGSize sizeThatFits(CGSize size) const override;
    void touchesEnded(const std::vector<CGPoint>& points) override;
    void drawContents(DrawingContext& context) override;

protected:
    UIPageControl();
    explicit UIPageControl(CGRect frame);

private:
    long pages_ = 0;
    long current_ = 0;
    bool hidesForSinglePage_ = false;
    std::optional<UIColor> dotColor_;
    std::optional<UIColor> currentDotColor_;
};
