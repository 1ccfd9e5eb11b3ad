#pragma once
// The pull-to-refresh header: a 54-point strip above a scroll view's content with an
// arrow (a spinner while refreshing), a state text and the time of the last refresh.
//
// Pulled down less than its height it reads "下拉可以刷新", past it "松开立即刷新";
// let go there and it reads "正在刷新数据中...", stays in view (the scroll view's top inset
// grows by its height) and runs its action until its owner calls endRefreshing. Ending
// a refresh records the time in the user defaults under the header's key, so the line
// "最后更新：..." outlives the process.
#include "platform/foundation/NSDate.h"
#include "platform/uikit/RefreshComponent.h"

#include <memory>
#include <optional>
#include <string>

class UILabel;

class RefreshHeader : public RefreshComponent {
    MORAVI_CREATE(RefreshHeader)
    static std::shared_ptr<RefreshHeader> headerWithRefreshingBlock(Action action);
    // The action is skipped once `target` has expired (the platform's weak target).
    static std::shared_ptr<RefreshHeader> headerWithRefreshingTarget(std::weak_ptr<void> target, Action action);

    static constexpr CGFloat height = 54;
    static constexpr const char* defaultLastUpdatedTimeKey = "RefreshHeaderLastUpdatedTimeKey";

    void beginRefreshing() override;
    void endRefreshing() override;

    // The user-defaults key the last refresh time is kept under.
    const std::string& lastUpdatedTimeKey() const { return lastUpdatedTimeKey_; }
    void setLastUpdatedTimeKey(std::string key);
    // The time of the last ended refresh, none before the first.
    std::optional<NSDate> lastUpdatedTime() const;

    const std::shared_ptr<UILabel>& stateLabel() const { return stateLabel_; }
    const std::shared_ptr<UILabel>& lastUpdatedTimeLabel() const { return timeLabel_; }

    // "最后更新：今天 HH:mm" on the same calendar day as `now`, "最后更新：MM-dd HH:mm" in the
    // same year, "最后更新：yyyy-MM-dd HH:mm" otherwise (device time zone);
    // "最后更新：无记录" without a time.
    static std::string lastUpdatedText(std::optional<NSDate> time, NSDate now);
    // The state's text.
    static std::string stateText(RefreshState state);

    void layoutSubviews() override;
    void scrollViewContentOffsetDidChange() override;
    void scrollViewDidEndDragging() override;

protected:
    RefreshHeader();
    void buildContent() override;
    CGRect frameInScrollView(const UIScrollView& scrollView) const override;
    void stateDidChange(RefreshState old) override;
    void didAttach() override;
    void willDetach() override;

private:
    void startRefreshing(bool revealHeader);
    void refreshTexts();

    std::string lastUpdatedTimeKey_ = defaultLastUpdatedTimeKey;
    std::shared_ptr<UILabel> stateLabel_;
    std::shared_ptr<UILabel> timeLabel_;
    std::shared_ptr<UIView> arrow_;
    CGFloat restingInsetTop_ = 0;  // the scroll view's top inset outside a refresh
};
