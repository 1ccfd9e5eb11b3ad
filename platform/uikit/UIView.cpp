/*
 * Implements the view tree: geometry kept as a frame origin plus bounds, strong ownership of
 * subviews with raw back pointers, coordinate conversion through the root, hit testing,
 * autoresizing, and the flags that the layout and display passes read. A view registers with
 * ViewPasses when it is built and unregisters when it is destroyed. setNeedsLayout and
 * setNeedsDisplay set a flag and tell ViewPasses. Size changes go through sizeDidChange, which
 * autoresizes the subviews before asking for layout and display. Hierarchy edits send the
 * superview and window callbacks in a fixed order around the change to the vector.
 */
#include "platform/uikit/UIView.h"

#include "platform/foundation/Checks.h"
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/LayoutConstraints.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/ViewPasses.h"

#include <algorithm>
#include <cmath>

UIView::UIView(CGRect frame)
{
    // The frame is stored split in two: origin_ is in the superview's coordinates, and bounds_
    // starts at a zero origin with the frame's size.
    origin_ = frame.origin;
    bounds_ = CGRect{CGPointZero, frame.size};
    // The view is registered and then marked for layout and display, so its first pass inside a
    // window lays it out and draws it.
    platform::ViewPasses::viewCreated(this);
    platform::ViewPasses::needsLayout(this);
    platform::ViewPasses::needsDisplay(this);
}

UIView::~UIView()
{
    // Recognizers are detached before this view goes away.
    for (auto& gesture : gestureRecognizers_)
        gesture->attachToView(nullptr);
    // Children can outlive this view through other shared_ptrs, so their back pointers are
    // cleared.
    for (auto& child : subviews_)
        child->superview_ = nullptr;
    platform::ViewPasses::viewDestroyed(this);
}

// ---- Geometry ----

CGRect UIView::frame() const
{
    return CGRect{origin_, bounds_.size};
}

void UIView::setFrame(CGRect frame)
{
    CGSize oldSize = bounds_.size;
    origin_ = frame.origin;
    bounds_.size = frame.size;
    // Only a real change of size runs autoresizing and the passes; moving the view alone requests
    // neither layout nor display.
    if (oldSize != frame.size)
        sizeDidChange(oldSize);
}

void UIView::setBounds(CGRect bounds)
{
    CGSize oldSize = bounds_.size;
    // The centre stays where it is, as the platform keeps it.
    CGPoint c = center();
    bounds_ = bounds;
    // With the centre at (100, 50) and a new size of 40 by 20, the origin becomes (80, 40).
    origin_ = CGPoint{c.x - bounds.size.width / 2, c.y - bounds.size.height / 2};
    if (oldSize != bounds.size)
        sizeDidChange(oldSize);
    else
        setNeedsLayout();  // a new bounds origin moves the content (scroll views)
}

CGPoint UIView::center() const
{
    return CGPoint{origin_.x + bounds_.size.width / 2, origin_.y + bounds_.size.height / 2};
}

void UIView::setCenter(CGPoint center)
{
    origin_ = CGPoint{center.x - bounds_.size.width / 2, center.y - bounds_.size.height / 2};
}

void UIView::sizeDidChange(CGSize oldSize)
{
    // Autoresizing runs before layout is requested, so layoutSubviews sees the children already
    // resized.
    autoresizeSubviews(oldSize);
    setNeedsLayout();
    setNeedsDisplay();
    // A constrained view's size may move siblings tied to it (not while the superview
    // is setting it from the constraints itself).
    if (superview_ && hasConstraints() && !platform::resolvingConstraints())
        superview_->setNeedsLayout();
}

namespace {

// One axis of an autoresizing subview: the flexible parts share the change of the
// superview's length in proportion to their lengths (equally when all are zero).
void resizeAxis(
    CGFloat& margin, CGFloat& length, CGFloat& farMargin, bool flexMargin, bool flexLength, bool flexFar, CGFloat delta)
{
    // Example: margins 10 and 10, length 100, with only the length and the far margin flexible and
    // a delta of 30. The total is 110, so the length gains about 27.27 and the far margin about
    // 2.73.
    CGFloat parts[3] = {flexMargin ? margin : 0, flexLength ? length : 0, flexFar ? farMargin : 0};
    bool flex[3] = {flexMargin, flexLength, flexFar};
    // The bools add up as 0 or 1 each, giving how many parts are flexible.
    int count = flexMargin + flexLength + flexFar;
    if (count == 0)
        return;
    CGFloat total = parts[0] + parts[1] + parts[2];
    CGFloat share[3];
    for (int i = 0; i < 3; ++i)
        share[i] = !flex[i] ? 0 : total > 0 ? delta * parts[i] / total : delta / count;
    margin += share[0];
    length += share[1];
    farMargin += share[2];
}

}  // namespace

