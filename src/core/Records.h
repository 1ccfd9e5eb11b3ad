#pragma once
// Reading the server's records. Records are plain JSON dictionaries keyed by the server's
// field names (CityRecord, ProductRecord, PrizeRecord ...); these helpers read a field
// without throwing, whatever arrived: a missing key, JSON null, a record that is no
// dictionary, a number where a text was expected.
#include "platform/foundation/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Records {

// The field's value; JSON null when the record is no dictionary or lacks the key.
const Json& field(const Json& record, std::string_view key);
// The element at `index`; JSON null when `list` is no array or is too short.
const Json& element(const Json& list, std::size_t index);

// A text field as itself, a number as its decimal text; none for anything else.
std::optional<std::string> text(const Json& record, std::string_view key);
// As `text`, the empty text for none.
std::string textOrEmpty(const Json& record, std::string_view key);
// A number, a boolean or a numeric text read as an integer ("42" and 42 give 42);
// `fallback` when the field is missing or JSON null.
std::int64_t integer(const Json& record, std::string_view key, std::int64_t fallback = 0);
// A number or a numeric text read as a real; `fallback` when missing or JSON null.
double number(const Json& record, std::string_view key, double fallback = 0);

// The list answer's records: its "content" (isValidArray: decides whether it is a list).
const Json& content(const Json& answer);

// The relative path of the first image of `type` in a product's "productImages"
// (0: the list image, 2: the product-page image); none when it has no such image.
std::optional<std::string> productImagePath(const Json& product, int type);

}  // namespace Records
