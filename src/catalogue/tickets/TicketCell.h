#pragma once
// The row of a ticket list (usable and expired/used tickets): a large ticket picture
// centred in a grey row 22 points higher than the picture, printed over with the
// product and the vendor, and below them where and whom to ask, until when, and a tip.
// Sizes scale with the screen (ScreenFactors); a record's missing or malformed fields
// show as empty text.
#include "src/ui/DefaultCell.h"

#include "platform/foundation/JsonFwd.h"
#include "platform/uikit/UITableView.h"

#include <memory>
#include <string>

namespace TicketCell {

// 140 x sh + 22 points.
CGFloat rowHeight();
// The grey 238 of a row around its picture; the list behind the rows takes it too, so
// one grey runs from the first card to the screen's bottom.
UIColor backgroundColor();
// A free "cell" of the table, or a new DefaultCell under that identifier.
std::shared_ptr<DefaultCell> dequeue(UITableView& tableView);
// The parts both lists share: the cell's look, the picture (`pictureName`), the product
// and vendor label and the four detail lines. Constraints are remade on every call.
void configure(DefaultCell& cell, const Json& ticket, const std::string& pictureName);

// "领取地址：…\n联系电话：…\n有效期限：…\n友情提示：…" of the ticket.
std::string detailText(const Json& ticket);
// The end of validity as the device's local date "yyyy年MM月dd日"; empty when the ticket
// has no "validTime".
std::string validityDate(const Json& ticket);

}  // namespace TicketCell
