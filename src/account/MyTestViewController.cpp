/*
 * Fetches the device's messages for the chosen city once, when the view loads. Each successful
 * answer is appended into messages_ as time groups, then the table is reloaded. Each group is a
 * section headed by its time between two rules, and each text is a 150-point row holding a
 * bordered text box.
 */
#include "src/account/MyTestViewController.h"

#include "src/account/ReusedCell.h"
#include "src/core/Keys.h"
#include "src/core/Records.h"
#include "src/core/RecordsAddresses.h"
#include "src/core/WyConfig.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/graphics/UIFont.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/LayoutConstraints.h"
#include "src/ui/Grey.h"
#include "src/ui/ScreenMetrics.h"

namespace {

MORAVI_REGISTER_CONTROLLER(MyTestViewController);

constexpr CGFloat kTimeLabelWidth = 200;

std::shared_ptr<UIView> headerLine(CGFloat x, CGFloat width)
{
    // A 1-point rule at y 14.5 sits about midway down the 30-point header.
    auto line = UIView::create(CGRectMake(x, 14.5, width, 1));
    line->setBackgroundColor(grey(200));
    return line;
}

}  // namespace

void MyTestViewController::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle("我的消息");
}

void MyTestViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    groupTableView()->setFrame(contentFrame());
    getMessage();
}

void MyTestViewController::getMessage()
{
    // A missing device identifier or city name is sent as "".
    const std::string device = NSUserDefaults::standardUserDefaults().stringForKey(DefaultsKey::uduuid).value_or("");
    const std::string city = WyConfig::currentConfig().cityName().value_or("");
    request<MyTestViewController>(kRequestUserMessages, {device, city}, nullptr,
        [](MyTestViewController& self, bool success, const ServiceAnswer& answer) {
            // A failed fetch leaves the list untouched. A success appends to the existing groups
            // rather than replacing them.
            if (!success)
                return;
            MessageGroups::append(self.messages_, Records::contentList(answer.value()));
            self.groupTableView()->reloadData();
        });
}

// ---- Table ----

long MyTestViewController::numberOfSectionsInTableView(UITableView*)
{
    return long(messages_.size());
}

long MyTestViewController::numberOfRowsInSection(UITableView*, long section)
{
    // A section outside messages_ has no rows.
    return section >= 0 && std::size_t(section) < messages_.size() ? long(messages_[std::size_t(section)].texts.size())
                                                                   : 0;
}

std::shared_ptr<UIView> MyTestViewController::viewForHeaderInSection(UITableView*, long section)
{
    const CGFloat width = screenWidth();
    // side is the width of each rule beside the centred time label. With a width of 320: side =
    // (320 - 200) / 2 = 60, the label spans 60 to 260, and the right rule starts at (320 + 200) /
    // 2 = 260.
    const CGFloat side = (width - kTimeLabelWidth) / 2;
    auto header = UIView::create(CGRectMake(0, 0, width, 30));
    header->addSubview(headerLine(0, side));

    auto time = UILabel::create(CGRectMake(side, 0, kTimeLabelWidth, 30));
    time->setFont(UIFont::systemFontOfSize(11));
    time->setTextAlignment(NSTextAlignment::Center);
    if (section >= 0 && std::size_t(section) < messages_.size())
        time->setText(MessageGroups::headerText(messages_[std::size_t(section)]));
    header->addSubview(time);

    header->addSubview(headerLine((width + kTimeLabelWidth) / 2, side));
    return header;
}

std::shared_ptr<UIView> MyTestViewController::viewForFooterInSection(UITableView*, long)
{
    // A plain white view; its height is not set here.
    auto footer = UIView::create();
    footer->setBackgroundColor(UIColor::whiteColor());
    return footer;
}

std::shared_ptr<UITableViewCell> MyTestViewController::cellForRowAtIndexPath(
    UITableView* table, const NSIndexPath& indexPath)
{
    auto cell = reusedCell(*table);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);

    auto box = cell->firstTextView();
    // Cells are reused, so the box's constraints are remade each time. The box is inset 5 points
    // on each side, and its 150-point height matches the row height.
    mas_remakeConstraints(box, [&](ConstraintMaker& make) {
        make.left().equalTo(cell.get()).offset(5);
        make.right().equalTo(cell.get()).offset(-5);
        make.top().equalTo(cell.get());
        make.height().equalTo(150);
    });
    box->layer().cornerRadius = 5;
    box->layer().borderWidth = 0.5;
    box->layer().borderColor = grey(150);
    box->setTextAlignment(NSTextAlignment::Natural);

    const auto section = std::size_t(indexPath.section);
    const auto row = std::size_t(indexPath.row);
    // An index outside the groups shows an empty box.
    const bool exists = section < messages_.size() && row < messages_[section].texts.size();
    box->setText(exists ? messages_[section].texts[row] : std::string());
    return cell;
}
