#pragma once
// The phone-credit gift's number form on the product page: "恭喜您获奖", the mobile number
// typed twice ("手机号码", "再次输入"), a prompt naming the carrier whose numbers the gift
// is for, and the "确定" button. Laid out for the main screen, to be placed in the product
// page's view.
#include "platform/foundation/JsonFwd.h"
#include "platform/uikit/UIControl.h"

#include <memory>
#include <optional>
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

// The form holding the two fields; its "确定" runs `confirm`. Return in the first field
// goes on to the second, in the second (or a tap on the form beside them) puts the
// keyboard away.
std::shared_ptr<UIView> make(const Json& product, const std::shared_ptr<UITextField>& number,
    const std::shared_ptr<UITextField>& repeat, UIControl::Action confirm);

// The form's top in the page: its own place, or, while the keyboard's top lies at
// `keyboardTop` in the page, as high as keeps its "确定" above the keyboard, but never so
// high that its header goes under the title bar ending at `titleBarBottom`.
CGFloat topOver(std::optional<CGFloat> keyboardTop, CGFloat titleBarBottom);

}  // namespace PhoneCreditForm
