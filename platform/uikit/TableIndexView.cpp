/*
 * Shows section index titles as a column of labels, each titleHeight tall, centred vertically. A
 * touch's y is turned into a label index, clamped into range, and passed to the UITableView
 * superview only when it differs from the last index. lastIndex_ is cleared at the start, end and
 * cancel of each touch sequence. TableIndexGuard refuses touches that land inside an index view.
 */
#include "platform/uikit/TableIndexView.h"

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"

#include <algorithm>
#include <cmath>

namespace platform {

TableIndexView::TableIndexView() : UIView(CGRectMake(0, 0, width, 0)) {}

void TableIndexView::setTitles(const std::vector<std::string>& titles)
{
    // The old labels leave the view before the new ones are built.
    for (auto& label : labels_)
        label->removeFromSuperview();
    labels_.clear();
    for (const auto& title : titles) {
        auto label = UILabel::create();
        label->setText(title);
        label->setFont(UIFont::boldSystemFontOfSize(11));
        // The new labels take the current titleColor_, so a colour set earlier carries over.
        label->setTextColor(titleColor_);
        label->setTextAlignment(NSTextAlignment::Center);
        addSubview(label);
        labels_.push_back(label);
    }
    setNeedsLayout();
}

void TableIndexView::setTitleColor(const UIColor& color)
{
    titleColor_ = color;
    for (auto& label : labels_)
        label->setTextColor(color);
}

CGFloat TableIndexView::titlesTop() const
{
    // The block is centred; when the titles are taller than the view, max pins them to the top.
    return std::max<CGFloat>(0, (bounds().size.height - titleHeight * CGFloat(labels_.size())) / 2);
}

void TableIndexView::layoutSubviews()
{
    UIView::layoutSubviews();
    CGFloat y = titlesTop();
    for (auto& label : labels_) {
        label->setFrame(CGRectMake(0, y, bounds().size.width, titleHeight));
        y += titleHeight;
    }
}

void TableIndexView::touchAt(CGPoint windowPoint)
{
    if (labels_.empty())
        return;
    // A null view means the point is in window coordinates.
    CGPoint local = convertPointFromView(windowPoint, nullptr);
    long index = long(std::floor((local.y - titlesTop()) / titleHeight));
    // Touches above the first title or below the last map to the end indexes.
    index = std::clamp<long>(index, 0, long(labels_.size()) - 1);
    // Moving within one title sends nothing more.
    if (index == lastIndex_)
        return;
    lastIndex_ = index;
    if (auto* table = dynamic_cast<UITableView*>(superview()))
        table->sectionIndexTouched(index);
}

void TableIndexView::touchesBegan(const std::vector<CGPoint>& points)
{
    // Clearing lastIndex_ makes the first touch report even when it repeats the previous gesture's
    // index.
    lastIndex_ = -1;
    if (!points.empty())
        touchAt(points.front());
}

void TableIndexView::touchesMoved(const std::vector<CGPoint>& points)
{
    if (!points.empty())
        touchAt(points.front());
}

void TableIndexView::touchesEnded(const std::vector<CGPoint>&)
{
    lastIndex_ = -1;
}

void TableIndexView::touchesCancelled(const std::vector<CGPoint>&)
{
    lastIndex_ = -1;
}

bool TableIndexGuard::shouldReceiveTouch(UIGestureRecognizer*, UIView* touchedView)
{
    // This walks up through the ancestors, so touches on the labels are refused too.
    for (UIView* v = touchedView; v; v = v->superview())
        if (dynamic_cast<TableIndexView*>(v))
            return false;
    return true;
}

}  // namespace platform