void UIView::autoresizeSubviews(CGSize oldSize)
{
    if (!autoresizesSubviews_)
        return;
    CGSize newSize = bounds_.size;
    // The loop walks a copy because child->setFrame can run callbacks that change subviews_.
    for (auto& child : std::vector(subviews_)) {
        UIViewAutoresizing mask = child->autoresizingMask_;
        if (mask == UIViewAutoresizing::None)
            continue;
        CGRect f = child->frame();
        // The right and bottom margins are measured against the old size, so the change splits the
        // old layout.
        CGFloat left = f.minX(), width = f.width(), right = oldSize.width - f.maxX();
        resizeAxis(left, width, right, hasFlag(mask, UIViewAutoresizing::FlexibleLeftMargin),
            hasFlag(mask, UIViewAutoresizing::FlexibleWidth), hasFlag(mask, UIViewAutoresizing::FlexibleRightMargin),
            newSize.width - oldSize.width);
        CGFloat top = f.minY(), height = f.height(), bottom = oldSize.height - f.maxY();
        resizeAxis(top, height, bottom, hasFlag(mask, UIViewAutoresizing::FlexibleTopMargin),
            hasFlag(mask, UIViewAutoresizing::FlexibleHeight), hasFlag(mask, UIViewAutoresizing::FlexibleBottomMargin),
            newSize.height - oldSize.height);
        // Lengths are clamped at zero when a shrink exceeds them; the margins keep their computed
        // values.
        child->setFrame(CGRectMake(left, top, std::max<CGFloat>(0, width), std::max<CGFloat>(0, height)));
    }
}

namespace {

// A point in `view`'s coordinates expressed in its root's (the window's) coordinates.
CGPoint toRoot(CGPoint p, const UIView* view)
{
    // The walk stops below the root, so the root's own frame and bounds origin are never applied;
    // root coordinates serve as the window's.
    for (const UIView* v = view; v && v->superview(); v = v->superview()) {
        CGRect f = v->frame();
        CGRect b = v->bounds();
        // Each step adds the frame origin and subtracts the bounds origin (a scroll offset). A
        // frame origin of (10, 20) with a bounds origin of (0, 30) maps (5, 5) to (15, -5).
        p.x += f.origin.x - b.origin.x;
        p.y += f.origin.y - b.origin.y;
    }
    return p;
}

CGPoint fromRoot(CGPoint p, const UIView* view)
{
    // The chain is gathered from the view upward and then applied from the top down, undoing
    // toRoot step by step.
    std::vector<const UIView*> chain;
    for (const UIView* v = view; v && v->superview(); v = v->superview())
        chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        CGRect f = (*it)->frame();
        CGRect b = (*it)->bounds();
        p.x -= f.origin.x - b.origin.x;
        p.y -= f.origin.y - b.origin.y;
    }
    return p;
}

}  // namespace

CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const
{
    CGPoint root = toRoot(point, this);
    // A null target leaves the point in root, meaning window, coordinates.
    return view ? fromRoot(root, view) : root;
}

CGPoint UIView::convertPointFromView(CGPoint point, const UIView* view) const
{
    // With a null source, the point is already in root coordinates.
    CGPoint root = view ? toRoot(point, view) : point;
    return fromRoot(root, this);
}

CGRect UIView::convertRectToView(CGRect rect, const UIView* view) const
{
    // Only the origin is converted; the size stays the same because the geometry has no scale and
    // rotation is ignored.
    return CGRect{convertPointToView(rect.origin, view), rect.size};
}

CGRect UIView::convertRectFromView(CGRect rect, const UIView* view) const
{
    return CGRect{convertPointFromView(rect.origin, view), rect.size};
}

// ---- Hierarchy ----

void UIView::addSubview(const std::shared_ptr<UIView>& view)
{
    // Appending at index size() puts the view in front of its siblings.
    insertSubview(view, subviews_.size());
}

