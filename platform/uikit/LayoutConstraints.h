#pragma once
// Constraint layout in the style of the "make constraints" facility the application uses:
//
//   label->mas_makeConstraints([&](ConstraintMaker& make) {
//       make.left().equalTo(icon->mas_right()).offset(10);
//       make.top().equalTo(cell).offset(15);       // the same attribute of `cell`
//       make.width().equalTo(40);                   // a fixed size
//       make.edges().equalTo(superview).insets(UIEdgeInsetsMake(5, 5, 5, 5));
//   });
//
// A constraint says that an edge (left, right, top, bottom, leading, trailing), centre or
// size of a view equals (or is at least / at most) an attribute of another view, times a
// multiplier, plus a constant. A number given for an edge or centre is relative to the
// superview's same attribute. The superview's layout pass resolves its subviews'
// constraints into frames, axis by axis: an edge or centre places the view, a size
// constraint or two opposite edges size it, and otherwise the view's intrinsic content
// size (else its current size) stands.
#include "platform/foundation/Geometry.h"
#include "platform/uikit/LayoutAttribute.h"
#include "platform/uikit/UIView.h"

#include <deque>
#include <memory>
#include <vector>

enum class NSLayoutRelation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };

namespace platform {

struct LayoutConstraint {
    enum class Target { Constant, Superview, View };
    NSLayoutAttribute attribute = NSLayoutAttribute::Left;  // of the constrained view
    NSLayoutRelation relation = NSLayoutRelation::Equal;
    Target target = Target::Constant;
    UIView* other = nullptr;  // for Target::View
    NSLayoutAttribute otherAttribute = NSLayoutAttribute::Left;
    double multiplier = 1;
    double constant = 0;

    // Same terms but the constant (what an "update" matches).
    bool sameTerms(const LayoutConstraint& o) const
    {
        return attribute == o.attribute && relation == o.relation && target == o.target && other == o.other &&
            otherAttribute == o.otherAttribute;
    }
};

// A view's own constraints (those made on it).
class ViewConstraints {
public:
    std::vector<LayoutConstraint> constraints;
};

// Resolves the constraints of `superview`'s subviews into their frames.
void resolveConstraintsOfSubviews(UIView& superview);
// True while frames are being set from constraints.
bool resolvingConstraints();

}  // namespace platform

// One line of a maker block: one or more attributes of the view, related to a target.
class MASConstraint {
public:
    explicit MASConstraint(UIView* view) : view_(view) {}

    // More attributes on the same line (make.left().right().equalTo(...)).
    MASConstraint& left() { return add(NSLayoutAttribute::Left); }
    MASConstraint& right() { return add(NSLayoutAttribute::Right); }
    MASConstraint& top() { return add(NSLayoutAttribute::Top); }
    MASConstraint& bottom() { return add(NSLayoutAttribute::Bottom); }
    MASConstraint& leading() { return add(NSLayoutAttribute::Leading); }
    MASConstraint& trailing() { return add(NSLayoutAttribute::Trailing); }
    MASConstraint& width() { return add(NSLayoutAttribute::Width); }
    MASConstraint& height() { return add(NSLayoutAttribute::Height); }
    MASConstraint& centerX() { return add(NSLayoutAttribute::CenterX); }
    MASConstraint& centerY() { return add(NSLayoutAttribute::CenterY); }
    MASConstraint& edges() { return left().top().right().bottom(); }
    MASConstraint& size() { return width().height(); }
    MASConstraint& center() { return centerX().centerY(); }
    MASConstraint& with() { return *this; }
    MASConstraint& and_() { return *this; }

    // The target: another view's attribute; a view (its same attributes); a number (a
    // size, or an offset from the superview's same attribute); a size; a point (centre).
    MASConstraint& equalTo(const MASViewAttribute& attribute) { return relate(NSLayoutRelation::Equal, attribute); }
    MASConstraint& equalTo(const UIView* view) { return relateView(NSLayoutRelation::Equal, view); }
    template <class T>
    MASConstraint& equalTo(const std::shared_ptr<T>& view)
    {
        return equalTo(static_cast<const UIView*>(view.get()));
    }
    MASConstraint& equalTo(double value) { return relateNumber(NSLayoutRelation::Equal, value); }
    MASConstraint& equalTo(int value) { return equalTo(double(value)); }
    MASConstraint& equalTo(CGSize size) { return relateSize(NSLayoutRelation::Equal, size); }
    MASConstraint& equalTo(CGPoint point) { return relatePoint(NSLayoutRelation::Equal, point); }
    template <class T>
    MASConstraint& mas_equalTo(const T& value)
    {
        return equalTo(value);
    }

