// Fuzz harness: bytes read as a property list in either form (settings and caches the
// application keeps, files a server may hand over); a value that was read is written back
// in both forms and read again, as the caches do.
#include "fuzz/FuzzCheck.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (platform::setLogToStandardError(false), true);
    (void)quiet;
    std::optional<Json> value = platform::propertyListFromData(NSData(data, data + size));
    if (!value)
        return 0;
    for (auto format : {platform::PropertyListFormat::xml, platform::PropertyListFormat::binary}) {
        std::optional<NSData> written = platform::dataFromPropertyList(*value, format);
        fuzzCheck(written.has_value(), "a property list that was read cannot be written");
        fuzzCheck(platform::propertyListFromData(*written).has_value(), "a written property list cannot be read back");
    }
    return 0;
}
