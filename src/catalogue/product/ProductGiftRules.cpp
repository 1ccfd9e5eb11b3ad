/*
 * Reads gift rules from product records and server answers through Records accessors, keeping each
 * rule in one small function. The page image comes from the typed image list, with "imagePath" as
 * the fallback. refusalOf turns MessageAnswer's reading into three outcomes: granted, refused, or
 * neither.
 */
#include "src/catalogue/product/ProductGiftRules.h"

#include "platform/foundation/Text.h"
#include "src/core/MessageAnswer.h"
#include "src/core/Records.h"
#include "src/core/RecordsAddresses.h"

namespace ProductGift {
namespace {

constexpr int kPhoneCreditCategory = 3;
constexpr int kPageImageType = 2;
constexpr std::size_t kAddressLabelLength = 3;

}  // namespace

bool isPhoneCredit(bool check, const Json& product)
{
    return check || Records::integer(product, "categoryId") == kPhoneCreditCategory;
}

bool requiresShare(const Json& product)
{
    return Records::integer(product, "forceShare") == 1;
}

bool hasGiftsLeft(const Json& product)
{
    return Records::integer(product, "surplusNumber") != 0;
}

bool shareSucceeded(const Json& shareResult)
{
    return Records::integer(shareResult, "isNeedShare") == 1;
}

std::optional<std::string> pageImagePath(const Json& product)
{
    const Json& images = Records::field(product, "productImages");
    if (images.is_array()) {
        // The scan runs from the end, so the last entry of type 2 wins; entries without "type"
        // read as -1 and never match.
        for (auto it = images.rbegin(); it != images.rend(); ++it) {
            if (Records::integer(*it, "type", -1) != kPageImageType)
                continue;
            std::string path = Records::textOrEmpty(*it, "path");
            if (!path.empty())
                return path;
            // A last type-2 entry with an empty path ends the scan and goes to the fallback, so an
            // earlier type-2 entry is not tried.
            break;
        }
    }
    std::string fallback = Records::textOrEmpty(product, "imagePath");
    if (fallback.empty())
        return std::nullopt;
    return fallback;
}

std::string fetchAddress(const Json& product)
{
    // The first three characters are dropped, so "地址：" followed by a place leaves only the place;
    // when substringFromIndex gives none, the result is the empty text.
    return platform::substringFromIndex(Records::textOrEmpty(product, "simpleAddress"), kAddressLabelLength)
        .value_or("");
}

std::optional<NSURL> pageImageURL(const Json& product)
{
    std::optional<std::string> path = pageImagePath(product);
    if (!path)
        return std::nullopt;
    return Records::urlWithEscapesDecoded(Records::imageURL(*path));
}

std::optional<std::string> refusalOf(const ServiceAnswer& answer)
{
    const MessageAnswer read = MessageAnswer::of(true, answer, MessageAnswer::NonTextMessage::ReadAsShown);
    // Granted comes back as the empty text, which callers tell apart from a refusal by checking
    // empty().
    if (read.isDone())
        return std::string();
    if (read.isRefused())
        return read.refusal();
    return std::nullopt;
}

}  // namespace ProductGift
