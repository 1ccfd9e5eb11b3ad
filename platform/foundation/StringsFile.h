#pragma once
// String tables (".strings" files): either the text form
//     /* comment */
//     "key" = "value";
// in UTF-8, or a property-list dictionary of texts (XML or binary).
#include "platform/foundation/JsonFwd.h"
#include "platform/foundation/NSData.h"

#include <optional>
#include <string>

namespace platform {

// The table as a dictionary of texts; none when the bytes are not a string table.
std::optional<Json> parseStringsTable(const NSData& data);

}  // namespace platform
