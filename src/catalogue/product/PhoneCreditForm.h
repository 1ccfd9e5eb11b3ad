#pragma once
// The phone-credit gift's number form on the product page: "恭喜您获奖", the mobile number
// typed twice ("手机号码", "再次输入"), a prompt naming the carrier whose numbers the gift
// is for, and the "确定" button. Laid out for the main screen, to be placed in the product
// page's view.
#include "platform/foundation/JsonFwd.h"
#include "platform/uikit/UIControl.h"

#include <memory>
#include <string>

class UITextField;
class UIView;

namespace PhoneCreditForm {

// The carrier of the product's "phoneType": 1 "禾川", 2 "岚桥", any other (or none) "青屿".
std::string carrierName(const Json& product);
// The prompt under the fields, naming that carrier.
std::string promptText(const Json& product);

// The field for the number (`repeat` false) or for typing it again (`repeat` true),
// placed for the form: white 11-point text, a grey placeholder, the default keyboard.
std::shared_ptr<UITextField> makeNumberField(bool repeat);

// The form holding the two fields; its "确定" runs `confirm`.
std::shared_ptr<UIView> make(const Json& product, const std::shared_ptr<UITextField>& number,
    const std::shared_ptr<UITextField>& repeat, UIControl::Action confirm);

}  // namespace PhoneCreditForm
