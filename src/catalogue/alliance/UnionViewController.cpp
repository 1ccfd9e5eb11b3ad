/*
 * Defines the alliance menu once as a function-local static and gives each UnionViewController its
 * own copy, which the MenuScreen base shows through shownMenu. screenForCode looks the code up in
 * the static menu, not in the instance's copy, so setShowCellArray does not change what it
 * returns. An unknown code gives empty text.
 */
#include "src/catalogue/alliance/UnionViewController.h"

#include "platform/uikit/ClassRegistry.h"

MORAVI_REGISTER_CONTROLLER(UnionViewController);

namespace {

// The usage guide's row shows "union_5" and customer service's "union_4".
const Menu& allianceMenu()
{
    static const Menu menu = {
        {
            {"我要传播", "union_0", "SpreadViewController"},
            {"我要代理", "union_1", "DelegateViewController"},
            {"邀请好友", "union_2", "InviteFriendViewController"},
        },
        {
            {"Moravi公告", "union_3", "AnnouncementViewController"},
            {"使用向导", "union_5", "UseGuideViewController"},
            {"联系客服", "union_4", "ContactCustomerViewController"},
        },
    };
    return menu;
}

}  // namespace

UnionViewController::UnionViewController() : MenuScreen("Ostrel"), showCellArray_(allianceMenu()) {}

std::string UnionViewController::screenForCode(long code)
{
    const MenuRow* row = MenuTable::rowForCode(allianceMenu(), code);
    return row ? row->opens : std::string();
}