void UIView::insertSubview(const std::shared_ptr<UIView>& view, std::size_t index)
{
    if (!view)
        return;
    // Adding this view or one of its ancestors into this view would form a cycle in the tree.
    const bool intoItself = view.get() == this || isDescendantOfView(view.get());
    MORAVI_ASSERT(!intoItself, "a view cannot be added into itself or into one of its subviews");
    // An insertion that was refused leaves both views as they were.
    if (intoItself)
        return;
    std::shared_ptr<UIView> keep = view;  // the old superview may hold the last reference
    UIWindow* oldWindow = view->window();
    if (view->superview_ == this) {
        // Moving within this view: only the order changes.
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        std::size_t from = std::size_t(it - subviews_.begin());
        subviews_.erase(it);
        // Moving A to index 2 in [A, B, C]: from is 0, erasing gives [B, C], the index drops to 1,
        // and the result is [B, A, C].
        if (index > from)
            --index;
        // A reorder within the same parent sends no callbacks.
        subviews_.insert(subviews_.begin() + std::ptrdiff_t(std::min(index, subviews_.size())), view);
        return;
    }
    UIWindow* newWindow = window();
    view->willMoveToSuperview(this);
    // The window callbacks go out only when the window changes; a move between two views of the
    // same window sends none.
    if (oldWindow != newWindow)
        view->notifyWillMoveToWindow(newWindow);
    if (view->superview_) {
        UIView* old = view->superview_;
        old->willRemoveSubview(view.get());
        auto& siblings = old->subviews_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), view));
    }
    view->superview_ = this;
    subviews_.insert(subviews_.begin() + std::ptrdiff_t(std::min(index, subviews_.size())), view);
    if (oldWindow != newWindow)
        view->notifyDidMoveToWindow();
    view->didMoveToSuperview();
    didAddSubview(view.get());
    // The view is marked for layout. A constrained child also marks the new parent, which resolves
    // the child's constraints.
    view->setNeedsLayout();
    if (view->hasConstraints())
        setNeedsLayout();
}

void UIView::insertSubviewBelow(const std::shared_ptr<UIView>& view, const UIView* sibling)
{
    // A sibling that is missing or belongs elsewhere gives index 0, the back.
    long index = sibling && sibling->superview_ == this ? sibling->indexInSuperview() : 0;
    insertSubview(view, std::size_t(index));
}

void UIView::insertSubviewAbove(const std::shared_ptr<UIView>& view, const UIView* sibling)
{
    // A sibling that is missing or belongs elsewhere puts the view in front.
    long index = sibling && sibling->superview_ == this ? sibling->indexInSuperview() + 1 : long(subviews_.size());
    insertSubview(view, std::size_t(index));
}

void UIView::removeFromSuperview()
{
    UIView* parent = superview_;
    if (!parent)
        return;
    auto self = parent->subviews_[std::size_t(indexInSuperview())];  // alive until we are done
    UIWindow* oldWindow = window();
    // Focus held by this view or one of its descendants is resigned before any removal callback
    // runs.
    if (auto* focused = dynamic_cast<UIView*>(UIResponder::currentFirstResponder());
        focused && (focused == this || focused->isDescendantOfView(this)))
        focused->resignFirstResponder();
    willMoveToSuperview(nullptr);
    if (oldWindow)
        notifyWillMoveToWindow(nullptr);
    parent->willRemoveSubview(this);
    // indexInSuperview still finds this view here, because superview_ is cleared only afterwards.
    parent->subviews_.erase(parent->subviews_.begin() + indexInSuperview());
    superview_ = nullptr;
    if (oldWindow)
        notifyDidMoveToWindow();
    didMoveToSuperview();
}

void UIView::bringSubviewToFront(const UIView* view)
{
    if (!view || view->superview_ != this)
        return;
    auto it = subviews_.begin() + view->indexInSuperview();
    // The rotation moves the view to the end and keeps the others in order: bringing A forward in
    // [A, B, C] gives [B, C, A].
    std::rotate(it, it + 1, subviews_.end());
}

void UIView::sendSubviewToBack(const UIView* view)
{
    if (!view || view->superview_ != this)
        return;
    auto it = subviews_.begin() + view->indexInSuperview();
    // Sending C back in [A, B, C] gives [C, A, B].
    std::rotate(subviews_.begin(), it, it + 1);
}

void UIView::exchangeSubviewAtIndex(std::size_t a, std::size_t b)
{
    // An index out of range is ignored, and a swap sends no callbacks.
    if (a < subviews_.size() && b < subviews_.size())
        std::swap(subviews_[a], subviews_[b]);
}

