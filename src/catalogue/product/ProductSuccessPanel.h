#pragma once
// The panel that tells of a granted ordinary gift: "恭喜您获奖", seven rows (what was
// shared and when, the product, the vendor, where and whom to ask for it, the last day
// to fetch it), "逾期未领 自动作废" and the "确定" button. Laid out for the main screen,
// to be placed in the product page's view.
#include "platform/foundation/JsonFwd.h"
#include "platform/foundation/NSDate.h"
#include "platform/uikit/UIControl.h"

#include <memory>
#include <string>

class UIView;

namespace ProductSuccessPanel {

// The panel for `product`, its dates counted from `now`; its "确定" runs `confirm`.
std::shared_ptr<UIView> make(const Json& product, const NSDate& now, UIControl::Action confirm);

}  // namespace ProductSuccessPanel
