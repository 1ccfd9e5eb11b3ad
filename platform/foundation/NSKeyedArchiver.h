#pragma once
// Keyed archives: a value (array, dictionary, text, number, boolean, bytes, null) made
// into bytes and back, in the platform's keyed-archive layout (a binary property list
// with "$archiver", "$version", "$top" and an "$objects" table linked by UIDs).
#include "platform/foundation/JsonFwd.h"
#include "platform/foundation/NSData.h"

#include <optional>

class NSKeyedArchiver {
public:
    static NSData archivedDataWithRootObject(const Json& root);
};

class NSKeyedUnarchiver {
public:
    // The archived value; none for bytes that are not a keyed archive (garbage, another
    // property list, a broken object table).
    static std::optional<Json> unarchiveObjectWithData(const NSData& data);
};
