/*
 * Builds the alliance tab's menu from one fixed two-by-three table and pushes the screen of a
 * tapped row. showCellArray turns the table's text and image pairs into MenuTable entries on first
 * use, and the data-source methods hand those entries to MenuTable for counts, gaps and cells. On
 * a tap, didSelectRowAtIndexPath turns the index path into a menu code, and screenForCode looks
 * that code up in the same table. The shown rows and the pushed classes therefore cannot drift
 * apart.
 */
#include "src/catalogue/UnionViewController.h"

#include "src/ui/BackButton.h"
#include "src/ui/ScreenPushing.h"

#include "platform/uikit/ClassRegistry.h"

#include <iterator>

MORAVI_REGISTER_CONTROLLER(UnionViewController);

namespace {

// The menu, row by row: its text, its image and the class of the page it opens. The
// usage guide's row shows "union_5" and customer service's "union_4".
struct UnionRow {
    const char* text;
    const char* image;
    const char* screen;
};
// Indexed [section][row], the same order screenForCode decodes, so each row pushes the class
// stored beside its own text.
constexpr UnionRow kGroups[2][3] = {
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

}  // namespace

void UnionViewController::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle("Ostrel");
    backBtn()->setHidden(true);
}

void UnionViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    MenuTable::placeBetweenBars(*tableView());
}

const Json& UnionViewController::showCellArray()
{
    // Built only while the member is still null, so a value given through setShowCellArray, even
    // an empty array, is kept and never rebuilt.
    if (showCellArray_.is_null()) {
        showCellArray_ = Json::array();
        for (const auto& group : kGroups) {
            Json entries = Json::array();
            for (const UnionRow& row : group)
                entries.push_back(MenuTable::entry(row.text, row.image));
            showCellArray_.push_back(std::move(entries));
        }
    }
    return showCellArray_;
}

std::string UnionViewController::screenForCode(long code)
{
    const long section = code / 10;
    const long row = code % 10;
    // Code 12 gives section 1, row 2, the customer-service page; 13 fails the row check and 20 the
    // section check. The sign test is needed because division truncates toward zero: -3 would give
    // section 0 and row -3.
    if (code < 0 || section >= long(std::size(kGroups)) || row >= long(std::size(kGroups[0])))
        return {};
    return kGroups[section][row].screen;
}

// ---- Table ----

long UnionViewController::numberOfSectionsInTableView(UITableView*)
{
    return MenuTable::sectionCount(showCellArray());
}

long UnionViewController::numberOfRowsInSection(UITableView*, long section)
{
    return MenuTable::rowCount(showCellArray(), section);
}

std::shared_ptr<UIView> UnionViewController::viewForHeaderInSection(UITableView*, long)
{
    return MenuTable::groupGap();
}

std::shared_ptr<UITableViewCell> UnionViewController::cellForRowAtIndexPath(
    UITableView* table, const NSIndexPath& indexPath)
{
    return MenuTable::rowCell(*table, showCellArray(), indexPath);
}

void UnionViewController::didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    // Deselected before pushing, so the row is not left highlighted when the user comes back.
    table->deselectRowAtIndexPath(indexPath, true);
    const std::string screen = screenForCode(MenuTable::code(indexPath));
    // An unknown code gives the empty name, and nothing is pushed.
    if (!screen.empty())
        ScreenPushing::pushScreenNamed(*this, screen);
}
