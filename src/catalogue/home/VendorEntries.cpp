/*
 * Turns the server's vendor answer into map entries, keeping its order and dropping every record
 * without a fetch address.
 */
#include "src/catalogue/home/VendorEntries.h"

#include "platform/foundation/Json.h"
#include "src/core/Records.h"

namespace VendorEntries {

std::vector<VendorEntry> read(const Json& answer)
{
    std::vector<VendorEntry> entries;
    if (!answer.is_array())
        return entries;
    for (const Json& record : answer) {
        const Json& address = Records::field(record, "fetchAddress");
        // Only a non-empty string counts as a place to show.
        if (!address.is_string() || address.get_ref<const std::string&>().empty())
            continue;
        entries.push_back(
            {address.get<std::string>(), Records::textOrEmpty(record, "name"), Records::textOrEmpty(record, "vendor")});
    }
    return entries;
}

}  // namespace VendorEntries
