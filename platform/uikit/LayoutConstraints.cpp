/*
 * Builds, stores and resolves layout constraints. MASConstraint lines collect constraints for one
 * or more attributes and then set their relation, target, constant and multiplier; a
 * ConstraintMaker's lines are flattened, and the UIView mas_ methods append, replace or update
 * them on the view and ask for layout. resolveConstraintsOfSubviews turns the stored constraints
 * of a superview's subviews into frames: each constraint becomes a number in the superview's
 * coordinates, lands on a horizontal or vertical axis, and each axis is solved to an origin and a
 * length.
 */
#include "platform/uikit/LayoutConstraints.h"

#include "platform/uikit/ViewPasses.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using platform::LayoutConstraint;
using Target = LayoutConstraint::Target;

namespace {

bool isSize(NSLayoutAttribute a)
{
    return a == NSLayoutAttribute::Width || a == NSLayoutAttribute::Height;
}

bool isHorizontal(NSLayoutAttribute a)
{
    switch (a) {
    case NSLayoutAttribute::Left:
    case NSLayoutAttribute::Right:
    case NSLayoutAttribute::Leading:
    case NSLayoutAttribute::Trailing:
    case NSLayoutAttribute::Width:
    case NSLayoutAttribute::CenterX: return true;
    default: return false;
    }
}

// Every item related to `view` (none: the superview), to `otherAttribute` or, without
// one, to its own attribute.
void relateToView(std::vector<LayoutConstraint>& items, NSLayoutRelation relation, UIView* view,
    std::optional<NSLayoutAttribute> otherAttribute)
{
    for (auto& c : items) {
        c.relation = relation;
        // A null view means the superview, and other is then left null.
        c.target = view ? Target::View : Target::Superview;
        c.other = view;
        // Without a named attribute each item pairs with its own, so a view's edges give left to
        // left and right to right.
        c.otherAttribute = otherAttribute.value_or(c.attribute);
    }
}

// Every item related to a number: a size to the constant itself, an edge or centre to
// the superview's same attribute plus it; horizontal items take `horizontal`.
void relateToNumbers(
    std::vector<LayoutConstraint>& items, NSLayoutRelation relation, double horizontal, double vertical)
{
    for (auto& c : items) {
        c.relation = relation;
        // Sizes are a bare constant, while edges and centres become the superview's same attribute
        // plus the number, so left equal to 10 puts the view 10 in from the superview's left.
        c.target = isSize(c.attribute) ? Target::Constant : Target::Superview;
        c.other = nullptr;
        c.otherAttribute = c.attribute;
        // Width counts as horizontal, so with a size {100, 40} width takes 100 and height 40; with
        // a point, centerX takes x and centerY takes y.
        c.constant = isHorizontal(c.attribute) ? horizontal : vertical;
    }
}

// The constants of the items of two attributes, the others left alone.
void setAxisConstants(std::vector<LayoutConstraint>& items, NSLayoutAttribute first, double firstValue,
    NSLayoutAttribute second, double secondValue)
{
    for (auto& c : items) {
        if (c.attribute == first)
            c.constant = firstValue;
        else if (c.attribute == second)
            c.constant = secondValue;
    }
}

}  // namespace

// ---- The maker ----

MASConstraint& MASConstraint::add(NSLayoutAttribute attribute)
{
    // otherAttribute starts as the item's own attribute until a relate call sets the target.
    LayoutConstraint c;
    c.attribute = attribute;
    c.otherAttribute = attribute;
    items_.push_back(c);
    return *this;
}

MASConstraint& MASConstraint::relate(NSLayoutRelation relation, const MASViewAttribute& attribute)
{
    // A single attribute as the target of several (make.edges().equalTo(v->mas_top()))
    // is the platform's error; each attribute then takes the named one.
    relateToView(items_, relation, attribute.view, attribute.attribute);
    return *this;
}

MASConstraint& MASConstraint::relateView(NSLayoutRelation relation, const UIView* view)
{
    relateToView(items_, relation, const_cast<UIView*>(view), std::nullopt);
    return *this;
}

