/*
 * Gathers the device identifier and the configured phone number that a gift request carries, and
 * hands them with the product's id to Records::makePrizeAddRecord.
 */
#include "src/catalogue/product/PrizeAddRecord.h"

#include "platform/foundation/NSUserDefaults.h"
#include "src/core/Keys.h"
#include "src/core/Records.h"
#include "src/core/WyConfig.h"

namespace PrizeAddRecord {

std::string deviceIdentifier()
{
    // A missing stored value becomes the empty text, and the record then carries that as its
    // "imei".
    return NSUserDefaults::standardUserDefaults().stringForKey(DefaultsKey::uduuid).value_or("");
}

std::string configuredTelephone()
{
    return WyConfig::currentConfig().phoneNumber().value_or("");
}

Json make(
    const Json& product, const std::string& customerTelephone, const std::optional<Records::SurveyAnswers>& survey)
{
    return Records::makePrizeAddRecord(Records::field(product, "id"), deviceIdentifier(), customerTelephone, survey);
}

}  // namespace PrizeAddRecord
