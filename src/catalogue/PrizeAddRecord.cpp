/*
 * Builds the gift-request record from the product's id, the stored device identifier and a
 * customer telephone.
 */
#include "src/catalogue/PrizeAddRecord.h"

#include "platform/foundation/NSUserDefaults.h"
#include "src/core/Keys.h"
#include "src/core/Records.h"
#include "src/core/WyConfig.h"

namespace PrizeAddRecord {
namespace {

}  // namespace

std::string deviceIdentifier()
{
    // A missing identifier becomes empty text rather than an error.
    return NSUserDefaults::standardUserDefaults().stringForKey(DefaultsKey::uduuid).value_or("");
}

std::string configuredTelephone()
{
    return WyConfig::currentConfig().phoneNumber().value_or("");
}

Json make(const Json& product, const std::string& customerTelephone)
{
    // The id is copied in whatever form Records::field returns it from the product.
    return Json{{"productId", Records::field(product, "id")}, {"imei", deviceIdentifier()},
        {"customerTelephone", customerTelephone}};
}

}  // namespace PrizeAddRecord
