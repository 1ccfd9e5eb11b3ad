#pragma once
// How the platform reads a dynamic value as a number, a truth value or a text, the way
// NSNumber and NSString answer intValue, boolValue, doubleValue and description; and how
// a dictionary or list that came from outside is read without throwing, whatever arrived
// (a missing key, JSON null, a record that is no dictionary, a number for a text).
#include "platform/foundation/BoundedText.h"
#include "platform/foundation/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A number as itself (a real truncated toward zero), a boolean as 0 or 1, a text by its
// leading decimal integer ("12abc" -> 12, " -3" -> -3, "abc" -> 0); anything else 0.
std::int64_t integerValue(const Json& value);
// A number as itself, a boolean as 0 or 1, a text by its leading decimal number; else 0.
double doubleValue(const Json& value);
// A number: not zero. A boolean: itself. A text: true when, after leading white space,
// it starts with Y, y, T, t or a digit 1-9 (after optional zeros and a sign). Else false.
bool boolValue(const Json& value);

// The platform's description of a value (what "%@" prints): a text as itself, a number
// in its shortest form, a boolean as 1 or 0, JSON null as "<null>", a dictionary as
// "{\n    key = value;\n}" and an array as "(\n    value,\n    value\n)".
std::string description(const Json& value);
// The same description written into `out`, which keeps as much of it as its limit allows.
void describe(const Json& value, BoundedText& out);

// Whether a boolean reads as a text: a value a server sent keeps its booleans apart; one
// that user defaults hold is an NSNumber, whose text is "1" or "0".
enum class BooleanText { None, AsNumber };
// A text as itself, a number as its description ("42", "2.5"); a boolean per `booleans`;
// none for anything else (JSON null, a collection, data).
std::optional<std::string> textValue(const Json& value, BooleanText booleans = BooleanText::None);

// The value under `key`; JSON null when `record` is no dictionary or lacks the key.
const Json& field(const Json& record, std::string_view key);
// The element at `index`; JSON null when `list` is no array or is too short.
const Json& element(const Json& list, std::size_t index);
// The field read by textValue (booleans none).
std::optional<std::string> text(const Json& record, std::string_view key);
// The field read by integerValue; `fallback` when it is missing or JSON null.
std::int64_t integer(const Json& record, std::string_view key, std::int64_t fallback = 0);
// The field read by doubleValue; `fallback` when it is missing or JSON null.
double number(const Json& record, std::string_view key, double fallback = 0);

}  // namespace platform
