/*
 * Keeps a button's title, title colour, attributed title, image and background image per control
 * state, and resolves each for the current state through one fall-back lookup. Every setter and
 * every state change ends in refreshContent. That pushes the resolved values into a private label
 * and image view, hides whichever is empty, and asks for new size, layout and display. Layout
 * insets the bounds into a content rectangle, then places image and title in it as one
 * side-by-side run. The child views report no text or image name of their own, so the button
 * reports them.
 */
#include "platform/uikit/UIButton.h"

#include "platform/graphics/DrawingContext.h"

#include <algorithm>
#include <limits>

namespace {

// The button's own label and image view: the button reports their text and image as
// its own, so that a person's view of the screen lists a button once.
class ButtonTitleLabel : public UILabel {
    MORAVI_CREATE(ButtonTitleLabel)
    std::string displayedText() const override { return {}; }

protected:
    ButtonTitleLabel() = default;
};

// Like the title label, it reports no image name and leaves that to the button.
class ButtonImageView : public UIImageView {
    MORAVI_CREATE(ButtonImageView)
    std::string displayedImageName() const override { return {}; }

protected:
    ButtonImageView() = default;
};

// Title colour for a non-custom button whose tintColor is unset.
const UIColor kSystemTint = UIColor::rgb255(0, 122, 255);

}  // namespace

UIButton::UIButton(CGRect frame, UIButtonType type) : UIControl(frame), type_(type) {}

// The children are made here and start hidden. refreshContent, which needs both to exist, then
// shows those with content.
void UIButton::initialize()
{
    UIControl::initialize();
    titleLabel_ = ButtonTitleLabel::create();
    imageView_ = ButtonImageView::create();
    titleLabel_->setFont(UIFont::systemFontOfSize(15));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    titleLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingMiddle);
    titleLabel_->setHidden(true);
    imageView_->setContentMode(UIViewContentMode::Center);
    imageView_->setHidden(true);
    addSubview(imageView_);
    addSubview(titleLabel_);
    refreshContent();
}

std::shared_ptr<UIButton> UIButton::buttonWithType(UIButtonType type)
{
    return create(CGRectZero, type);
}

// An entry counts only when its member is set: an empty optional or null pointer falls through to
// the next candidate, so clearing a state's value restores the fall-back. With selected plus
// highlighted, and titles only for selected and normal, the exact state misses and the selected
// part wins. With no candidate set, the result is empty.
template <class Member>
auto UIButton::lookup(UIControlState state, Member member) const -> std::remove_cvref_t<decltype(StateValues{}.*member)>
{
    auto has = [&](UIControlState s) {
        auto it = states_.find(s);
        return it != states_.end() && bool(it->second.*member);
    };
    // The exact state, then its selected, disabled or highlighted part, then normal.
    for (UIControlState candidate : {state, state & UIControlStateSelected, state & UIControlStateDisabled,
             state & UIControlStateHighlighted, UIControlStateNormal})
        if (has(candidate))
            return states_.at(candidate).*member;
    return {};
}

void UIButton::setTitle(std::optional<std::string> title, UIControlState state)
{
    // operator[] adds an entry even for an empty value; lookup skips such entries.
    states_[state].title = std::move(title);
    refreshContent();
}

void UIButton::setTitleColor(std::optional<UIColor> color, UIControlState state)
{
    states_[state].titleColor = color;
    refreshContent();
}

void UIButton::setAttributedTitle(std::optional<NSAttributedString> title, UIControlState state)
{
    states_[state].attributedTitle = std::move(title);
    refreshContent();
}

void UIButton::setImage(std::shared_ptr<UIImage> image, UIControlState state)
{
    states_[state].image = std::move(image);
    refreshContent();
}

void UIButton::setBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state)
{
    states_[state].backgroundImage = std::move(image);
    refreshContent();
}

std::optional<std::string> UIButton::titleForState(UIControlState state) const
{
    return lookup(state, &StateValues::title);
}

