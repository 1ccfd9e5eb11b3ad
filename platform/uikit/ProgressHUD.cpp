/*
 * Implements the progress overlay: a full-bounds view that holds a rounded panel with a spinner, a
 * main label and a details label, laid out from their measured sizes on each layout pass. Each
 * content setter stores its value and calls setNeedsLayout, so the panel is resized on the next
 * pass. Hiding goes through two run-loop timers, hideTimer_ for a delayed hide and fadeTimer_ for
 * the end of a fade. show cancels both, a new hide cancels the delayed one, and the destructor
 * cancels both. done() ends every hide: it stops the spinner, removes the overlay when asked and
 * runs the completion once. A static registry of live overlays backs shownHUDs.
 */
#include "platform/uikit/ProgressHUD.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UILabel.h"

#include <algorithm>
#include <cmath>

namespace {

// Every overlay alive, so the host can find those showing. Never destroyed: an overlay
// held by a request still pending at exit goes after the static objects.
std::vector<ProgressHUD*>& allHUDs()
{
    static auto* list = new std::vector<ProgressHUD*>;
    return *list;
}

constexpr CGFloat kSpacing = 4;

std::shared_ptr<UILabel> makeHudLabel(const UIFont& font)
{
    auto label = UILabel::create();
    label->setFont(font);
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(0);
    return label;
}

}  // namespace

ProgressHUD::ProgressHUD(UIView& view) : UIView(view.bounds())
{
    // Registered here and removed in the destructor, so shownHUDs only walks overlays that are
    // still alive.
    allHUDs().push_back(this);
    setAutoresizingMask(UIViewAutoresizing::FlexibleWidth | UIViewAutoresizing::FlexibleHeight);
    setAlpha(0);
}

void ProgressHUD::initialize()
{
    UIView::initialize();
    panel_ = UIView::create();
    panel_->setBackgroundColor(UIColor::blackColor().withAlpha(opacity_));
    panel_->layer().cornerRadius = 10;
    panel_->setUserInteractionEnabled(false);
    spinner_ = UIActivityIndicatorView::create(UIActivityIndicatorViewStyle::WhiteLarge);
    label_ = makeHudLabel(UIFont::boldSystemFontOfSize(16));
    detailsLabel_ = makeHudLabel(UIFont::boldSystemFontOfSize(12));
    addSubview(panel_);
    panel_->addSubview(spinner_);
    panel_->addSubview(label_);
    panel_->addSubview(detailsLabel_);
}

