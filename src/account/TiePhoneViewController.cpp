/*
 * Configures the shared bind-or-change form for the telephone: titles, placeholder, icon, field
 * tag -100, empty-input tip, the "telephone" parameter and the success tip.
 */
#include "src/account/TiePhoneViewController.h"

#include "platform/uikit/ClassRegistry.h"

namespace {

MORAVI_REGISTER_CONTROLLER(TiePhoneViewController);

const TieValueKind kPhone{
    .bindTitle = "绑定手机",
    .changeTitle = "更改手机",
    .placeholder = "请输入手机号",
    .iconName = "phoneIcon",
    .fieldTag = -100,
    .emptyTip = "请输入手机号",
    .parameterKey = "telephone",
    .successTip = "手机号更改成功",
};

}  // namespace

TiePhoneViewController::TiePhoneViewController() : TieValueViewController(kPhone) {}
