#pragma once
// TieMailboxViewController ("绑定邮箱" / "更改邮箱"): binds or changes the account's
// e-mail address.
#include "src/account/TieValueViewController.h"

class TieMailboxViewController : public TieValueViewController {
    MORAVI_CREATE(TieMailboxViewController)

    // The address bound now ("" when none): the title is "更改邮箱" for an address.
    const std::string& mailAdress() const { return boundValue(); }
    void setMailAdress(std::string address) { setBoundValue(std::move(address)); }
    // The confirm button's action.
    void changeMail() { sendTypedValue(); }

protected:
    TieMailboxViewController();
};
