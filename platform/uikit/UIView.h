#pragma once
// UIResponder and UIView: the base of everything on screen.
//
// Views are owned by shared_ptr and made by T::create(...) (Creation.h): the constructor
// stores the frame, initialize() builds the subviews. A view holds its subviews
// strongly; the back reference to the superview is a raw pointer that the superview
// clears when it lets the child go or dies.
//
// Layout and display run as passes of the main run loop (an idle observer): a view that
// needs layout and sits in a window gets layoutSubviews (its constraints resolved first);
// a view that needs display and sits in a window gets drawRect.
#include "platform/foundation/Creation.h"
#include "platform/foundation/FlagEnum.h"
#include "platform/foundation/Geometry.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIViewContentMode.h"
#include "platform/uikit/LayoutAttribute.h"
#include "platform/uikit/WeakSelf.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIWindow;
class UIView;
class UIGestureRecognizer;
class DrawingContext;
class ConstraintMaker;

namespace platform {
class ViewConstraints;  // the view's constraint-layout state (LayoutConstraints.h)
class ViewPasses;
}

class UIResponder {
public:
    UIResponder() = default;
    UIResponder(const UIResponder&) = delete;
    UIResponder& operator=(const UIResponder&) = delete;
    // A dying first responder leaves nobody focused.
    virtual ~UIResponder();

    // The next object of the responder chain: a view's superview (or its controller,
    // when one says so through nextResponder overrides).
    virtual UIResponder* nextResponder() { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    virtual bool isFirstResponder() const;
    // The responder that has the focus now (a text field being edited), or none.
    static UIResponder* currentFirstResponder();

    // Touches, in window coordinates. By default they travel up the responder chain.
    virtual void touchesBegan(const std::vector<CGPoint>& points);
    virtual void touchesMoved(const std::vector<CGPoint>& points);
    virtual void touchesEnded(const std::vector<CGPoint>& points);
    virtual void touchesCancelled(const std::vector<CGPoint>& points);

protected:
    // For subclasses that take or give up the focus.
    static void setCurrentFirstResponder(UIResponder* responder);
};

enum class UIViewAutoresizing : unsigned {
    None = 0,
    FlexibleLeftMargin = 1 << 0,
    FlexibleWidth = 1 << 1,
    FlexibleRightMargin = 1 << 2,
    FlexibleTopMargin = 1 << 3,
    FlexibleHeight = 1 << 4,
    FlexibleBottomMargin = 1 << 5,
};
MORAVI_FLAG_ENUM(UIViewAutoresizing)

// The view's layer: the few properties the application sets on it.
struct CALayer {
    CGFloat cornerRadius = 0;
    CGFloat borderWidth = 0;
    std::optional<UIColor> borderColor;  // none: black, as the platform's default
    bool masksToBounds = false;
    // Shadows are drawn by nothing here but kept for whoever reads them.
    std::optional<UIColor> shadowColor;
    double shadowOpacity = 0;
    CGSize shadowOffset{0, -3};
    CGFloat shadowRadius = 3;
};

class UIView : public UIResponder, public WeakSelf<UIView> {
    MORAVI_CREATE(UIView)
    ~UIView() override;
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    // ---- Geometry (points; frame in the superview's coordinates) ----
    virtual CGRect frame() const;
    virtual void setFrame(CGRect frame);
    CGRect bounds() const { return bounds_; }
    // The origin is the content offset for scroll views.
    virtual void setBounds(CGRect bounds);
    CGPoint center() const;
    virtual void setCenter(CGPoint center);
    // Between this view's coordinates and `view`'s (nullptr: the window/screen's).
    CGPoint convertPointToView(CGPoint point, const UIView* view) const;
    CGPoint convertPointFromView(CGPoint point, const UIView* view) const;
    CGRect convertRectToView(CGRect rect, const UIView* view) const;
    CGRect convertRectFromView(CGRect rect, const UIView* view) const;
    // The selector-named spellings: convertPoint(p, toView) / convertRect(r, toView).
    CGPoint convertPoint(CGPoint point, const UIView* toView) const { return convertPointToView(point, toView); }
    CGRect convertRect(CGRect rect, const UIView* toView) const { return convertRectToView(rect, toView); }

