/*
 * Configures the shared bind-or-change form for e-mail: titles, placeholder, icon, field tag -101,
 * empty-input tip, the "email" parameter and the success tip.
 */
#include "src/account/TieMailboxViewController.h"

#include "platform/uikit/ClassRegistry.h"

namespace {

MORAVI_REGISTER_CONTROLLER(TieMailboxViewController);

const TieValueKind kMailbox{
    .bindTitle = "绑定邮箱",
    .changeTitle = "更改邮箱",
    .placeholder = "邮箱地址",
    .iconName = "mailIcon",
    .fieldTag = -101,
    .emptyTip = "请输入邮箱地址",
    .parameterKey = "email",
    .successTip = "邮箱更改成功",
};

}  // namespace

TieMailboxViewController::TieMailboxViewController() : TieValueViewController(kMailbox) {}
