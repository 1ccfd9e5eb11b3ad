#pragma once
// Reading the server's records. Records are plain JSON dictionaries keyed by the server's
// field names (CityRecord, ProductRecord, PrizeRecord ...); these helpers read a field
// without throwing, whatever arrived: a missing key, JSON null, a record that is no
// dictionary, a number where a text was expected.
#include "platform/foundation/JsonFwd.h"
#include "platform/foundation/JsonValues.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Records {

// The readers every dynamic value shares (platform/foundation/JsonValues.h): field,
// element, text (a number as its decimal text), integer and number (with a fallback for
// a missing field or JSON null).
using platform::element;
using platform::field;
using platform::integer;
using platform::number;
using platform::text;

// As `text`, the empty text for none.
std::string textOrEmpty(const Json& record, std::string_view key);
// The records of a list answer: its "content" when that is a list (an array with at least
// one entry, Utilities::isValidArray), else an empty array. Every list answer is read
// through here, so a missing, null or malformed "content" is never indexed.
const Json& contentList(const Json& answer);

// The relative path of the first image of `type` in a product's "productImages"
// (0: the list image, 2: the product-page image); none when it has no such image.
std::optional<std::string> productImagePath(const Json& product, int type);

}  // namespace Records
