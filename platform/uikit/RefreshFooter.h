#pragma once
// The load-more footer: a 44-point strip just below a scroll view's content (the bottom
// inset grows by its height so it can be scrolled into view). It reads "点击或上拉加载更多"
// while idle; tapping it, or pulling the content up until the strip shows whole, starts
// loading: "正在加载更多的数据..." with a spinner, until its owner ends it. With no more
// data it reads "已经全部加载完毕" and stays put.
#include "platform/uikit/RefreshComponent.h"

#include <memory>
#include <string>

class UIButton;

class RefreshFooter : public RefreshComponent {
    MORAVI_CREATE(RefreshFooter)
    static std::shared_ptr<RefreshFooter> footerWithRefreshingBlock(Action action);
    // The action is skipped once `target` has expired.
    static std::shared_ptr<RefreshFooter> footerWithRefreshingTarget(std::weak_ptr<void> target, Action action);

    static constexpr CGFloat height = 44;

    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

    // The state text, as a button: tapping it loads more while idle.
    const std::shared_ptr<UIButton>& stateButton() const { return button_; }
    static std::string stateText(RefreshState state);

    void layoutSubviews() override;
    void scrollViewContentOffsetDidChange() override;
    void scrollViewDidEndDragging() override;

protected:
    RefreshFooter();
    void buildContent() override;
    CGRect frameInScrollView(const UIScrollView& scrollView) const override;
    void stateDidChange(RefreshState old) override;
    void didAttach() override;
    void willDetach() override;

private:
    bool contentFillsView() const;
    bool showsWhole() const;

    std::shared_ptr<UIButton> button_;
    CGFloat lastOffsetY_ = 0;
};
