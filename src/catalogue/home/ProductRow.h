#pragma once
// A product's row in the home list (a DefaultCell, 124 points high): the list image with
// the "ended" stamp over it, "brand-name", the vendor, the price line ("￥0", the struck
// market price, the stock left) and the short pick-up address.
#include "platform/foundation/JsonFwd.h"
#include "platform/graphics/NSAttributedString.h"
#include "src/ui/DefaultCell.h"

#include <optional>
#include <string>

namespace ProductRow {

inline constexpr CGFloat height = 124;

// Lays `product` (a ProductRecord, whatever arrived) out in the cell. A reused cell keeps
// its pieces and gets every text, image, alpha and constraint anew.
void configure(DefaultCell& cell, const Json& product);

// "￥0 ￥<market price>    剩余<stock>份": "￥0" red (grey once the activity has ended), "0"
// larger, the rest grey, the stock number red.
NSAttributedString priceText(const Json& product);

// The list image: the path of the last "productImages" entry of type 0, else the
// product's "imagePath"; none when it has neither.
std::optional<std::string> listImagePath(const Json& product);

// Whether the product's activity has ended ("activeStatus" -1).
bool hasEnded(const Json& product);

}  // namespace ProductRow