MASConstraint& MASConstraint::relateNumber(NSLayoutRelation relation, double value)
{
    relateToNumbers(items_, relation, value, value);
    return *this;
}

MASConstraint& MASConstraint::relateSize(NSLayoutRelation relation, CGSize size)
{
    relateToNumbers(items_, relation, size.width, size.height);
    return *this;
}

MASConstraint& MASConstraint::relatePoint(NSLayoutRelation relation, CGPoint point)
{
    relateToNumbers(items_, relation, point.x, point.y);
    return *this;
}

MASConstraint& MASConstraint::offset(double value)
{
    // Sets the same constant on every item and overwrites any constant a relate call set, so
    // equalTo(10).offset(5) leaves 5.
    for (auto& c : items_)
        c.constant = value;
    return *this;
}

MASConstraint& MASConstraint::insets(UIEdgeInsets insets)
{
    for (auto& c : items_) {
        // Far edges take the negated inset, so insets of 10 place a right edge 10 inside the
        // target's right; sizes and centres keep their constants.
        switch (c.attribute) {
        case NSLayoutAttribute::Left:
        case NSLayoutAttribute::Leading: c.constant = insets.left; break;
        case NSLayoutAttribute::Right:
        case NSLayoutAttribute::Trailing: c.constant = -insets.right; break;
        case NSLayoutAttribute::Top: c.constant = insets.top; break;
        case NSLayoutAttribute::Bottom: c.constant = -insets.bottom; break;
        default: break;
        }
    }
    return *this;
}

MASConstraint& MASConstraint::sizeOffset(CGSize offset)
{
    setAxisConstants(items_, NSLayoutAttribute::Width, offset.width, NSLayoutAttribute::Height, offset.height);
    return *this;
}

MASConstraint& MASConstraint::centerOffset(CGPoint offset)
{
    setAxisConstants(items_, NSLayoutAttribute::CenterX, offset.x, NSLayoutAttribute::CenterY, offset.y);
    return *this;
}

MASConstraint& MASConstraint::multipliedBy(double factor)
{
    // The multiplier scales the target attribute before the constant is added.
    for (auto& c : items_)
        c.multiplier = factor;
    return *this;
}

std::vector<LayoutConstraint> ConstraintMaker::constraints() const
{
    std::vector<LayoutConstraint> all;
    // Lines are flattened in the order they were made, so later ones follow earlier ones in the
    // view's list.
    for (auto& line : lines_)
        all.insert(all.end(), line.constraints().begin(), line.constraints().end());
    return all;
}

// ---- Installing on a view ----

namespace {

void constraintsChanged(UIView& view)
{
    // The superview is marked too, because it is the one that resolves this view's frame from the
    // constraints.
    view.setNeedsLayout();
    if (UIView* parent = view.superview())
        parent->setNeedsLayout();
}

}  // namespace

void UIView::mas_makeConstraints(const std::function<void(ConstraintMaker&)>& block)
{
    ConstraintMaker make(this);
    if (block)
        block(make);
    // Appended: constraints made earlier stay, even on the same attribute.
    auto& own = constraintState().constraints;
    for (auto& c : make.constraints())
        own.push_back(c);
    constraintsChanged(*this);
}

void UIView::mas_remakeConstraints(const std::function<void(ConstraintMaker&)>& block)
{
    constraintState().constraints.clear();
    mas_makeConstraints(block);
}

void UIView::mas_updateConstraints(const std::function<void(ConstraintMaker&)>& block)
{
    ConstraintMaker make(this);
    if (block)
        block(make);
    auto& own = constraintState().constraints;
    for (auto& c : make.constraints()) {
        // A stored constraint that sameTerms matches is replaced in place, and anything else is
        // appended.
        auto it = std::find_if(own.begin(), own.end(), [&](const LayoutConstraint& o) { return o.sameTerms(c); });
        if (it != own.end())
            *it = c;
        else
            own.push_back(c);
    }
    constraintsChanged(*this);
}

// ---- Resolving into frames ----

