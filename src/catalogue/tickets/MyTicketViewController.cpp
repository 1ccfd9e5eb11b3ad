/*
 * The ticket tab's menu screen. viewDidLoad registers three notifications and pull-to-refresh,
 * then loads both ticket lists. viewWillAppear picks the logged-in or logged-off menu and the
 * button title on each appearance. Each list load bumps a generation counter that its request
 * captures, and an answer whose generation no longer matches is dropped. As a result, only the
 * newest request fills a list, and no request made before forgetTickets does. decorateRowCell
 * draws the count badges from the current list sizes.
 */
#include "src/catalogue/tickets/MyTicketViewController.h"

#include "src/core/Keys.h"
#include "src/core/LoginState.h"

#include "src/catalogue/tickets/LoginButgton.h"
#include "src/catalogue/tickets/TicketRequests.h"
#include "src/core/WyConfig.h"
#include "src/ui/GetStringWidthAndHeight.h"
#include "src/ui/Grey.h"
#include "src/ui/MenuTable.h"
#include "src/ui/ScreenMetrics.h"
#include "src/ui/ScreenPushing.h"
#include "src/ui/UITableView+Category.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/WeiboSDK.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/LayoutConstraints.h"
#include "platform/uikit/RefreshHeader.h"
#include "platform/uikit/UIScreen.h"

namespace {

MORAVI_REGISTER_CONTROLLER(MyTicketViewController);

constexpr const char* kLoginTitle = "登录/注册";

// Menu codes: section x 10 + row.
enum MenuCode : long {
    kUsableTickets = 0,
    kUnusableTickets = 1,
    kLogOut = 21,
};

// Each row holds a title, a cell identifier and the screen it opens by name.
MenuGroup ticketGroup()
{
    return {{"可用礼品券", "myTicketCell_0", "UsableTicketViewController"},
        {"失效礼品券", "myTicketCell_1", "UnUsableTicketViewController"}};
}

MenuGroup messageGroup()
{
    return {{"我的消息", "myTicketCell_2", "MyTestViewController"}};
}

// The count badge of a ticket row: red for the usable tickets, grey for the others.
void showBadge(DefaultCell& cell, long row, std::size_t count)
{
    auto badge = cell.secondLabel();
    badge->setHidden(false);
    // For example, three tickets read "3张".
    const std::string text = std::to_string(count) + "张";
    badge->setText(text);
    badge->setBackgroundColor(row == 0 ? UIColor::rgb255(218, 35, 21) : grey(192));
    badge->setTextColor(UIColor::whiteColor());
    badge->setFont(UIFont::systemFontOfSize(12));
    badge->setTextAlignment(NSTextAlignment::Center);
    badge->layer().cornerRadius = 5;
    badge->setClipsToBounds(true);
    // The badge is the text's width at 12 points plus 15 for padding. The constraints are remade
    // rather than added, since a reused cell already carries an earlier badge's constraints.
    const CGFloat width = GetStringWidthAndHeight::getStringWidth(text, 15, UIFont::systemFontOfSize(12)).width + 15;
    mas_remakeConstraints(badge, [&](ConstraintMaker& make) {
        make.left().equalTo(&cell).offset(120);
        make.centerY().equalTo(&cell);
        make.size().equalTo(CGSizeMake(width, 15));
    });
}

}  // namespace

// ---- Life cycle ----

