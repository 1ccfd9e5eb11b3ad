#pragma once
// TiePhoneViewController ("绑定手机" / "更改手机"): binds or changes the account's
// telephone number.
#include "src/account/TieValueViewController.h"

class TiePhoneViewController : public TieValueViewController {
    MORAVI_CREATE(TiePhoneViewController)

    // The number bound now ("" when none): the title is "更改手机" for a number.
    const std::string& phoneNum() const { return boundValue(); }
    void setPhoneNum(std::string number) { setBoundValue(std::move(number)); }
    // The confirm button's action.
    void changePhone() { sendTypedValue(); }

protected:
    TiePhoneViewController();
};
