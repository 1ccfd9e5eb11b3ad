/*
 * Fetches the user's record when the view loads and again whenever "getUserName" is posted. Each
 * fetch fills the telephone and e-mail rows' value text and action word, and the last-log-in
 * footer. The table draws three fixed rows, taking row i's title and action from cellDataArray_[i]
 * and its value from infoArray_[i]. A tap opens the password, telephone or e-mail screen by row.
 * Both arrays must keep the order set by Row.
 */
#include "src/account/ManageAccountViewController.h"

#include "src/account/AccountSummary.h"
#include "src/account/ReusedCell.h"
#include "src/account/TieMailboxViewController.h"
#include "src/account/TiePhoneViewController.h"
#include "src/core/Keys.h"
#include "src/core/Records.h"
#include "src/core/RecordsAddresses.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/ClassRegistry.h"
#include "src/ui/Grey.h"
#include "src/ui/ScreenFactors.h"
#include "src/ui/ScreenMetrics.h"
#include "src/ui/ScreenPushing.h"

namespace {

MORAVI_REGISTER_CONTROLLER(ManageAccountViewController);

// These values index cellDataArray_ and infoArray_ and are matched against indexPath.row in
// didSelectRowAtIndexPath, so they must follow the arrays' order.
enum Row : long { kPasswordRow = 0, kTelephoneRow = 1, kEmailRow = 2 };

// Gives the three cell labels a shared look: a frame, a system font of the given size, grey 171
// text and an alignment.
void styleLabel(UILabel& label, CGRect frame, CGFloat fontSize, NSTextAlignment alignment)
{
    label.setFrame(frame);
    label.setFont(UIFont::systemFontOfSize(fontSize));
    label.setTextColor(grey(171));
    label.setTextAlignment(alignment);
}

}  // namespace

void ManageAccountViewController::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle("账号管理");
}

void ManageAccountViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    tableView()->setFrame(contentFrame());
    tableView()->setBackgroundColor(grey(238));
    getUserInfo();
    // The lambda holds the screen only weakly, so the observer does not keep it alive. A post
    // after the screen is gone does nothing.
    NSNotificationCenter::defaultCenter().addObserver(shared_from_this(), NotificationName::getUserName,
        [weak = weakSelfAs<ManageAccountViewController>()](const NSNotification&) {
            if (auto self = weak.lock())
                self->getUserInfo();
        });
}

void ManageAccountViewController::getUserInfo()
{
    request<ManageAccountViewController>(
        kRequestUserMe, {}, nullptr, [](ManageAccountViewController& self, bool success, const ServiceAnswer& answer) {
            // Only a successful answer whose kind is Body reaches showRecord. Other answers leave
            // the rows as they are.
            if (success && answer.kind() == ServiceAnswer::Kind::Body)
                self.showRecord(answer.value());
        });
}

void ManageAccountViewController::showRecord(const Json& record)
{
    // A record that is not a dictionary changes neither array, the footer nor the table.
    if (!record.is_object())
        return;
    struct BoundRow {
        Row row;
        const char* key;
        const char* title;
    };
    // Only the telephone and e-mail rows are bound from the record. The password row keeps its
    // "修改" action and its empty value.
    for (const BoundRow& bound : {BoundRow{kTelephoneRow, "telephone", "手机"}, BoundRow{kEmailRow, "email", "邮箱"}}) {
        const Json& value = Records::field(record, bound.key);
        // JSON null: nothing bound. A missing key reads as an empty value that is bound.
        const bool isBound = !record.contains(bound.key) || !value.is_null();
        // The value text is written whether or not the row counts as bound.
        infoArray_[std::size_t(bound.row)] = AccountSummary::valueText(value);
        // The action is only ever switched to "修改", never back. An unbound row keeps "绑定", or
        // keeps "修改" if an earlier fetch had bound it.
        if (isBound)
            cellDataArray_[std::size_t(bound.row)] = Json{{bound.title, "修改"}};
    }
    // The footer text changes only when a last-log-in text comes back; otherwise the earlier text,
    // at first kNoLastLogin, stays.
    if (std::optional<std::string> footer = AccountSummary::lastLoginText(record))
        lastLoginTime_ = *footer;
    // Reloaded once, after both arrays and the footer text are updated.
    tableView()->reloadData();
}