void MyTicketViewController::viewDidLoad()
{
    MenuScreen::viewDidLoad();

    auto& centre = NSNotificationCenter::defaultCenter();
    auto weak = weakSelfAs<MyTicketViewController>();
    // Each observer holds only a weak reference, so a notification arriving after the screen is
    // gone does nothing.
    centre.addObserver(shared_from_this(), NotificationName::refreshUsedTicket, [weak](const NSNotification&) {
        if (auto self = weak.lock())
            self->refreshTickt();
    });
    centre.addObserver(shared_from_this(), NotificationName::refreshUsedTicket1, [weak](const NSNotification&) {
        if (auto self = weak.lock())
            self->refreshTickt1();
    });
    centre.addObserver(shared_from_this(), NotificationName::changeRes, [weak](const NSNotification&) {
        if (auto self = weak.lock())
            self->clearData();
    });

    // Calling loginButton() builds the button and places it in the title bar before the first
    // appearance.
    loginButton()->setAlpha(1);

    auto table = tableView();
    UITableViewCategory::setPullHeaderController(*table, weak_from_this(), [weak] {
        if (auto self = weak.lock())
            self->downRefreshTick();
    });

    // Both lists start empty, so both badges read "0张" until their answers arrive.
    getUsableTicket();
    getUnUsableTicket();
}

void MyTicketViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    const bool loggedIn = TicketRequests::isLoggedIn();
    // The logged-off menu lacks the account group, so signing in or out changes the rows on the
    // next appearance.
    showCellArray_ = loggedIn ? loginCellArray() : logoffCellArray();
    loginButton()->setTitle(
        loggedIn ? WyConfig::currentConfig().userName().value_or("") : std::string(kLoginTitle), UIControlStateNormal);
    tableView()->reloadData();
}

// ---- Properties ----

std::shared_ptr<LoginButgton> MyTicketViewController::loginButton()
{
    if (!loginButton_) {
        auto button = LoginButgton::buttonWithType(UIButtonType::Custom);
        // The button sits 15 points from the right edge and 20 points down, below the status bar.
        button->setFrame(CGRectMake(screenWidth() - 100 - 15, 20, 100, 44));
        topTitleView()->addSubview(button);
        button->setImage(UIImage::imageNamed("userHead"), UIControlStateNormal);
        button->setTitle(std::string(kLoginTitle), UIControlStateNormal);
        button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
        button->titleLabel()->setTextAlignment(NSTextAlignment::Right);
        button->addTarget(
            weakSelfAs<MyTicketViewController>(), &MyTicketViewController::jumoToLoginVC, UIControlEventTouchUpInside);
        loginButton_ = button;
    }
    return loginButton_;
}

const Menu& MyTicketViewController::loginCellArray()
{
    // The menu is built once and then cached. The logged-in menu is the two shared groups plus
    // account management and log-out.
    if (loginCellArray_.empty())
        loginCellArray_ = {ticketGroup(), messageGroup(),
            {{"账号管理", "myTicketCell_3", "ManageAccountViewController"}, {"安全退出", "myTicketCell_4", ""}}};
    return loginCellArray_;
}

const Menu& MyTicketViewController::logoffCellArray()
{
    if (logoffCellArray_.empty())
        logoffCellArray_ = {ticketGroup(), messageGroup()};
    return logoffCellArray_;
}

// ---- Actions ----

void MyTicketViewController::jumoToLoginVC()
{
    // When logged in, the button shows the user name and tapping it opens nothing.
    if (TicketRequests::isLoggedIn())
        return;
    ScreenPushing::pushScreenNamed(*this, "LoginViewController");
}

void MyTicketViewController::jumpAction(long code)
{
    // The logged-off menu is the first part of the logged-in one: a code means one row.
    const MenuRow* row = MenuTable::rowForCode(loginCellArray(), code);
    if (!row)
        return;
    switch (code) {
    // A count row opens its list only when the list holds tickets.
    case kUsableTickets:
        // A count row stays inert while its list is empty, including while it is reloading.
        if (usableArray_.empty())
            return;
        break;
    case kUnusableTickets:
        if (unUsableArray_.empty())
            return;
        break;
    // Log-out asks first. The answer reaches clickedButtonAtIndex, where index 1 is "确定" and index
    // 0 is "取消".
    case kLogOut: {
        auto alert = UIAlertView::create(std::string("提示"), std::string("确定退出？"),
            weakSelfAs<UIAlertViewDelegate>(), std::string("取消"), std::vector<std::string>{"确定"});
        alert->show();
        return;
    }
    default: break;
    }
    ScreenPushing::pushScreenNamed(*this, row->opens);
}

