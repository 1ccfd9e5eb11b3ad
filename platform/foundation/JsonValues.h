#pragma once
// How the platform reads a dynamic value as a number, a truth value or a text, the way
// NSNumber and NSString answer intValue, boolValue, doubleValue and description.
#include "platform/foundation/Json.h"

#include <cstdint>
#include <string>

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

} // namespace platform
