#pragma once
// RoundRectProgressView: a horizontal progress bar drawn as rounded rectangles: the
// track, a thin border and the filled part. Setting the progress does not redraw; the
// owner asks for display when it wants the bar redrawn.
#include "platform/graphics/UIColor.h"
#include "platform/uikit/UIView.h"

#include <memory>

class RoundRectProgressView : public UIView {
    MORAVI_CREATE(RoundRectProgressView)
    const UIColor& progressTintColor() const { return progressTintColor_; }
    void setProgressTintColor(const UIColor& color) { progressTintColor_ = color; }
    const UIColor& trackTintColor() const { return trackTintColor_; }
    void setTrackTintColor(const UIColor& color) { trackTintColor_ = color; }
    const UIColor& borderColor() const { return borderColor_; }
    void setBorderColor(const UIColor& color) { borderColor_ = color; }
    // Meaningful from 0 to 1; drawing clamps it.
    float progress() const { return progress_; }
    void setProgress(float progress) { progress_ = progress; }

    void drawRect(CGRect rect) override;

protected:
    explicit RoundRectProgressView(CGRect frame = CGRectZero);

private:
    UIColor progressTintColor_ = UIColor::blueColor();
    UIColor trackTintColor_ = UIColor::lightGrayColor();
    UIColor borderColor_ = UIColor::clearColor();
    float progress_ = 0;
};
