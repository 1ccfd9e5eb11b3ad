#pragma once
// How deeply a property list's arrays and dictionaries nest, measured without building
// it. libplist reads both forms recursively, so a file nested many thousand levels deep
// would overflow the stack inside the library: such a file is refused before it gets
// there.
#include "platform/foundation/NSData.h"

namespace platform {

// The deepest nesting any property list of ours may have.
constexpr int maxPropertyListNesting = 512;

// True when the XML or binary property list in `data` nests at most `limit` containers
// deep. A binary list whose tables cannot be followed, whose containers hold themselves,
// or whose dictionary keys are no text or hold a NUL character (libplist stops the
// process on such a key) is refused too.
bool propertyListNestingWithin(const NSData& data, int limit);

}  // namespace platform
