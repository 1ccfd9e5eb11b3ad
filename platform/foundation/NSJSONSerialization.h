#pragma once
// JSON text in and out, as the platform's JSON serialisation does it.
//
// Reading is strict: the text must be one JSON object or array (no bare scalar, no
// comments, no trailing commas, valid UTF-8, nested at most platform::maxJsonNesting
// levels deep); anything else gives no value. Numbers and texts are kept as they came;
// JSON null stays a value of its own.
//
// Writing takes an object or an array. The pretty form indents by two spaces and puts
// " : " between key and value:
//     {
//       "a" : 1,
//       "b" : [
//         "x"
//       ]
//     }
// An empty container is written "{\n\n}" / "[\n\n]" in the pretty form, "{}" / "[]"
// otherwise; "/" is written "\/". A value that cannot be JSON (a top-level scalar, a
// number that is not finite, bytes, a text that is not UTF-8) gives no text.
#include "platform/foundation/JsonFwd.h"
#include "platform/foundation/NSData.h"

#include <optional>
#include <string>
#include <string_view>

class NSJSONSerialization {
public:
    static std::optional<Json> JSONObjectWithData(const NSData& data);
    static std::optional<Json> JSONObjectWithString(std::string_view text);

    static std::optional<std::string> stringWithJSONObject(const Json& value, bool prettyPrinted);
    static std::optional<NSData> dataWithJSONObject(const Json& value, bool prettyPrinted);
    static bool isValidJSONObject(const Json& value);
};
