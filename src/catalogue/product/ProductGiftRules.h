#pragma once
// What a product record decides about its gift: which road the gift takes (phone credit
// or an ordinary gift fetched at the vendor), whether a successful share is required,
// whether any gifts are left, which image the product page shows and where the gift is
// fetched; and what the server's answer to a gift request says. Every screen asks these questions here, so
// they are answered one way.
#include "platform/foundation/Json.h"
#include "platform/foundation/NSURL.h"
#include "src/core/ServiceAnswer.h"

#include <optional>
#include <string>

namespace ProductGift {

// Phone credit: opened from the home list's phone-credit category (`check`) or of
// category 3. Such a gift asks for a mobile number instead of being fetched.
bool isPhoneCredit(bool check, const Json& product);

// "forceShare" 1: the gift is granted only after a successful share.
bool requiresShare(const Json& product);

// "surplusNumber" is not 0 (a missing count counts as 0).
bool hasGiftsLeft(const Json& product);

// Whether a share-result notification's object (ShareResultRecord) tells of a successful
// share: "isNeedShare" reads as 1. A missing or unreadable result is no success.
bool shareSucceeded(const Json& shareResult);

// The product page's image: the "path" of the last "productImages" entry of type 2, or
// "imagePath" when there is none (or its path is empty); none without either.
std::optional<std::string> pageImagePath(const Json& product);

// Where the gift is fetched: "simpleAddress" without its three-character label ("地址：").
// Of a text of three characters or fewer nothing remains: the empty text. The home list
// and the success panel both show this.
std::string fetchAddress(const Json& product);

// That image's address below the image base, its percent escapes decoded where the
// decoded text is still an address (as received otherwise).
std::optional<NSURL> pageImageURL(const Json& product);

// The refusal a gift request's answer carries, by the "message" rule read as the page
// shows it (MessageAnswer, NonTextMessage::ReadAsShown): the empty text when the gift was
// granted (no "message", an empty one or JSON null), the text or a number's digits when
// refused, none when the answer says neither (no dictionary, a "message" of another kind).
std::optional<std::string> refusalOf(const ServiceAnswer& answer);

}  // namespace ProductGift