ProgressHUD::~ProgressHUD()
{
    // Both pending timers are taken off the run loop, so neither fires after the overlay is gone.
    cancelDelayedHide();
    if (fadeTimer_)
        RunLoop::main().cancelTimer(fadeTimer_);
    auto& list = allHUDs();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(UIView& view, bool animated)
{
    auto hud = create(view);
    view.addSubview(hud);
    hud->show(animated);
    return hud;
}

std::vector<ProgressHUD*> ProgressHUD::shownHUDs()
{
    std::vector<ProgressHUD*> shown;
    // Counts an overlay only when it is showing and has a superview; a hidden overlay, or one
    // never added, is left out.
    for (ProgressHUD* hud : allHUDs())
        if (hud->isShowing() && hud->superview())
            shown.push_back(hud);
    return shown;
}

// ---- Content ----

void ProgressHUD::setMode(ProgressHUDMode mode)
{
    mode_ = mode;
    setNeedsLayout();
}

const std::string& ProgressHUD::labelText() const
{
    return label_->text();
}

void ProgressHUD::setLabelText(const std::string& text)
{
    label_->setText(text);
    setNeedsLayout();
}

const std::string& ProgressHUD::detailsLabelText() const
{
    return detailsLabel_->text();
}

void ProgressHUD::setDetailsLabelText(const std::string& text)
{
    detailsLabel_->setText(text);
    setNeedsLayout();
}

void ProgressHUD::setMargin(CGFloat margin)
{
    margin_ = margin;
    setNeedsLayout();
}

void ProgressHUD::setXOffset(CGFloat offset)
{
    xOffset_ = offset;
    setNeedsLayout();
}

void ProgressHUD::setYOffset(CGFloat offset)
{
    yOffset_ = offset;
    setNeedsLayout();
}

void ProgressHUD::setOpacity(double opacity)
{
    opacity_ = opacity;
    panel_->setBackgroundColor(UIColor::blackColor().withAlpha(opacity));
}

CGRect ProgressHUD::panelFrame() const
{
    return panel_->frame();
}

void ProgressHUD::layoutSubviews()
{
    UIView::layoutSubviews();
    CGSize area = bounds().size;
    // The text may be as wide as the area less two margins on each side, and never negative: a
    // 320-point area with margin 20 gives 320 − 80 = 240.
    CGFloat maxWidth = std::max<CGFloat>(0, area.width - 4 * margin_);
    bool spinning = mode_ == ProgressHUDMode::Indeterminate;
    spinner_->setHidden(!spinning);
    CGSize spin = spinning ? spinner_->frame().size : CGSizeZero;
    // An empty text measures as zero, so its label adds no height and no spacing.
    CGSize text = label_->text().empty() ? CGSizeZero : label_->sizeThatFits(CGSizeMake(maxWidth, 1e6));
    CGSize details =
        detailsLabel_->text().empty() ? CGSizeZero : detailsLabel_->sizeThatFits(CGSizeMake(maxWidth, 1e6));
    text.width = std::min(std::ceil(text.width), maxWidth);
    details.width = std::min(std::ceil(details.width), maxWidth);

    // Example, margin 20 in a 320×480 area: a 37×37 spinner and a label measuring 100.3×19.2 give
    // text 101 wide, height 37 + 4 + 20 = 61, a 141×101 panel at (89.5, 189.5).
    CGFloat width = std::max({spin.width, text.width, details.width});
    CGFloat height = spin.height;
    // kSpacing goes only between pieces that are present, never above the first one.
    if (text.height > 0)
        height += (height > 0 ? kSpacing : 0) + std::ceil(text.height);
    if (details.height > 0)
        height += (height > 0 ? kSpacing : 0) + std::ceil(details.height);
    CGSize panel = CGSizeMake(width + 2 * margin_, height + 2 * margin_);
    // Centred in the covered area, then moved by the offsets.
    panel_->setFrame(CGRectMake((area.width - panel.width) / 2 + xOffset_, (area.height - panel.height) / 2 + yOffset_,
        panel.width, panel.height));

    CGFloat y = margin_;
    if (spinning) {
        spinner_->setFrame(CGRectMake((panel.width - spin.width) / 2, y, spin.width, spin.height));
        y += spin.height + kSpacing;
    }
    // A label with nothing to show is hidden rather than left at its old frame.
    label_->setHidden(text.height <= 0);
    if (text.height > 0) {
        label_->setFrame(CGRectMake((panel.width - text.width) / 2, y, text.width, std::ceil(text.height)));
        y += std::ceil(text.height) + kSpacing;
    }
    detailsLabel_->setHidden(details.height <= 0);
    if (details.height > 0)
        detailsLabel_->setFrame(
            CGRectMake((panel.width - details.width) / 2, y, details.width, std::ceil(details.height)));
}

// ---- Showing and hiding ----

void ProgressHUD::show(bool)
{
    // A re-show cancels a pending delayed hide and an unfinished fade, so an earlier hide cannot
    // later run done() (removal, completion) while the overlay shows.
    cancelDelayedHide();
    if (fadeTimer_) {
        RunLoop::main().cancelTimer(fadeTimer_);
        fadeTimer_ = 0;
    }
    showing_ = true;
    setAlpha(1);
    spinner_->startAnimating();
    layoutIfNeeded();
}

void ProgressHUD::hide(bool animated)
{
    cancelDelayedHide();
    // Hiding an overlay that is not showing does nothing, so done() and the completion run once
    // per show.
    if (!showing_)
        return;
    showing_ = false;
    // Invisible (and so touch-transparent) at once; done when the fade would end.
    setAlpha(0);
    if (!animated) {
        done();
        return;
    }
    // The fade timer holds only a weak reference, so it does not keep the overlay alive; if the
    // overlay is released, the destructor cancels the timer.
    std::weak_ptr<UIView> weak = weak_from_this();
    fadeTimer_ = RunLoop::main().addTimer(fadeDuration, [weak] {
        if (auto self = std::static_pointer_cast<ProgressHUD>(weak.lock())) {
            // Cleared before done() so that no later cancel targets a timer that has already
            // fired.
            self->fadeTimer_ = 0;
            self->done();
        }
    });
}

void ProgressHUD::hide(bool animated, double delay)
{
    cancelDelayedHide();
    // The overlay stays alive for its delayed hide even when its owner lets it go.
    auto self = std::static_pointer_cast<ProgressHUD>(weak_from_this().lock());
    if (!self)
        return;
    hideTimer_ = RunLoop::main().addTimer(std::max(0.0, delay), [self, animated] {
        // Cleared first, so hide()'s cancelDelayedHide does not cancel the timer that is running
        // now.
        self->hideTimer_ = 0;
        self->hide(animated);
    });
}

void ProgressHUD::cancelDelayedHide()
{
    if (hideTimer_) {
        RunLoop::main().cancelTimer(hideTimer_);
        hideTimer_ = 0;
    }
}

void ProgressHUD::done()
{
    // A strong reference for the rest of the method, because removeFromSuperview may drop the only
    // other owner.
    auto keep = weak_from_this().lock();
    spinner_->stopAnimating();
    if (removeOnHide_)
        removeFromSuperview();
    // The block is moved out and the member cleared before the call, so it runs once and any block
    // it sets for a later hide is kept.
    if (auto completion = std::move(completion_)) {
        completion_ = nullptr;
        completion();
    }
}

UIView* ProgressHUD::hitTest(CGPoint point)
{
    // When takesTouches() holds and the point is inside, the overlay itself is the hit view, so
    // neither its panel nor the covered views get the touch; otherwise the touch passes through.
    if (!takesTouches() || !pointInside(point))
        return nullptr;
    return this;
}
