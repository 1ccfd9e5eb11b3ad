#pragma once
// The vendor entries of a city as the server lists them for the map ("product/vendor"): a
// bare array of VendorRecord objects, one per product, naming where the gift is fetched,
// what it is and from whom.
#include "platform/foundation/JsonFwd.h"

#include <string>
#include <vector>

struct VendorEntry {
    std::string address;  // "fetchAddress"
    std::string name;     // the product's "name"
    std::string vendor;   // the vendor's name
};

namespace VendorEntries {

// The entries of the answer, in its order. An answer that is not an array lists none;
// an element that is not an object, or whose "fetchAddress" is not a text holding
// something, has no place to show and is left out. A missing name or vendor reads as the
// empty text.
std::vector<VendorEntry> read(const Json& answer);

}  // namespace VendorEntries
