#pragma once
// ChangePasswordViewController ("修改密码"): the new password typed twice and sent to the
// server, which knows the user by the token every request carries. Once the server took
// it the user is logged out on this device (the kept password too) and from QQ and
// Weibo, the ticket tab hears "changeRes" at once, and a second later the navigation
// returns to its root. A refusal is shown and the user stays logged in; an answer that
// says neither changes nothing.
#include "src/ui/BaseViewController.h"

#include "platform/services/TencentOAuth.h"
#include "platform/uikit/UIButton.h"

#include <memory>

class LoginTextField;
class ServiceAnswer;

class ChangePasswordViewController : public BaseViewController, public TencentSessionDelegate {
    MORAVI_CREATE(ChangePasswordViewController)

    // Grey background, then the fields and the button (setFrame).
    void viewDidLoad() override;
    // Builds the two fields and the confirm button (the screen's own method, no frame).
    void setFrame();
    // The confirm button: checks the two texts and sends the new password.
    void changePassword();
    // Back to the root of the navigation stack, while this screen is still on it.
    void backToRootVC();

    // The fields and the button, made by setFrame.
    const std::shared_ptr<LoginTextField>& passwordField() const { return passwordField_; }
    const std::shared_ptr<LoginTextField>& confirmField() const { return confirmField_; }
    const std::shared_ptr<UIButton>& confirmButton() const { return confirmButton_; }

protected:
    ChangePasswordViewController() = default;
    // The title bar "修改密码" (the view loads: the fields lie below the title bar).
    void initialize() override;

private:
    std::shared_ptr<LoginTextField> makeField(const std::string& placeholder, long tag, int row);
    void answered(bool success, const ServiceAnswer& answer);

    std::shared_ptr<LoginTextField> passwordField_;
    std::shared_ptr<LoginTextField> confirmField_;
    std::shared_ptr<UIButton> confirmButton_;
};
