#pragma once
// Property lists (libplist): files of dictionaries, and the mapping between property-list
// values and Json values.
//
//   plist          Json
//   dict           object          array    array
//   string         string          integer  integer
//   real           real            boolean  boolean
//   data           binary          date     real: seconds since 1970-01-01 UTC
//
// A property list has no null: a Json value holding null anywhere cannot become one.
#include "platform/foundation/JsonFwd.h"
#include "platform/foundation/NSData.h"

#include <optional>
#include <string>

namespace platform {

enum class PropertyListFormat { xml, binary };

// The value of a property list in XML or binary form, or none for anything else (a text
// or key that is not UTF-8 included).
std::optional<Json> propertyListFromData(const NSData& data);
// The property list's bytes, or none when the value holds a null (or a key collides).
std::optional<NSData> dataFromPropertyList(const Json& value, PropertyListFormat format);

// A file whose root is a dictionary (NSDictionary dictionaryWithContentsOfFile:); none
// when the file is missing, unreadable, malformed or has another root.
std::optional<Json> dictionaryWithContentsOfFile(const std::string& path);
// Writes a property list file (atomically: temporary file, then rename). False when the
// value cannot be a property list or the file cannot be written.
bool writePropertyListToFile(const Json& value, const std::string& path, bool atomically = true,
    PropertyListFormat format = PropertyListFormat::xml);

}  // namespace platform
