#pragma once
// PrizeAddRecord: the body of a gift request ("prize/add"), built by the application.
#include "platform/foundation/JsonFwd.h"

#include <string>

namespace PrizeAddRecord {

// This device's identifier as the server knows it ("imei"): the one stored at the first
// launch; the empty text when none is stored.
std::string deviceIdentifier();

// The customer telephone of an ordinary gift: the configured phone number, or the empty
// text when none is set.
std::string configuredTelephone();

// The three-key record: "productId" (the product's "id" as received), "imei" (this
// device) and "customerTelephone".
Json make(const Json& product, const std::string& customerTelephone);

}  // namespace PrizeAddRecord
