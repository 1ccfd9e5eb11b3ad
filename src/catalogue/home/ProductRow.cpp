/*
 * Fills one DefaultCell with a product record. configure sizes the back view and the separator to
 * the screen width and the 124-point row height, then places the image, the three text labels with
 * the strike line, and the stamp with the address. Each piece is tied by constraints to the pieces
 * placed before it, so the order of the place calls matters. priceText builds the attributed price
 * line that placeTexts both shows and measures, so the strike line follows the text's own fonts.
 * listImagePath and hasEnded read the image and the ended state from the record.
 */
#include "src/catalogue/home/ProductRow.h"

#include "platform/foundation/Text.h"
#include "platform/graphics/NSStringDrawing.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/LayoutConstraints.h"
#include "platform/uikit/WebImage.h"
#include "src/catalogue/product/ProductGiftRules.h"
#include "src/core/Records.h"
#include "src/core/RecordsAddresses.h"
#include "src/ui/Grey.h"
#include "src/ui/ScreenMetrics.h"

#include <algorithm>

namespace ProductRow {
namespace {

const UIColor kPriceRed = UIColor::rgb255(218, 18, 2);
const UIColor kGrey178 = grey(178);
constexpr int kListImageType = 0;
constexpr std::size_t kMarketPriceStart = 3;  // the price line's "￥" after "￥0 "

std::string marketPrice(const Json& product)
{
    return Records::textOrEmpty(product, "marketPrice");
}

// The address of the list image, its percent escapes decoded as the server's paths may
// carry them; none without an image.
std::optional<NSURL> listImageURL(const Json& product)
{
    std::optional<std::string> path = listImagePath(product);
    if (!path)
        return std::nullopt;
    return Records::urlWithEscapesDecoded(Records::imageURL(*path));
}

void placeImage(DefaultCell& cell, const Json& product)
{
    auto image = cell.firstImageView();
    // The image keeps a fixed frame; the labels and the stamp are tied to it by constraints.
    image->setFrame(CGRectMake(12, 9, 111, 106));
    sd_setImageWithURL(image.get(), listImageURL(product), UIImage::imageNamed("placeholderImage"));
}

void placeTexts(DefaultCell& cell, const Json& product)
{
    UIView* back = cell.ViewBack().get();
    UIView* image = cell.firstImageView().get();

    auto name = cell.firstLabel();
    name->setText(
        Records::textOrEmpty(Records::field(product, "brand"), "name") + "-" + Records::textOrEmpty(product, "name"));
    name->setNumberOfLines(1);
    name->setFont(UIFont::systemFontOfSize(18));
    name->setTextColor(grey(34));
    // Remaking replaces the constraints a reused cell still carries from its previous product
    // instead of adding to them.
    name->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(back).offset(15);
        make.left().equalTo(image->mas_right()).offset(15);
    });

    auto vendor = cell.secondLabel();
    vendor->setText(Records::textOrEmpty(product, "vendor"));
    vendor->setNumberOfLines(1);
    vendor->setFont(UIFont::systemFontOfSize(12));
    vendor->setTextColor(kGrey178);
    vendor->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(name->mas_bottom()).offset(5);
        make.left().equalTo(name->mas_left());
    });

    auto price = cell.thirdLabel();
    price->setAttributedText(priceText(product));
    price->setNumberOfLines(1);
    price->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(vendor->mas_bottom()).offset(10);
        make.left().equalTo(name->mas_left());
        make.right().equalTo(back).offset(-15);
    });

    // The strike line over "￥<market price>", measured in the line's own fonts: where the
    // text before it ends and how wide the struck text is.
    auto strike = cell.secondLineView();
    strike->setBackgroundColor(kGrey178);
    // This is the priceText result just set, so the ranges below index the same characters.
    const NSAttributedString line = *price->attributedText();
    // Example: market price "59" gives the range (3, 3), covering "￥59"; the width of "￥0 " before
    // it is the left offset. Lengths count UTF-16 units, as the attributed string does.
    const NSRange struck = NSMakeRange(kMarketPriceStart, 1 + platform::utf16Length(marketPrice(product)));
    const CGFloat strikeLeft =
        sizeOfAttributedString(line.attributedSubstringFromRange(NSMakeRange(0, struck.location))).width;
    const CGFloat strikeWidth = sizeOfAttributedString(line.attributedSubstringFromRange(struck)).width;
    strike->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(strikeWidth);
        make.height().equalTo(1);
        make.left().equalTo(price->mas_left()).offset(strikeLeft);
        make.bottom().equalTo(price->mas_bottom()).offset(-8);
    });
}

