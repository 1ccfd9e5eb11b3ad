#pragma once
// UIActivityIndicatorView: the spinning wheel of twelve spokes, shown while animating
// (hidden when stopped unless told otherwise). Nothing turns: a still picture stands in
// for the spin.
#include "platform/graphics/UIColor.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>

enum class UIActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class UIActivityIndicatorView : public UIView {
    MORAVI_CREATE(UIActivityIndicatorView)
    UIActivityIndicatorViewStyle style() const { return style_; }
    void setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style);
    // None: white, or grey for the grey style.
    std::optional<UIColor> color() const { return color_; }
    void setColor(std::optional<UIColor> color);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool on);

    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override { return sizeThatFits({}); }
    void drawContents(DrawingContext& context) override;

protected:
    explicit UIActivityIndicatorView(UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyle::White);

private:
    UIActivityIndicatorViewStyle style_;
    std::optional<UIColor> color_;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};