// ---- Table ----

long ManageAccountViewController::numberOfRowsInSection(UITableView*, long)
{
    // cellDataArray_ starts with three entries and nothing shown resizes it, so the table has
    // three rows.
    return long(cellDataArray_.size());
}

std::shared_ptr<UIView> ManageAccountViewController::viewForFooterInSection(UITableView*, long)
{
    const CGFloat width = screenWidth();
    const CGFloat s = platform::screenWidthFactor();
    auto footer = UIView::create(CGRectMake(0, 0, width, 41));
    footer->setBackgroundColor(grey(238));

    auto label = UILabel::create(CGRectMake(0, 0, width, 41));
    label->setFont(UIFont::systemFontOfSize(13));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(grey(171));
    label->setText(lastLoginTime_);
    footer->addSubview(label);

    // A rule at y 40.5 with height 0.5 ends at 41, the footer's bottom edge. It is inset 23*s on
    // each side, hence the width minus 46*s.
    auto line = UIView::create(CGRectMake(23 * s, 40.5, width - 46 * s, 0.5));
    line->setBackgroundColor(grey(200));
    footer->addSubview(line);
    return footer;
}

std::shared_ptr<UITableViewCell> ManageAccountViewController::cellForRowAtIndexPath(
    UITableView* table, const NSIndexPath& indexPath)
{
    const CGFloat width = screenWidth();
    const CGFloat s = platform::screenWidthFactor();
    const auto row = std::size_t(indexPath.row);
    const Json& entry = Records::element(cellDataArray_, row);
    // The title is the first key of the row's one-entry dictionary; {"手机": "修改"} gives "手机". A
    // non-dictionary or empty entry gives "".
    const std::string title = entry.is_object() && !entry.empty() ? entry.begin().key() : std::string();

    auto cell = reusedCell(*table);
    cell->setBackgroundColor(grey(238));

    auto titleLabel = cell->firstLabel();
    styleLabel(*titleLabel, CGRectMake(23 * s, 0, 200, 62), 15, NSTextAlignment::Left);
    titleLabel->setText(title);

    auto actionLabel = cell->secondLabel();
    // The label's right edge stops 16.5*s left of the arrow. With a width of 320 and s of 1: x =
    // 320 - 46.5 - 6.5 - 100 = 167, the right edge is 267, and the arrow starts at 283.5.
    styleLabel(*actionLabel, CGRectMake(width - 46.5 * s - 6.5 - 100, 0, 100, 62), 12, NSTextAlignment::Right);
    actionLabel->setText(Records::textOrEmpty(entry, title));

    auto valueLabel = cell->thirdLabel();
    styleLabel(*valueLabel, CGRectMake(145 * s, 0, 135 * s, 62), 11, NSTextAlignment::Right);
    // infoArray_ uses the same row index. A value that is not text shows as "".
    valueLabel->setText(platform::textValue(Records::element(infoArray_, row)).value_or(""));

    auto arrow = cell->firstImageView();
    arrow->setFrame(CGRectMake(width - 30 * s - 6.5, 25, 6.5, 12));
    arrow->setImage(UIImage::imageNamed("rightCell"));

    auto line = cell->firstLineView();
    // A rule at y 61.5 with height 0.5 closes the 62-point row.
    line->setFrame(CGRectMake(23 * s, 61.5, width - 46 * s, 0.5));
    line->setBackgroundColor(grey(200));
    return cell;
}

void ManageAccountViewController::didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    // The row's current value is handed to the telephone or e-mail screen, which uses it to choose
    // between its bind and change titles.
    const std::string value =
        platform::textValue(Records::element(infoArray_, std::size_t(indexPath.row))).value_or("");
    std::shared_ptr<UIViewController> screen;
    switch (indexPath.row) {
    case kPasswordRow: screen = ControllerRegistry::shared().make("ChangePasswordViewController"); break;
    case kTelephoneRow: {
        auto phone = TiePhoneViewController::create();
        phone->setPhoneNum(value);
        screen = phone;
        break;
    }
    case kEmailRow: {
        auto mail = TieMailboxViewController::create();
        mail->setMailAdress(value);
        screen = mail;
        break;
    }
    default: break;
    }
    ScreenPushing::pushHidingTabBar(*this, screen);
}
