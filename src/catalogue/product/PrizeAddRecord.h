#pragma once
// PrizeAddRecord: the body of a gift request ("prize/add"), built by the application.
#include "platform/foundation/JsonFwd.h"
#include "src/core/RecordsBuilt.h"

#include <optional>
#include <string>

namespace PrizeAddRecord {

// This device's identifier as the server knows it ("imei"): the one stored at the first
// launch; the empty text when none is stored.
std::string deviceIdentifier();

// The customer telephone of an ordinary gift: the configured phone number, or the empty
// text when none is set.
std::string configuredTelephone();

// The record: "productId" (the product's "id" as received), "imei" (this device) and
// "customerTelephone"; with the codes of a survey answered on this page, "gender", "age"
// and "job" as well (each only when its group was answered).
Json make(const Json& product, const std::string& customerTelephone,
    const std::optional<Records::SurveyAnswers>& survey = std::nullopt);

}  // namespace PrizeAddRecord
