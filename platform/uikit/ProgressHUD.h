#pragma once
// ProgressHUD: the progress overlay. It covers a view's whole bounds and, while it shows,
// takes every touch meant for that view and its subviews (the covered screen is inert).
// In its middle sits a dark panel (black at opacity 0.8, rounded) with a spinner and a
// label in white bold 16-point text, or the label alone in text mode, moved from the
// centre by xOffset/yOffset.
//
// Hiding fades it out: from then on it takes no touches, and after the fade (animated) it
// is done; removeFromSuperViewOnHide takes it out of its view then. Whoever showed it
// keeps the object and hides that one: nothing here hides another owner's overlay.
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UILabel;
class UIActivityIndicatorView;

enum class ProgressHUDMode { Indeterminate, Text };

class ProgressHUD : public UIView {
    MORAVI_CREATE(ProgressHUD)
    // Covers `view`'s bounds; not yet added or shown.
    ~ProgressHUD() override;

    // A new overlay added on top of `view` and shown.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(UIView& view, bool animated);
    // The overlays showing now in any view (the host prints their texts), back to front.
    static std::vector<ProgressHUD*> shownHUDs();

    static constexpr double fadeDuration = 0.3;

    ProgressHUDMode mode() const { return mode_; }
    void setMode(ProgressHUDMode mode);
    // The texts are the labels' own (label(), the details label below it).
    const std::string& labelText() const;
    void setLabelText(const std::string& text);
    const std::string& detailsLabelText() const;
    void setDetailsLabelText(const std::string& text);
    // Space between the panel's edge and its content (20 by default).
    CGFloat margin() const { return margin_; }
    void setMargin(CGFloat margin);
    CGFloat xOffset() const { return xOffset_; }
    void setXOffset(CGFloat offset);
    CGFloat yOffset() const { return yOffset_; }
    void setYOffset(CGFloat offset);
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool on) { removeOnHide_ = on; }
    // Runs once the overlay is hidden (after the fade when animated).
    void setCompletionBlock(std::function<void()> block) { completion_ = std::move(block); }

    void show(bool animated);
    void hide(bool animated);
    // Hides after `delay` seconds of the run loop's clock.
    void hide(bool animated, double delay);
    // Shown and not hiding.
    bool isShowing() const { return showing_; }

    // The panel's frame in the overlay's coordinates (after layout).
    CGRect panelFrame() const;
    const std::shared_ptr<UILabel>& label() const { return label_; }

    void layoutSubviews() override;
    // Every touch on the covered area stops here.
    UIView* hitTest(CGPoint point) override;
    void touchesBegan(const std::vector<CGPoint>& points) override {}
    void touchesMoved(const std::vector<CGPoint>& points) override {}
    void touchesEnded(const std::vector<CGPoint>& points) override {}
    void touchesCancelled(const std::vector<CGPoint>& points) override {}

protected:
    explicit ProgressHUD(UIView& view);
    void initialize() override;

private:
    void done();
    void cancelDelayedHide();

    ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
    CGFloat margin_ = 20;
    CGFloat xOffset_ = 0;
    CGFloat yOffset_ = 0;
    double opacity_ = 0.8;
    bool removeOnHide_ = false;
    bool showing_ = false;
    std::function<void()> completion_;
    RunLoop::TimerId hideTimer_ = 0;
    RunLoop::TimerId fadeTimer_ = 0;
    std::shared_ptr<UIView> panel_;
    std::shared_ptr<UIActivityIndicatorView> spinner_;
    std::shared_ptr<UILabel> label_;
    std::shared_ptr<UILabel> detailsLabel_;
};
