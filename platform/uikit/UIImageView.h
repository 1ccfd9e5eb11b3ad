#pragma once
// UIImageView: an image drawn by the content mode (scale-to-fill by default), an optional
// highlighted image, and frame animations on a run-loop timer. Takes no touches unless
// user interaction is switched on.
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <vector>

class UIImageView : public UIView {
    MORAVI_CREATE(UIImageView)
    ~UIImageView() override;

    const std::shared_ptr<UIImage>& image() const { return image_; }
    virtual void setImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<UIImage> image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on);

    // Frame animation: the images in turn, the whole cycle every animationDuration
    // seconds (default: 1/30 s a frame), animationRepeatCount times (0: for ever).
    const std::vector<std::shared_ptr<UIImage>>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<std::shared_ptr<UIImage>> images);
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    int animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int count) { animationRepeatCount_ = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;
    // The image shown now: the current animation frame while animating, else the
    // (highlighted) image.
    std::shared_ptr<UIImage> currentImage() const;

    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize size) const override;
    std::string displayedImageName() const override;
    void drawContents(DrawingContext& context) override;

protected:
    UIImageView();
    explicit UIImageView(CGRect frame);
    explicit UIImageView(std::shared_ptr<UIImage> image);  // frame = the image's size

private:
    void showNextFrame();

    std::shared_ptr<UIImage> image_;
    std::shared_ptr<UIImage> highlightedImage_;
    bool highlighted_ = false;
    std::vector<std::shared_ptr<UIImage>> animationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0;
    RunLoop::TimerId timer_ = 0;
    std::size_t frameIndex_ = 0;
    int framesShown_ = 0;
};
