#pragma once
// The section index strip at the right edge of a table: its titles stacked in the middle,
// a touch or a slide on one of them tells the table which. Not scrolled with the rows.
#include "platform/graphics/UIColor.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIView.h"

#include <string>
#include <vector>

class UILabel;

namespace platform {

class TableIndexView : public UIView {
    MORAVI_CREATE(TableIndexView)
    static constexpr CGFloat width = 20;
    static constexpr CGFloat titleHeight = 15;

    void setTitles(const std::vector<std::string>& titles);
    void setTitleColor(const UIColor& color);

    void layoutSubviews() override;
    void touchesBegan(const std::vector<CGPoint>& points) override;
    void touchesMoved(const std::vector<CGPoint>& points) override;
    void touchesEnded(const std::vector<CGPoint>& points) override;
    void touchesCancelled(const std::vector<CGPoint>& points) override;

protected:
    TableIndexView();

private:
    void touchAt(CGPoint windowPoint);
    CGFloat titlesTop() const;

    std::vector<std::shared_ptr<UILabel>> labels_;
    UIColor titleColor_ = UIColor::rgb255(0, 122, 255);
    long lastIndex_ = -1;
};

// Keeps the table's pan off touches that start on its index strip.
class TableIndexGuard : public UIGestureRecognizerDelegate {
public:
    bool shouldReceiveTouch(UIGestureRecognizer* recognizer, UIView* touchedView) override;
};

}  // namespace platform