long UIView::indexInSuperview() const
{
    if (!superview_)
        return -1;
    const auto& siblings = superview_->subviews_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return long(i);
    return -1;
}

UIView* UIView::viewWithTag(long tag)
{
    // The search is pre-order. Every view starts with tag 0, so searching for 0 returns the
    // receiver unless its tag was changed.
    if (tag_ == tag)
        return this;
    for (auto& child : subviews_)
        if (UIView* found = child->viewWithTag(tag))
            return found;
    return nullptr;
}

UIWindow* UIView::window() const
{
    const UIView* v = this;
    while (v->superview_)
        v = v->superview_;
    // Only a root that is a window gives a result; a detached subtree gives nullptr.
    return const_cast<UIView*>(v)->asWindow();
}

bool UIView::isDescendantOfView(const UIView* view) const
{
    // The walk starts at this view, so a view counts as a descendant of itself.
    for (const UIView* v = this; v; v = v->superview_)
        if (v == view)
            return true;
    return false;
}

void UIView::notifyWillMoveToWindow(UIWindow* newWindow)
{
    willMoveToWindow(newWindow);
    // The loop walks a copy because the callbacks may change the subviews.
    for (auto& child : std::vector(subviews_))
        child->notifyWillMoveToWindow(newWindow);
}

void UIView::notifyDidMoveToWindow()
{
    // Marking happens only when the view arrives in a window, where the passes act on it.
    if (window()) {
        setNeedsLayout();
        setNeedsDisplay();
    }
    didMoveToWindow();
    for (auto& child : std::vector(subviews_))
        child->notifyDidMoveToWindow();
}

UIResponder* UIView::nextResponder()
{
    // A controller comes before the superview in the responder chain.
    if (viewDelegate_)
        return viewDelegate_;
    return superview_;
}

// ---- Appearance ----

void UIView::setAlpha(double alpha)
{
    // Out-of-range values clamp, so 1.5 becomes 1 and -0.2 becomes 0.
    alpha_ = std::clamp(alpha, 0.0, 1.0);
}

void UIView::setHidden(bool hidden)
{
    hidden_ = hidden;
}

void UIView::setBackgroundColor(std::optional<UIColor> color)
{
    backgroundColor_ = color;
    setNeedsDisplay();
}

void UIView::setContentMode(UIViewContentMode mode)
{
    contentMode_ = mode;
}

std::optional<UIColor> UIView::tintColor() const
{
    // The nearest ancestor with a tint supplies it.
    for (const UIView* v = this; v; v = v->superview_)
        if (v->tintColor_)
            return v->tintColor_;
    return std::nullopt;
}

void UIView::setTintColor(std::optional<UIColor> color)
{
    tintColor_ = color;
    setNeedsDisplay();
}

// ---- Layout and display ----

void UIView::setNeedsLayout()
{
    needsLayout_ = true;
    platform::ViewPasses::needsLayout(this);
}

void UIView::layoutIfNeeded()
{
    // Pending layout above comes first: it may change this view's frame.
    UIView* top = this;
    // top ends at the highest ancestor that needs layout, even when the views in between do not.
    for (UIView* v = superview_; v; v = v->superview_)
        if (v->needsLayout_)
            top = v;
    top->layoutBelow();
}

void UIView::layoutBelow()
{
    if (needsLayout_) {
        // The flag is cleared before layoutSubviews, so a setNeedsLayout made inside it stays set
        // for a later pass.
        needsLayout_ = false;
        // Constraints are resolved first, so layoutSubviews sees the subviews' frames already set.
        platform::resolveConstraintsOfSubviews(*this);
        layoutSubviews();
    }
    // Every child is visited whether or not this view needed layout, through a copy of the list.
    for (auto& child : std::vector(subviews_))
        child->layoutBelow();
}

void UIView::setNeedsDisplay()
{
    needsDisplay_ = true;
    platform::ViewPasses::needsDisplay(this);
}

void UIView::clearNeedsDisplay()
{
    needsDisplay_ = false;
}

CGSize UIView::sizeThatFits(CGSize) const
{
    return bounds_.size;
}

void UIView::sizeToFit()
{
    // The current size is passed as the proposal, so the base keeps the frame as it is.
    CGSize size = sizeThatFits(bounds_.size);
    setFrame(CGRect{origin_, size});
}

void UIView::invalidateIntrinsicContentSize()
{
    setNeedsLayout();
    // A constrained view's size is resolved by its superview, so the superview must lay out again.
    if (superview_ && hasConstraints())
        superview_->setNeedsLayout();
}

