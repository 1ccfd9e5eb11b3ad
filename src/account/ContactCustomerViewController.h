#pragma once
// ContactCustomerViewController ("联系客服"): the maker's three customer-service contacts
// one below the other, each an icon button over a two-line caption (what it is, then the
// number or account): telephone, QQ and WeChat, with a hairline between them. Tapping an
// icon marks it chosen; the telephone's also dials the number.
#include "src/account/CustomerServiceContacts.h"
#include "src/ui/BaseViewController.h"

#include "platform/foundation/Json.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/uikit/UIButton.h"

#include <memory>
#include <vector>

class ContactCustomerViewController : public BaseViewController {
    MORAVI_CREATE(ContactCustomerViewController)

    // Lays out the contacts.
    void viewDidLoad() override;

    // The three contact buttons in order (tags 0 to 2), filled by setFrame.
    std::vector<std::shared_ptr<UIButton>>& buttonArray() { return buttonArray_; }
    void setButtonArray(std::vector<std::shared_ptr<UIButton>> buttons) { buttonArray_ = std::move(buttons); }

    // The contacts as {"productName": caption, "productVendorName": number or account}:
    // telephone, QQ, WeChat.
    static Json contacts(const CustomerServiceContacts& settings);
    // The caption: the name in black at 15 x sh, a line break, the value in grey 147/255
    // at 11 x sh, lines 4 points apart.
    static NSAttributedString caption(const Json& contact, CGFloat sh);

    // The icons centred 141 x sh apart from 28 x sh below the title bar, each with its
    // caption underneath and a full-width line between consecutive contacts.
    void setFrame();
    // Only the tapped button stays selected; the telephone's (tag 0) dials.
    void buttonClick(UIButton& button);

protected:
    ContactCustomerViewController() = default;
    // The title bar "联系客服" (the view loads, see viewDidLoad).
    void initialize() override;

private:
    std::vector<std::shared_ptr<UIButton>> buttonArray_;
};