    UIViewAutoresizing autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(UIViewAutoresizing mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

    // ---- Hierarchy ----
    UIView* superview() const { return superview_; }
    // Back to front.
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubview(const std::shared_ptr<UIView>& view, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void insertSubviewAbove(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const UIView* view);
    void sendSubviewToBack(const UIView* view);
    void exchangeSubviewAtIndex(std::size_t a, std::size_t b);
    // The receiver when its tag matches, else the first match among the subviews,
    // depth-first in the order they were added; nullptr when none.
    UIView* viewWithTag(long tag);
    // The window this view is in (walking up the superviews), or none.
    UIWindow* window() const;
    bool isDescendantOfView(const UIView* view) const;
    // UIWindow answers itself; every other view none.
    virtual UIWindow* asWindow() { return nullptr; }
    const UIWindow* asWindow() const { return const_cast<UIView*>(this)->asWindow(); }

    virtual void willMoveToSuperview(UIView* newSuperview) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(UIWindow* newWindow) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(UIView* subview) {}
    virtual void willRemoveSubview(UIView* subview) {}

    UIResponder* nextResponder() override;
    // The controller whose root view this is answers touches after the view (set by
    // UIViewController when it loads its view).
    void setViewDelegate(UIResponder* controller) { viewDelegate_ = controller; }
    UIResponder* viewDelegate() const { return viewDelegate_; }

    // ---- Appearance ----
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    // None: clear.
    const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(std::optional<UIColor> color);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool on) { userInteractionEnabled_ = on; }
    bool clipsToBounds() const { return layer_.masksToBounds; }
    void setClipsToBounds(bool on) { layer_.masksToBounds = on; }
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool on) { opaque_ = on; }
    UIViewContentMode contentMode() const { return contentMode_; }
    virtual void setContentMode(UIViewContentMode mode);
    std::optional<UIColor> tintColor() const;  // own, else inherited
    void setTintColor(std::optional<UIColor> color);
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool on) { exclusiveTouch_ = on; }
    bool isMultipleTouchEnabled() const { return multipleTouch_; }
    void setMultipleTouchEnabled(bool on) { multipleTouch_ = on; }
    CALayer& layer() { return layer_; }
    const CALayer& layer() const { return layer_; }
    // An affine transform reduced to what the application uses: a rotation in radians
    // (drawn about the centre; frames and hit tests ignore it).
    double rotation() const { return rotation_; }
    void setRotation(double radians)
    {
        rotation_ = radians;
        setNeedsDisplay();
    }

