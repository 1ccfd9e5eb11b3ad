/*
 * Draws the image chosen by currentImage (an animation frame, then the highlighted image, then the
 * plain one) in the view's bounds by its content mode. Frame animation runs on a repeating main
 * run-loop timer that calls showNextFrame. The timer holds the view only weakly, so a firing after
 * the view is gone does nothing, and stopAnimating and the destructor cancel it. isAnimating also
 * asks the run loop whether the timer still exists, not only whether an id is stored.
 */
#include "platform/uikit/UIImageView.h"

#include "platform/graphics/DrawingContext.h"

UIImageView::UIImageView() : UIImageView(CGRectZero) {}

UIImageView::UIImageView(CGRect frame) : UIView(frame)
{
    // Image views take no touches until user interaction is switched back on.
    setUserInteractionEnabled(false);
}

UIImageView::UIImageView(std::shared_ptr<UIImage> image)
    : UIImageView(CGRect{CGPointZero, image ? image->size() : CGSizeZero})
{
    image_ = std::move(image);
}

UIImageView::~UIImageView()
{
    if (timer_)
        RunLoop::main().cancelTimer(timer_);
}

void UIImageView::setImage(std::shared_ptr<UIImage> image)
{
    // Setting the same pointer again skips the size invalidation and the redraw.
    if (image == image_)
        return;
    image_ = std::move(image);
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void UIImageView::setHighlightedImage(std::shared_ptr<UIImage> image)
{
    highlightedImage_ = std::move(image);
    setNeedsDisplay();
}

void UIImageView::setHighlighted(bool on)
{
    highlighted_ = on;
    setNeedsDisplay();
}

void UIImageView::setAnimationImages(std::vector<std::shared_ptr<UIImage>> images)
{
    // Stopping first keeps a running timer from stepping through the new list with the old index.
    stopAnimating();
    animationImages_ = std::move(images);
}

void UIImageView::startAnimating()
{
    if (animationImages_.empty() || isAnimating())
        return;
    // For example, 15 images with no duration set give 0.5 s a cycle and a frame every 1/30 s.
    double duration = animationDuration_ > 0 ? animationDuration_ : animationImages_.size() / 30.0;
    double perFrame = duration / double(animationImages_.size());
    frameIndex_ = 0;
    framesShown_ = 0;
    std::weak_ptr<UIView> weak = weak_from_this();
    timer_ = RunLoop::main().addTimer(
        perFrame,
        [weak] {
            if (auto self = std::static_pointer_cast<UIImageView>(weak.lock()))
                self->showNextFrame();
        },
        perFrame);
    setNeedsDisplay();
}

void UIImageView::stopAnimating()
{
    if (timer_)
        RunLoop::main().cancelTimer(timer_);
    timer_ = 0;
    frameIndex_ = 0;
    setNeedsDisplay();
}

bool UIImageView::isAnimating() const
{
    return timer_ != 0 && RunLoop::main().hasTimer(timer_);
}

void UIImageView::showNextFrame()
{
    ++framesShown_;
    // For example, 3 images repeated 2 times stop on the sixth firing; a count of 0 never stops.
    int total = animationRepeatCount_ * int(animationImages_.size());
    if (animationRepeatCount_ > 0 && framesShown_ >= total) {
        // stopAnimating also resets the frame index, so the view falls back to its still image.
        stopAnimating();
        return;
    }
    frameIndex_ = (frameIndex_ + 1) % animationImages_.size();
    setNeedsDisplay();
}

std::shared_ptr<UIImage> UIImageView::currentImage() const
{
    if (isAnimating() && frameIndex_ < animationImages_.size())
        return animationImages_[frameIndex_];
    if (highlighted_ && highlightedImage_)
        return highlightedImage_;
    return image_;
}

CGSize UIImageView::intrinsicContentSize() const
{
    // Without an image there is no intrinsic size on either axis, while sizeThatFits reports zero.
    if (!image_)
        return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
    return image_->size();
}

CGSize UIImageView::sizeThatFits(CGSize) const
{
    return image_ ? image_->size() : CGSizeZero;
}

std::string UIImageView::displayedImageName() const
{
    auto image = currentImage();
    return image ? image->name() : std::string();
}

void UIImageView::drawContents(DrawingContext& context)
{
    auto image = currentImage();
    if (!image)
        return;
    if (image->renderingMode() == UIImageRenderingMode::AlwaysTemplate) {
        // Template images are filled with the tint colour, or with rgb(0, 122, 255) when none is
        // set.
        context.drawImageTinted(*image, bounds(), contentMode(), tintColor().value_or(UIColor::rgb255(0, 122, 255)));
        return;
    }
    context.drawImage(*image, bounds(), contentMode());
}