platform::ViewConstraints& UIView::constraintState()
{
    // The state is created on first use, so hasConstraints is true after any call, even one that
    // adds nothing.
    if (!constraints_)
        constraints_ = std::make_unique<platform::ViewConstraints>();
    return *constraints_;
}

// ---- Touches ----

bool UIView::takesTouches() const
{
    // An alpha below 0.01 counts as transparent and takes no touches.
    return !hidden_ && alpha_ >= 0.01 && userInteractionEnabled_;
}

bool UIView::pointInside(CGPoint point) const
{
    return bounds_.contains(point);
}

UIView* UIView::hitTest(CGPoint point)
{
    if (!takesTouches() || !pointInside(point))
        return nullptr;
    // Subviews are tried from front to back, so the topmost one that answers wins.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        UIView* child = it->get();
        CGRect f = child->frame();
        CGRect b = child->bounds();
        // The point moves into the child's coordinates by subtracting its frame origin and adding
        // its bounds origin.
        CGPoint local{point.x - f.origin.x + b.origin.x, point.y - f.origin.y + b.origin.y};
        if (UIView* hit = child->hitTest(local))
            return hit;
    }
    // When no subview takes the point, this view does.
    return this;
}

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer)
{
    if (!recognizer)
        return;
    // A recognizer attached to another view is removed from it first.
    if (UIView* old = recognizer->view(); old && old != this)
        old->removeGestureRecognizer(recognizer.get());
    // Adding the same recognizer twice keeps one entry.
    if (std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer) == gestureRecognizers_.end())
        gestureRecognizers_.push_back(recognizer);
    recognizer->attachToView(this);
}

void UIView::removeGestureRecognizer(const UIGestureRecognizer* recognizer)
{
    auto it = std::find_if(
        gestureRecognizers_.begin(), gestureRecognizers_.end(), [&](auto& r) { return r.get() == recognizer; });
    if (it == gestureRecognizers_.end())
        return;
    (*it)->attachToView(nullptr);
    gestureRecognizers_.erase(it);
}

bool UIView::endEditing(bool)
{
    auto* focused = dynamic_cast<UIView*>(UIResponder::currentFirstResponder());
    // The resign result is returned, so a refusal gives false; a subtree with no focused view
    // gives true.
    if (focused && focused->isDescendantOfView(this))
        return focused->resignFirstResponder();
    return true;
}

// ---- What a person sees ----

bool UIView::isVisibleOnScreen() const
{
    const UIWindow* win = window();
    if (!win)
        return false;
    // The bounds are converted into window coordinates so they can be compared with each clipping
    // ancestor.
    CGRect visible = convertRectToView(bounds_, nullptr);
    if (visible.isEmpty())
        return false;
    for (const UIView* v = this; v; v = v->superview_) {
        if (v->hidden_ || v->alpha_ < 0.01)
            return false;
        bool isRoot = v->superview_ == nullptr;
        // This view's own clipping is skipped. The root always clips, so the window's bounds limit
        // what is visible.
        if (v != this && (v->clipsToBounds() || isRoot)) {
            CGRect clip = v->convertRectToView(v->bounds_, nullptr);
            CGFloat x0 = std::max(visible.minX(), clip.minX()), x1 = std::min(visible.maxX(), clip.maxX());
            CGFloat y0 = std::max(visible.minY(), clip.minY()), y1 = std::min(visible.maxY(), clip.maxY());
            // With no overlap the view is not visible; otherwise the visible rectangle narrows to
            // the intersection.
            if (x1 <= x0 || y1 <= y0)
                return false;
            visible = CGRectMake(x0, y0, x1 - x0, y1 - y0);
        }
    }
    return true;
}

// ---- Animation ----

void UIView::animateWithDuration(
    double duration, const std::function<void()>& animations, std::function<void(bool)> completion)
{
    animateWithDuration(duration, 0, animations, std::move(completion));
}

void UIView::animateWithDuration(
    double duration, double delay, const std::function<void()>& animations, std::function<void(bool)> completion)
{
    // The animations run synchronously, so their final values are set at once.
    if (animations)
        animations();
    if (completion)
        RunLoop::main().addTimer(
            std::max(0.0, duration) + std::max(0.0, delay), [completion = std::move(completion)] { completion(true); });
}

void UIView::runPendingPasses()
{
    platform::ViewPasses::run();
}