std::optional<UIColor> UIButton::titleColorForState(UIControlState state) const
{
    return lookup(state, &StateValues::titleColor);
}

std::optional<NSAttributedString> UIButton::attributedTitleForState(UIControlState state) const
{
    return lookup(state, &StateValues::attributedTitle);
}

std::shared_ptr<UIImage> UIButton::imageForState(UIControlState state) const
{
    return lookup(state, &StateValues::image);
}

std::shared_ptr<UIImage> UIButton::backgroundImageForState(UIControlState state) const
{
    return lookup(state, &StateValues::backgroundImage);
}

UIColor UIButton::currentTitleColor() const
{
    // An explicit colour for the state wins. Otherwise custom buttons are white, disabled ones a
    // fixed grey, and highlighted ones the tint at 0.2 alpha. Disabled is checked before
    // highlighted.
    if (auto color = titleColorForState(state()))
        return *color;
    if (type_ == UIButtonType::Custom)
        return UIColor::whiteColor();
    UIColor tint = tintColor().value_or(kSystemTint);
    if (!isEnabled())
        return UIColor::rgb255(146, 146, 146);
    return isHighlighted() ? tint.withAlpha(0.2) : tint;
}

void UIButton::setContentEdgeInsets(UIEdgeInsets insets)
{
    contentEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setTitleEdgeInsets(UIEdgeInsets insets)
{
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setImageEdgeInsets(UIEdgeInsets insets)
{
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::stateDidChange()
{
    refreshContent();
}

void UIButton::refreshContent()
{
    // An attributed title takes precedence over a plain one, the same order displayedText uses.
    if (auto attributed = currentAttributedTitle()) {
        titleLabel_->setAttributedText(*attributed);
    } else {
        titleLabel_->setText(currentTitle().value_or(""));
    }
    titleLabel_->setTextColor(currentTitleColor());
    // Visibility follows the resolved content, so a button with neither title nor image shows no
    // child.
    titleLabel_->setHidden(titleLabel_->text().empty());
    imageView_->setImage(currentImage());
    imageView_->setHidden(!imageView_->image());
    // The fitting size depends on the title and image just set.
    invalidateIntrinsicContentSize();
    setNeedsLayout();
    setNeedsDisplay();
}

CGSize UIButton::titleSize() const
{
    // Empty text measures zero, so an image-only button gives the title no width in layout or
    // fitting.
    if (titleLabel_->text().empty())
        return CGSizeZero;
    return titleLabel_->intrinsicContentSize();
}

CGSize UIButton::imageSize() const
{
    auto image = currentImage();
    return image ? image->size() : CGSizeZero;
}

CGRect UIButton::backgroundRectForBounds(CGRect bounds) const
{
    return bounds;
}

CGRect UIButton::contentRectForBounds(CGRect bounds) const
{
    return UIEdgeInsetsInsetRect(bounds, contentEdgeInsets_);
}

namespace {

// Where a run of `total` points starts in `rect` along x by the alignment.
CGFloat runStart(CGRect rect, CGFloat total, UIControlContentHorizontalAlignment alignment)
{
    // Fill is placed like Left. For example, with a rect at x 10 and width 100, a run of 40 starts
    // centred at 10 + 30 = 40, or right-aligned at 110 − 40 = 70.
    switch (alignment) {
    case UIControlContentHorizontalAlignment::Left:
    case UIControlContentHorizontalAlignment::Fill: return rect.minX();
    case UIControlContentHorizontalAlignment::Right: return rect.maxX() - total;
    case UIControlContentHorizontalAlignment::Center: break;
    }
    return rect.minX() + (rect.width() - total) / 2;
}

CGFloat verticalStart(CGRect rect, CGFloat height, UIControlContentVerticalAlignment alignment)
{
    // The same rule vertically: Fill as Top, and Centre splits the spare height evenly.
    switch (alignment) {
    case UIControlContentVerticalAlignment::Top:
    case UIControlContentVerticalAlignment::Fill: return rect.minY();
    case UIControlContentVerticalAlignment::Bottom: return rect.maxY() - height;
    case UIControlContentVerticalAlignment::Center: break;
    }
    return rect.minY() + (rect.height() - height) / 2;
}

}  // namespace

// Image and title sit side by side, image first, as one run aligned in the content
// rectangle; each is placed in the content rectangle less its own edge insets.
CGRect UIButton::imageRectForContentRect(CGRect contentRect) const
{
    // Each rectangle method computes the shared run inside its own inset rectangle, so image
    // insets move only the image and title insets only the title.
    CGRect rect = UIEdgeInsetsInsetRect(contentRect, imageEdgeInsets_);
    CGSize image = imageSize();
    CGSize title = titleSize();
    // The image is clipped to the rectangle and the title to what remains, with negative widths
    // clamped to zero. For example, width 100 with image 30 and title 50, centred: the run of 80
    // starts 10 in, the image at 10 and the title at 40.
    image.width = std::min(image.width, std::max<CGFloat>(0, rect.width()));
    CGFloat titleWidth = std::min(title.width, std::max<CGFloat>(0, rect.width() - image.width));
    CGFloat x = runStart(rect, image.width + titleWidth, contentHorizontalAlignment());
    CGFloat height =
        contentVerticalAlignment() == UIControlContentVerticalAlignment::Fill ? rect.height() : image.height;
    return CGRectMake(x, verticalStart(rect, height, contentVerticalAlignment()), image.width, height);
}

CGRect UIButton::titleRectForContentRect(CGRect contentRect) const
{
    CGRect rect = UIEdgeInsetsInsetRect(contentRect, titleEdgeInsets_);
    CGSize image = imageSize();
    CGSize title = titleSize();
    image.width = std::min(image.width, std::max<CGFloat>(0, rect.width()));
    CGFloat width = std::min(title.width, std::max<CGFloat>(0, rect.width() - image.width));
    // Fill gives the title all the width left after the image.
    if (contentHorizontalAlignment() == UIControlContentHorizontalAlignment::Fill)
        width = std::max<CGFloat>(0, rect.width() - image.width);
    CGFloat x = runStart(rect, image.width + width, contentHorizontalAlignment()) + image.width;
    CGFloat height = contentVerticalAlignment() == UIControlContentVerticalAlignment::Fill
        ? rect.height()
        : std::min(title.height, std::max<CGFloat>(0, rect.height()));
    return CGRectMake(x, verticalStart(rect, height, contentVerticalAlignment()), width, height);
}

void UIButton::layoutSubviews()
{
    UIControl::layoutSubviews();
    CGRect content = contentRectForBounds(bounds());
    imageView_->setFrame(imageRectForContentRect(content));
    titleLabel_->setFrame(titleRectForContentRect(content));
}

CGSize UIButton::sizeThatFits(CGSize) const
{
    // The size argument is ignored. Widths add, heights take the larger, and only the content
    // insets are added. For example, image 20×20, title 60×18 and insets of 5 give 90×30.
    CGSize image = imageSize();
    CGSize title = titleSize();
    return CGSizeMake(image.width + title.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
        std::max(image.height, title.height) + contentEdgeInsets_.top + contentEdgeInsets_.bottom);
}

CGSize UIButton::intrinsicContentSize() const
{
    return sizeThatFits(CGSizeZero);
}

std::string UIButton::displayedText() const
{
    if (auto attributed = currentAttributedTitle())
        return attributed->string();
    return currentTitle().value_or("");
}

std::string UIButton::displayedImageName() const
{
    // The foreground image's name comes first; the background's is used only when no image
    // resolves.
    if (auto image = currentImage())
        return image->name();
    if (auto background = currentBackgroundImage())
        return background->name();
    return {};
}

void UIButton::drawContents(DrawingContext& context)
{
    // Only the background is drawn here, stretched to backgroundRectForBounds; title and image
    // belong to the child views.
    if (auto background = currentBackgroundImage())
        context.drawImage(*background, backgroundRectForBounds(bounds()), UIViewContentMode::ScaleToFill);
}