void placeStampAndAddress(DefaultCell& cell, const Json& product)
{
    UIView* back = cell.ViewBack().get();
    UIView* image = cell.firstImageView().get();
    UIView* name = cell.firstLabel().get();

    auto stamp = cell.thirdImageView();
    stamp->setImage(UIImage::imageNamed("alreadyEndicon"));
    // Alpha is set either way, so a reused cell that last showed an ended product loses the stamp.
    stamp->setAlpha(hasEnded(product) ? 1 : 0);
    stamp->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.size().equalTo(CGSizeMake(80, 80));
        make.center().equalTo(image);
    });

    auto icon = cell.secondImageView();
    icon->setImage(UIImage::imageNamed("locationIcon"));
    icon->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.size().equalTo(CGSizeMake(10.4, 13));
        make.left().equalTo(name->mas_left());
        make.bottom().equalTo(back).offset(-15);
    });

    auto address = cell.fifthLabel();
    address->setText(ProductGift::fetchAddress(product));
    address->setNumberOfLines(1);
    address->setFont(UIFont::systemFontOfSize(12));
    address->setTextColor(kGrey178);
    address->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(icon->mas_centerY());
        make.left().equalTo(icon->mas_right()).offset(5);
    });
}

}  // namespace

void configure(DefaultCell& cell, const Json& product)
{
    const CGFloat width = screenSize().width;
    const UIColor background = grey(249);
    cell.setBackgroundColor(background);
    auto back = cell.ViewBack();
    // The namespace's row height (124) also places the separator on the row's last half point.
    back->setFrame(CGRectMake(0, 0, width, height));
    back->setBackgroundColor(background);

    placeImage(cell, product);
    placeTexts(cell, product);
    placeStampAndAddress(cell, product);

    auto separator = cell.firstLineView();
    separator->setFrame(CGRectMake(0, height - 0.5, width, 0.5));
    separator->setBackgroundColor(grey(238));
}

NSAttributedString priceText(const Json& product)
{
    const std::string stock = Records::textOrEmpty(product, "surplusNumber");
    // Example: market price "59" and stock "12" give "￥0 ￥59    剩余12份", 15 UTF-16 units. The grey
    // range runs from index 2 to the end, and the red stock range starts at 15 − 1 − 2 = 12, the
    // last unit being "份".
    NSMutableAttributedString text("￥0 ￥" + marketPrice(product) + "    剩余" + stock + "份");
    const std::size_t length = text.length();
    const std::size_t stockLength = platform::utf16Length(stock);
    const UIColor freeColour = hasEnded(product) ? kGrey178 : kPriceRed;
    text.addAttributes({.font = UIFont::systemFontOfSize(12), .foregroundColor = freeColour}, NSMakeRange(0, 1));
    text.addAttributes({.font = UIFont::systemFontOfSize(18), .foregroundColor = freeColour}, NSMakeRange(1, 1));
    text.addAttributes({.font = UIFont::systemFontOfSize(12), .foregroundColor = kGrey178}, NSMakeRange(2, length - 2));
    // Added after the grey range, so the stock digits end up red.
    text.addAttribute(NSForegroundColorAttributeName, kPriceRed, NSMakeRange(length - 1 - stockLength, stockLength));
    return text;
}

std::optional<std::string> listImagePath(const Json& product)
{
    // The last entry of the type wins: look the entries up from the end.
    Json images = Records::field(product, "productImages");
    if (images.is_array())
        std::reverse(images.begin(), images.end());
    if (std::optional<std::string> path = Records::productImagePath({{"productImages", images}}, kListImageType))
        return path;
    // Reached when no entry of type 0 gave a path; with no "imagePath" either, the result is
    // empty.
    return Records::text(product, "imagePath");
}

bool hasEnded(const Json& product)
{
    return Records::integer(product, "activeStatus") == -1;
}

}  // namespace ProductRow
