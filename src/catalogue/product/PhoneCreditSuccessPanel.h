#pragma once
// The panel that tells of a granted phone-credit gift: "恭喜您获奖", six rows (the number
// the credit goes to, what was shared and when, the product, the vendor, the day the
// credit arrives at the latest) and the "确定" button. Laid out for the main screen, to be
// placed in the product page's view over the number form.
#include "platform/foundation/JsonFwd.h"
#include "platform/foundation/NSDate.h"
#include "platform/uikit/UIControl.h"

#include <memory>
#include <string>

class UIView;

namespace PhoneCreditSuccessPanel {

// The panel for `product` and the number `telephone`, its dates counted from `now`; its
// "确定" runs `confirm`.
std::shared_ptr<UIView> make(
    const Json& product, const std::string& telephone, const NSDate& now, UIControl::Action confirm);

}  // namespace PhoneCreditSuccessPanel
