#pragma once
// The vendor's password for a ticket action (collecting a usable ticket, consuming an
// expired one): an alert with the action's title, no message, "取消" (index 0) and
// "确定" (index 1) and one masked text field. Its tag is the ticket's row.
#include "platform/uikit/UIAlertView.h"

#include <memory>
#include <optional>
#include <string>

// The consume alert's own class, so that a screen with two kinds of alert tells them
// apart by class.
class BannerAlertView : public UIAlertView {
    MORAVI_CREATE(BannerAlertView)

protected:
    using UIAlertView::UIAlertView;
};

namespace TicketPasswordAlert {

inline constexpr const char* kEmptyPasswordTip = "请输入密码";
inline constexpr long kConfirmIndex = 1;

// Shows the alert (of class `Alert`) for the ticket of `row`.
template <class Alert = UIAlertView>
std::shared_ptr<Alert> show(const std::string& title, std::weak_ptr<UIAlertViewDelegate> delegate, long row)
{
    auto alert =
        Alert::create(title, std::nullopt, std::move(delegate), std::string("取消"), std::vector<std::string>{"确定"});
    alert->setAlertViewStyle(UIAlertViewStyle::SecureTextInput);
    alert->setTag(row);
    alert->show();
    return alert;
}

// The password as typed (not trimmed); none when the field is missing or empty.
std::optional<std::string> typedPassword(const UIAlertView& alert);

}  // namespace TicketPasswordAlert