    MASConstraint& greaterThanOrEqualTo(const MASViewAttribute& a)
    {
        return relate(NSLayoutRelation::GreaterThanOrEqual, a);
    }
    MASConstraint& greaterThanOrEqualTo(const UIView* v) { return relateView(NSLayoutRelation::GreaterThanOrEqual, v); }
    template <class T>
    MASConstraint& greaterThanOrEqualTo(const std::shared_ptr<T>& v)
    {
        return greaterThanOrEqualTo(static_cast<const UIView*>(v.get()));
    }
    MASConstraint& greaterThanOrEqualTo(double value)
    {
        return relateNumber(NSLayoutRelation::GreaterThanOrEqual, value);
    }
    MASConstraint& greaterThanOrEqualTo(int value) { return greaterThanOrEqualTo(double(value)); }
    MASConstraint& lessThanOrEqualTo(const MASViewAttribute& a) { return relate(NSLayoutRelation::LessThanOrEqual, a); }
    MASConstraint& lessThanOrEqualTo(const UIView* v) { return relateView(NSLayoutRelation::LessThanOrEqual, v); }
    template <class T>
    MASConstraint& lessThanOrEqualTo(const std::shared_ptr<T>& v)
    {
        return lessThanOrEqualTo(static_cast<const UIView*>(v.get()));
    }
    MASConstraint& lessThanOrEqualTo(double value) { return relateNumber(NSLayoutRelation::LessThanOrEqual, value); }
    MASConstraint& lessThanOrEqualTo(int value) { return lessThanOrEqualTo(double(value)); }

    // Constants: the same for every attribute; insets push edges inwards (right and
    // bottom negative); sizeOffset and centerOffset per axis.
    MASConstraint& offset(double value);
    MASConstraint& insets(UIEdgeInsets insets);
    MASConstraint& inset(double value) { return insets(UIEdgeInsetsMake(value, value, value, value)); }
    MASConstraint& sizeOffset(CGSize offset);
    MASConstraint& centerOffset(CGPoint offset);
    MASConstraint& multipliedBy(double factor);
    MASConstraint& dividedBy(double divisor) { return multipliedBy(divisor != 0 ? 1 / divisor : 1); }
    // Priorities are accepted and not used: the resolver has no competing constraints.
    MASConstraint& priority(double) { return *this; }
    MASConstraint& priorityLow() { return *this; }
    MASConstraint& priorityMedium() { return *this; }
    MASConstraint& priorityHigh() { return *this; }

    const std::vector<platform::LayoutConstraint>& constraints() const { return items_; }

private:
    MASConstraint& add(NSLayoutAttribute attribute);
    MASConstraint& relate(NSLayoutRelation relation, const MASViewAttribute& attribute);
    MASConstraint& relateView(NSLayoutRelation relation, const UIView* view);
    MASConstraint& relateNumber(NSLayoutRelation relation, double value);
    MASConstraint& relateSize(NSLayoutRelation relation, CGSize size);
    MASConstraint& relatePoint(NSLayoutRelation relation, CGPoint point);

    UIView* view_;
    std::vector<platform::LayoutConstraint> items_;
};

// The `make` of a maker block: each attribute starts a new line.
class ConstraintMaker {
public:
    explicit ConstraintMaker(UIView* view) : view_(view) {}

    MASConstraint& left() { return line().left(); }
    MASConstraint& right() { return line().right(); }
    MASConstraint& top() { return line().top(); }
    MASConstraint& bottom() { return line().bottom(); }
    MASConstraint& leading() { return line().leading(); }
    MASConstraint& trailing() { return line().trailing(); }
    MASConstraint& width() { return line().width(); }
    MASConstraint& height() { return line().height(); }
    MASConstraint& centerX() { return line().centerX(); }
    MASConstraint& centerY() { return line().centerY(); }
    MASConstraint& edges() { return line().edges(); }
    MASConstraint& size() { return line().size(); }
    MASConstraint& center() { return line().center(); }

    // Every constraint the block made, in order.
    std::vector<platform::LayoutConstraint> constraints() const;

private:
    MASConstraint& line()
    {
        lines_.emplace_back(view_);
        return lines_.back();
    }
    UIView* view_;
    std::deque<MASConstraint> lines_;
};

// The free-function spelling: mas_makeConstraints(view, block) and friends.
inline void mas_makeConstraints(UIView* view, const std::function<void(ConstraintMaker&)>& block)
{
    if (view)
        view->mas_makeConstraints(block);
}
inline void mas_remakeConstraints(UIView* view, const std::function<void(ConstraintMaker&)>& block)
{
    if (view)
        view->mas_remakeConstraints(block);
}
inline void mas_updateConstraints(UIView* view, const std::function<void(ConstraintMaker&)>& block)
{
    if (view)
        view->mas_updateConstraints(block);
}
template <class T>
void mas_makeConstraints(const std::shared_ptr<T>& view, const std::function<void(ConstraintMaker&)>& block)
{
    mas_makeConstraints(static_cast<UIView*>(view.get()), block);
}
template <class T>
void mas_remakeConstraints(const std::shared_ptr<T>& view, const std::function<void(ConstraintMaker&)>& block)
{
    mas_remakeConstraints(static_cast<UIView*>(view.get()), block);
}
template <class T>
void mas_updateConstraints(const std::shared_ptr<T>& view, const std::function<void(ConstraintMaker&)>& block)
{
    mas_updateConstraints(static_cast<UIView*>(view.get()), block);
}