void MyTicketViewController::getUsableTicket()
{
    // The list is emptied before the request, so the badge reads 0 and the row is inert until the
    // answer comes.
    usableArray_ = Json::array();
    // For example, two quick loads take generations 3 and 4. If the answer for 3 arrives after the
    // request for 4 has been sent, it is dropped.
    const std::uint64_t generation = ++usableGeneration_;
    request<MyTicketViewController>(TicketRequests::usableTickets(), nullptr,
        [generation](MyTicketViewController& self, bool success, const ServiceAnswer& answer) {
            // A failed request leaves the list empty.
            if (!success || generation != self.usableGeneration_)
                return;
            self.usableArray_ = TicketRequests::ticketsOf(answer);
            self.tableView()->reloadData();
        });
}

void MyTicketViewController::getUnUsableTicket()
{
    unUsableArray_ = Json::array();
    const std::uint64_t generation = ++unUsableGeneration_;
    request<MyTicketViewController>(TicketRequests::unusableTickets(), nullptr,
        [generation](MyTicketViewController& self, bool success, const ServiceAnswer& answer) {
            if (!success || generation != self.unUsableGeneration_)
                return;
            self.unUsableArray_ = TicketRequests::ticketsOf(answer);
            self.tableView()->reloadData();
        });
}

void MyTicketViewController::refreshTickt()
{
    getUnUsableTicket();
    getUsableTicket();
}

void MyTicketViewController::refreshTickt1()
{
    getUnUsableTicket();
    getUsableTicket();
}

void MyTicketViewController::downRefreshTick()
{
    getUnUsableTicket();
    getUsableTicket();
    // The header stops at once rather than waiting; the lists fill in later as their answers
    // arrive.
    tableView()->reloadData();
    if (const auto& header = tableView()->refreshHeader())
        header->endRefreshing();
}

void MyTicketViewController::forgetTickets()
{
    usableArray_ = Json::array();
    unUsableArray_ = Json::array();
    // Bumping the generations drops answers still on the way, such as the previous account's
    // tickets after a log-out.
    ++usableGeneration_;
    ++unUsableGeneration_;
}

void MyTicketViewController::clearData()
{
    forgetTickets();
    // Re-running viewWillAppear picks the menu and button title again for the current login state.
    viewWillAppear(true);
}

void MyTicketViewController::clickedButtonAtIndex(UIAlertView*, long buttonIndex)
{
    if (buttonIndex == 1)
        logOut();
}

void MyTicketViewController::logOut()
{
    // The local login state goes first, then the QQ and Weibo sessions end. The tickets are then
    // forgotten and the screen is refreshed as if it were appearing again.
    LoginState::logOut();
    WyConfig& config = WyConfig::currentConfig();
    TencentOAuth::create(ServiceSettings::value("qqAppId"), weakSelfAs<TencentSessionDelegate>())->logout({});
    WeiboSDK::logOutWithToken(config.weiboToken(), {}, "0");
    forgetTickets();
    viewWillAppear(true);
}

// ---- Table ----

void MyTicketViewController::decorateRowCell(DefaultCell& cell, const NSIndexPath& indexPath)
{
    auto arrow = cell.secondImageView();
    arrow->setImage(UIImage::imageNamed("rightCell"));
    mas_remakeConstraints(arrow, [&](ConstraintMaker& make) {
        make.right().equalTo(&cell).offset(-20);
        make.centerY().equalTo(&cell);
    });

    // Only section 0's ticket rows show a badge. Other rows hide the second label, because a
    // reused cell may still show one.
    if (indexPath.section == 0)
        showBadge(cell, indexPath.row, (indexPath.row == 0 ? usableArray_ : unUsableArray_).size());
    else
        cell.secondLabel()->setHidden(true);
}
