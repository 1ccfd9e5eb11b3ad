#pragma once
// FloatingButton: the home screen's floating promotion. It keeps the link to open and,
// when drawn, adds its close button ("jumpBtnicon_1", selected "jumpBtnicon") near the
// top right; tapping that removes the whole floating button.
#include "platform/uikit/UIButton.h"

#include <memory>
#include <optional>
#include <string>

class FloatingButton : public UIButton {
    MORAVI_CREATE(FloatingButton)
    static std::shared_ptr<FloatingButton> buttonWithType(UIButtonType type) { return create(CGRectZero, type); }

    const std::optional<std::string>& url() const { return url_; }
    void setUrl(std::optional<std::string> url) { url_ = std::move(url); }

    // Takes the floating button off the screen.
    void remove();
    // Adds the close button (once: a later drawing pass does not add a second one).
    void drawRect(CGRect rect) override;
    // The close button, once drawn.
    UIButton* closeButton() const { return closeButton_.get(); }

protected:
    explicit FloatingButton(CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom) : UIButton(frame, type)
    {
    }

private:
    std::optional<std::string> url_;
    std::shared_ptr<UIButton> closeButton_;
};
