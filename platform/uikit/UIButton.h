#pragma once
// UIButton: per-state title, title colour, attributed title, image and background image;
// a title label and an image view placed by overridable rectangle methods.
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

enum class UIButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

class UIButton : public UIControl {
    MORAVI_CREATE(UIButton)
    static std::shared_ptr<UIButton> buttonWithType(UIButtonType type);

    UIButtonType buttonType() const { return type_; }

    // Per state. A state with no value of its own shows the normal state's (highlighted
    // and selected together fall back to selected first).
    void setTitle(std::optional<std::string> title, UIControlState state);
    void setTitleColor(std::optional<UIColor> color, UIControlState state);
    void setAttributedTitle(std::optional<NSAttributedString> title, UIControlState state);
    void setImage(std::shared_ptr<UIImage> image, UIControlState state);
    void setBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state);
    std::optional<std::string> titleForState(UIControlState state) const;
    std::optional<UIColor> titleColorForState(UIControlState state) const;
    std::optional<NSAttributedString> attributedTitleForState(UIControlState state) const;
    std::shared_ptr<UIImage> imageForState(UIControlState state) const;
    std::shared_ptr<UIImage> backgroundImageForState(UIControlState state) const;

    // For the current state.
    std::optional<std::string> currentTitle() const { return titleForState(state()); }
    UIColor currentTitleColor() const;
    std::optional<NSAttributedString> currentAttributedTitle() const { return attributedTitleForState(state()); }
    std::shared_ptr<UIImage> currentImage() const { return imageForState(state()); }
    std::shared_ptr<UIImage> currentBackgroundImage() const { return backgroundImageForState(state()); }

    // The label and image view (made with the button; the label's font and alignment
    // are the application's to set; its text follows the state).
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UIImageView* imageView() const { return imageView_.get(); }

    UIEdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(UIEdgeInsets insets);
    UIEdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(UIEdgeInsets insets);
    UIEdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(UIEdgeInsets insets);
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool on) { adjustsImageWhenHighlighted_ = on; }
    bool showsTouchWhenHighlighted() const { return showsTouchWhenHighlighted_; }
    void setShowsTouchWhenHighlighted(bool on) { showsTouchWhenHighlighted_ = on; }

    // Where things go: overridable as on the platform. The content rectangle is the
    // bounds less the content insets; image and title sit side by side (image first),
    // aligned by contentHorizontalAlignment and centred vertically, each moved by its
    // own edge insets.
    virtual CGRect backgroundRectForBounds(CGRect bounds) const;
    virtual CGRect contentRectForBounds(CGRect bounds) const;
    virtual CGRect titleRectForContentRect(CGRect contentRect) const;
    virtual CGRect imageRectForContentRect(CGRect contentRect) const;

    void layoutSubviews() override;
    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;
    std::string displayedText() const override;
    std::string displayedImageName() const override;
    void drawContents(DrawingContext& context) override;

protected:
    explicit UIButton(CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom);
    void initialize() override;
    void stateDidChange() override;

private:
    struct StateValues {
        std::optional<std::string> title;
        std::optional<UIColor> titleColor;
        std::optional<NSAttributedString> attributedTitle;
        std::shared_ptr<UIImage> image;
        std::shared_ptr<UIImage> backgroundImage;
    };
    // The value for `state` by the platform's fall-back order.
    template <class Member>
    auto lookup(UIControlState state, Member member) const -> std::remove_cvref_t<decltype(StateValues{}.*member)>;
    void refreshContent();
    CGSize titleSize() const;
    CGSize imageSize() const;

    UIButtonType type_;
    std::map<UIControlState, StateValues> states_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIImageView> imageView_;
    UIEdgeInsets contentEdgeInsets_{};
    UIEdgeInsets titleEdgeInsets_{};
    UIEdgeInsets imageEdgeInsets_{};
    bool adjustsImageWhenHighlighted_ = true;
    bool showsTouchWhenHighlighted_ = false;
};
