/*
 * Builds its close button lazily, on the first drawing pass, and takes the whole floating button
 * off its superview when that close button is tapped. `remove` keeps the button alive through a
 * task posted to the main run loop, so the tap that triggered it can finish before the object may
 * go away.
 */
#include "src/ui/FloatingButton.h"

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/UIImage.h"
#include "src/ui/ScreenMetrics.h"

void FloatingButton::remove()
{
    // The close button's tap lands here: keep both alive until that tap is done.
    if (auto self = weak_from_this().lock())
        RunLoop::main().post([self] {});
    removeFromSuperview();
}

void FloatingButton::drawRect(CGRect)
{
    // Drawing can run many times, and the existing button makes every later pass a no-op.
    if (closeButton_)
        return;
    const CGFloat width = screenSize().width;
    // A 100 by 50 point button flush with the right edge, 64 points down: on a 375-point-wide
    // screen its frame is (275, 64, 100, 50).
    closeButton_ = UIButton::create(CGRectMake(width - 100, 64, 100, 50), UIButtonType::Custom);
    closeButton_->setBackgroundImage(UIImage::imageNamed("jumpBtnicon_1"), UIControlStateNormal);
    closeButton_->setBackgroundImage(UIImage::imageNamed("jumpBtnicon"), UIControlStateSelected);
    closeButton_->addTarget(weakSelfAs<FloatingButton>(), &FloatingButton::remove, UIControlEventTouchUpInside);
    addSubview(closeButton_);
}