    // ---- Layout and display ----
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view now when it needs it, its superviews first, then its subviews.
    void layoutIfNeeded();
    // Places the subviews. The constraints of the subviews are resolved into frames
    // just before it runs; the base does nothing more.
    virtual void layoutSubviews() {}
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    // The view's own drawing (run by the renderer with a current drawing context, and by
    // the display pass for views in a window).
    virtual void drawRect(CGRect rect) {}
    virtual CGSize sizeThatFits(CGSize size) const;
    void sizeToFit();
    // -1 in a dimension: no intrinsic size there.
    static constexpr CGFloat UIViewNoIntrinsicMetric = -1;
    virtual CGSize intrinsicContentSize() const { return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric}; }
    void invalidateIntrinsicContentSize();

    // ---- Constraint layout (LayoutConstraints.h) ----
    // make: adds constraints; remake: replaces all of this view's constraints; update:
    // changes the constants of matching constraints and adds the others. The superview
    // resolves them into frames in its layout pass.
    void mas_makeConstraints(const std::function<void(ConstraintMaker&)>& block);
    void mas_remakeConstraints(const std::function<void(ConstraintMaker&)>& block);
    void mas_updateConstraints(const std::function<void(ConstraintMaker&)>& block);
    MASViewAttribute mas_left() { return {this, NSLayoutAttribute::Left}; }
    MASViewAttribute mas_right() { return {this, NSLayoutAttribute::Right}; }
    MASViewAttribute mas_top() { return {this, NSLayoutAttribute::Top}; }
    MASViewAttribute mas_bottom() { return {this, NSLayoutAttribute::Bottom}; }
    MASViewAttribute mas_leading() { return {this, NSLayoutAttribute::Leading}; }
    MASViewAttribute mas_trailing() { return {this, NSLayoutAttribute::Trailing}; }
    MASViewAttribute mas_width() { return {this, NSLayoutAttribute::Width}; }
    MASViewAttribute mas_height() { return {this, NSLayoutAttribute::Height}; }
    MASViewAttribute mas_centerX() { return {this, NSLayoutAttribute::CenterX}; }
    MASViewAttribute mas_centerY() { return {this, NSLayoutAttribute::CenterY}; }
    // The constraint-layout state (made on first use).
    platform::ViewConstraints& constraintState();
    bool hasConstraints() const { return constraints_ != nullptr; }

    // ---- Touches ----
    // The deepest view that takes a touch at `point` (this view's coordinates), or none.
    virtual UIView* hitTest(CGPoint point);
    virtual bool pointInside(CGPoint point) const;
    // Whether this view may take touches at all (shown, opaque enough, interaction on).
    bool takesTouches() const;
    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const UIGestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }
    // Resigns the first responder when it is this view or in its subtree.
    bool endEditing(bool force);

    // ---- What a person sees (the host and the tests) ----
    // The text this view shows itself (a label's text, a button's current title, a
    // field's text or placeholder); subviews are not included.
    virtual std::string displayedText() const { return {}; }
    // The name of the image this view shows itself (image view, button), or empty.
    virtual std::string displayedImageName() const { return {}; }
    // Shown and in a window, with no hidden or transparent ancestor, and at least partly
    // inside every clipping ancestor and the window.
    bool isVisibleOnScreen() const;

    // ---- Drawing ----
    // The kind's own content (label text, image, button state), drawn by the renderer
    // after background and border, before drawRect and the subviews; `context` is in
    // this view's coordinates.
    virtual void drawContents(DrawingContext& context) {}

    // ---- Animation ----
    // The animations run at once (their final values set); the completion runs with
    // true after `duration` seconds on the main run loop.
    static void animateWithDuration(
        double duration, const std::function<void()>& animations, std::function<void(bool finished)> completion = {});
    static void animateWithDuration(double duration, double delay, const std::function<void()>& animations,
        std::function<void(bool finished)> completion);

    // Runs the layout and display passes over every window's views now (the run loop's
    // idle observer calls this; the host and tests may too).
    static void runPendingPasses();

protected:
    explicit UIView(CGRect frame = CGRectZero);
    // The second step of create(): builds what the view is made of, on an owned view.
    // Overrides call their base's first.
    virtual void initialize() {}

private:
    friend class platform::ViewPasses;
    void sizeDidChange(CGSize oldSize);
    void notifyWillMoveToWindow(UIWindow* newWindow);
    void notifyDidMoveToWindow();
    void layoutBelow();
    void clearNeedsDisplay();
    void autoresizeSubviews(CGSize oldSize);
    long indexInSuperview() const;

    UIView* superview_ = nullptr;
    std::vector<std::shared_ptr<UIView>> subviews_;
    CGRect bounds_{};
    CGPoint origin_{};  // of the frame, in the superview
    UIViewAutoresizing autoresizingMask_ = UIViewAutoresizing::None;
    bool autoresizesSubviews_ = true;
    UIResponder* viewDelegate_ = nullptr;
    long tag_ = 0;
    double alpha_ = 1;
    bool hidden_ = false;
    std::optional<UIColor> backgroundColor_;
    bool userInteractionEnabled_ = true;
    bool opaque_ = true;
    bool exclusiveTouch_ = false;
    bool multipleTouch_ = false;
    UIViewContentMode contentMode_ = UIViewContentMode::ScaleToFill;
    std::optional<UIColor> tintColor_;
    CALayer layer_;
    double rotation_ = 0;
    bool needsLayout_ = true;
    bool needsDisplay_ = true;
    std::unique_ptr<platform::ViewConstraints> constraints_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> gestureRecognizers_;
};
