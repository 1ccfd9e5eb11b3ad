/*
 * Builds the row shared by the ticket lists. A list screen calls dequeue for a reused or new
 * DefaultCell, then configure to set its colours, its picture and its two labels, and then adds
 * its own parts, placed against the picture that configure has laid out. Every size is a design
 * size multiplied by the screen factors. configure remakes each constraint rather than adding to
 * it, so a reused cell keeps no constraints from its earlier row.
 */
#include "src/catalogue/tickets/TicketCell.h"

#include "src/core/Records.h"
#include "src/core/ServerTime.h"
#include "src/ui/Grey.h"
#include "src/ui/ScreenFactors.h"

#include "platform/foundation/Json.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/LayoutConstraints.h"
#include "src/ui/ScreenMetrics.h"

#include <cstdint>
#include <optional>

namespace TicketCell {
namespace {

constexpr const char* kCellIdentifier = "cell";
constexpr CGFloat kPictureWidth = 321;
constexpr CGFloat kPictureHeight = 140;
constexpr CGFloat kRowMargin = 22;

// Attribute ranges count UTF-16 units, hence utf16Length: for the product "咖啡" the 15-point font
// covers units 0 to 2, and the vendor font starts at 3, just past the newline, which gets no font
// of its own.
NSAttributedString productAndVendor(const Json& ticket, CGFloat sh)
{
    const std::string product = Records::textOrEmpty(ticket, "productName");
    const std::string vendor = Records::textOrEmpty(ticket, "productVendorName");
    NSMutableAttributedString text(product + "\n" + vendor, {.foregroundColor = UIColor::whiteColor()});
    const std::size_t productLength = platform::utf16Length(product);
    text.addAttribute(NSFontAttributeName, UIFont::systemFontOfSize(15 * sh), NSMakeRange(0, productLength));
    text.addAttribute(NSFontAttributeName, UIFont::systemFontOfSize(11 * sh),
        NSMakeRange(productLength + 1, platform::utf16Length(vendor)));
    return text;
}

}  // namespace

CGFloat rowHeight()
{
    // The 22-point margin is not scaled: with sh 1.2 the row is 140 × 1.2 + 22 = 190 points.
    return kPictureHeight * platform::screenHeightFactor() + kRowMargin;
}

UIColor backgroundColor()
{
    return grey(238);
}

std::shared_ptr<DefaultCell> dequeue(UITableView& tableView)
{
    // When no cell is free, or the free one is of another class and casts to null, a new
    // DefaultCell is made.
    if (auto reused =
            std::dynamic_pointer_cast<DefaultCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier)))
        return reused;
    return DefaultCell::create(UITableViewCellStyle::Default, std::string(kCellIdentifier));
}

std::string validityDate(const Json& ticket)
{
    const std::optional<std::int64_t> milliseconds = ServerTime::epochMilliseconds(Records::field(ticket, "validTime"));
    // A missing or unreadable "validTime" leaves the detail line "有效期限：" with nothing after it.
    if (!milliseconds)
        return {};
    return ServerTime::text(*milliseconds, "yyyy年MM月dd日");
}

std::string detailText(const Json& ticket)
{
    const Json& product = Records::field(ticket, "product");
    return "领取地址：" + Records::textOrEmpty(product, "fetchAddress") + "\n" + "联系电话：" +
        Records::textOrEmpty(product, "fetchTelephone") + "\n" + "有效期限：" + validityDate(ticket) + "\n" +
        "友情提示：" + Records::textOrEmpty(product, "tips");
}

void configure(DefaultCell& cell, const Json& ticket, const std::string& pictureName)
{
    const CGFloat sw = platform::screenWidthFactor();
    const CGFloat sh = platform::screenHeightFactor();
    const UIColor background = backgroundColor();

    cell.setBackgroundColor(background);
    cell.setSelectionStyle(UITableViewCellSelectionStyle::None);
    // The frame is the full screen width by the scaled row height, and the back view copies it so
    // the grey fills the whole row.
    cell.setFrame(CGRectMake(0, 0, screenSize().width, rowHeight()));
    cell.ViewBack()->setFrame(cell.frame());
    cell.ViewBack()->setBackgroundColor(background);

    auto picture = cell.firstImageView();
    picture->setImage(UIImage::imageNamed(pictureName));
    mas_remakeConstraints(picture, [&](ConstraintMaker& make) {
        make.center().equalTo(&cell);
        make.size().equalTo(CGSizeMake(kPictureWidth * sw, kPictureHeight * sh));
    });

    auto title = cell.firstLabel();
    title->setAttributedText(productAndVendor(ticket, sh));
    mas_remakeConstraints(title, [&](ConstraintMaker& make) {
        // The title starts 8 × sh inside the picture's top, left and right, which keeps it within
        // the picture's width.
        make.top().equalTo(picture->mas_top()).offset(8 * sh);
        make.left().equalTo(picture->mas_left()).offset(8 * sh);
        make.right().equalTo(picture->mas_right()).offset(-8 * sh);
    });

    auto details = cell.secondLabel();
    details->setText(detailText(ticket));
    details->setTextColor(grey(99));
    // With no line limit all four detail lines show; they start 72 × sh below the picture's top,
    // under the title, and share its sides.
    details->setNumberOfLines(0);
    details->setFont(UIFont::systemFontOfSize(11 * sh));
    mas_remakeConstraints(details, [&](ConstraintMaker& make) {
        make.top().equalTo(picture->mas_top()).offset(72 * sh);
        make.left().equalTo(title->mas_left());
        make.right().equalTo(title->mas_right());
    });
}

}  // namespace TicketCell