namespace platform {
namespace {

// Set while frames are resolved, then restored on the way out so a nested resolution keeps the
// outer value.
bool g_resolving = false;

// `view`'s rectangle in `superview`'s coordinates (the superview itself: its content
// area from the origin).
CGRect rectIn(const UIView& superview, const UIView& view)
{
    // The superview itself gives its bounds size at the origin, so its left and top read 0
    // whatever its bounds origin.
    if (&view == &superview)
        return CGRect{CGPointZero, superview.bounds().size};
    // A view with no superview has only its own frame to go by.
    if (!view.superview())
        return view.frame();
    return superview.convertRectFromView(view.frame(), view.superview());
}

double attributeOf(CGRect r, NSLayoutAttribute a)
{
    switch (a) {
    case NSLayoutAttribute::Left:
    case NSLayoutAttribute::Leading: return r.minX();
    case NSLayoutAttribute::Right:
    case NSLayoutAttribute::Trailing: return r.maxX();
    case NSLayoutAttribute::Top: return r.minY();
    case NSLayoutAttribute::Bottom: return r.maxY();
    case NSLayoutAttribute::Width: return r.width();
    case NSLayoutAttribute::Height: return r.height();
    case NSLayoutAttribute::CenterX: return r.midX();
    case NSLayoutAttribute::CenterY: return r.midY();
    }
    return 0;
}

// The value a constraint asks for, or none when the view it names is gone.
std::optional<double> targetValue(const LayoutConstraint& c, const UIView& superview)
{
    switch (c.target) {
    case LayoutConstraint::Target::Constant: return c.constant;
    case LayoutConstraint::Target::Superview:
        // With a multiplier of 1, right equal to the superview with offset -10 in a 320-wide
        // superview gives 320 − 10 = 310.
        return c.multiplier * attributeOf(rectIn(superview, superview), c.otherAttribute) + c.constant;
    case LayoutConstraint::Target::View:
        // A named view that ViewPasses::isAlive rejects gives no value, and its constraint is left
        // out of this pass.
        if (!ViewPasses::isAlive(c.other))
            return std::nullopt;
        return c.multiplier * attributeOf(rectIn(superview, *c.other), c.otherAttribute) + c.constant;
    }
    return std::nullopt;
}

// What the constraints say about one axis of a view.
struct Axis {
    std::optional<double> minEdge, maxEdge, centre, size;
    std::optional<double> minAtLeast, maxAtMost, sizeAtLeast, sizeAtMost;
};

// Origin and length along one axis.
struct Span {
    double origin, length;
};

Span solve(const Axis& axis, double current, double currentOrigin, std::optional<double> natural)
{
    // The length comes first: from an exact size, then from both edges, then from the natural
    // size, then from the current one, so left 10 and right 310 give 300.
    double length = axis.size            ? *axis.size
        : (axis.minEdge && axis.maxEdge) ? *axis.maxEdge - *axis.minEdge
        : natural                        ? *natural
                                         : current;
    if (axis.sizeAtLeast)
        length = std::max(length, *axis.sizeAtLeast);
    if (axis.sizeAtMost)
        length = std::min(length, *axis.sizeAtMost);
    // Bounds apply afterwards, and the length is never negative.
    length = std::max(0.0, length);
    // The origin takes the near edge, then the far edge less the length, then the centre less half
    // of it, and otherwise keeps its current value.
    double origin = axis.minEdge ? *axis.minEdge
        : axis.maxEdge           ? *axis.maxEdge - length
        : axis.centre            ? *axis.centre - length / 2
                                 : currentOrigin;
    // A lower bound pushes the near edge in, and it shortens the view only when the far edge is
    // pinned, so that edge stays put: far edge 300 and length 300 give origin 0, and at-least 20
    // makes it origin 20 with length 280.
    if (axis.minAtLeast && origin < *axis.minAtLeast) {
        double shift = *axis.minAtLeast - origin;
        origin += shift;
        if (axis.maxEdge)
            length = std::max(0.0, length - shift);
    }
    // Past the upper bound, the view shrinks when its near side is held and otherwise slides back:
    // with origin 0, length 400 and at-most 300, a held left gives length 300, and without one the
    // origin becomes −100.
    if (axis.maxAtMost && origin + length > *axis.maxAtMost) {
        if (axis.minEdge || axis.minAtLeast)
            length = std::max(0.0, *axis.maxAtMost - origin);
        else
            origin = *axis.maxAtMost - length;
    }
    return {origin, length};
}

void collect(const LayoutConstraint& c, double value, Axis& h, Axis& v)
{
    Axis& axis = isHorizontal(c.attribute) ? h : v;
    bool equal = c.relation == NSLayoutRelation::Equal;
    bool atLeast = c.relation == NSLayoutRelation::GreaterThanOrEqual;
    switch (c.attribute) {
    // Inequalities bound the near edge from below and the far edge from above (a view
    // kept inside a margin); the other directions are not used and are ignored.
    case NSLayoutAttribute::Left:
    case NSLayoutAttribute::Leading:
    case NSLayoutAttribute::Top:
        if (equal)
            axis.minEdge = value;
        else if (atLeast)
            axis.minAtLeast = value;
        break;
    case NSLayoutAttribute::Right:
    case NSLayoutAttribute::Trailing:
    case NSLayoutAttribute::Bottom:
        if (equal)
            axis.maxEdge = value;
        else if (!atLeast)
            axis.maxAtMost = value;
        break;
    case NSLayoutAttribute::CenterX:
    case NSLayoutAttribute::CenterY:
        // Centre inequalities are dropped.
        if (equal)
            axis.centre = value;
        break;
    case NSLayoutAttribute::Width:
    // A size may be exact, at least or at most, and each kind keeps the last value collected.
    case NSLayoutAttribute::Height: (equal ? axis.size : atLeast ? axis.sizeAtLeast : axis.sizeAtMost) = value; break;
    }
}

// The frame `view`'s constraints give it in `superview`.
CGRect frameFromConstraints(UIView& view, const UIView& superview)
{
    Axis h, v;
    // Constraints whose target gives no value are skipped, and a later one on the same attribute
    // overrides an earlier one.
    for (auto& c : view.constraintState().constraints)
        if (auto value = targetValue(c, superview))
            collect(c, *value, h, v);
    CGRect current = view.frame();
    CGSize intrinsic = view.intrinsicContentSize();
    std::optional<double> naturalWidth, naturalHeight;
    // A negative intrinsic dimension means there is none, and that axis falls back to the current
    // frame.
    if (intrinsic.width >= 0)
        naturalWidth = intrinsic.width;
    // The horizontal axis is solved first so that its length can feed the height below.
    Span x = solve(h, current.width(), current.minX(), naturalWidth);
    if (intrinsic.height >= 0) {
        // A width fixed by the constraints lets wrapping text tell its height.
        bool widthFixed = h.size || (h.minEdge && h.maxEdge);
        naturalHeight = widthFixed ? view.sizeThatFits(CGSizeMake(x.length, std::numeric_limits<double>::max())).height
                                   : intrinsic.height;
    }
    Span y = solve(v, current.height(), current.minY(), naturalHeight);
    return CGRectMake(x.origin, y.origin, x.length, y.length);
}

}  // namespace

bool resolvingConstraints()
{
    return g_resolving;
}

void resolveConstraintsOfSubviews(UIView& superview)
{
    std::vector<std::shared_ptr<UIView>> constrained;
    // Only subviews with stored constraints are moved, and the rest keep their frames.
    for (auto& child : superview.subviews())
        if (child->hasConstraints() && !child->constraintState().constraints.empty())
            constrained.push_back(child);
    if (constrained.empty())
        return;
    bool outer = g_resolving;
    g_resolving = true;
    // Siblings may name each other in any order: a few rounds settle the chains.
    for (std::size_t round = 0; round <= constrained.size() && round < 8; ++round) {
        bool changed = false;
        for (auto& child : constrained) {
            CGRect frame = frameFromConstraints(*child, superview);
            // Only frames that differ are set, and a round with no change ends the loop early.
            if (frame != child->frame()) {
                child->setFrame(frame);
                changed = true;
            }
        }
        if (!changed)
            break;
    }
    g_resolving = outer;
}

}  // namespace platform
