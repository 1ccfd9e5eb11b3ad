/*
 * Implements the record helpers: textOrEmpty and productImagePath read through the shared platform
 * readers, and contentList gives an empty array in place of a malformed "content".
 */
#include "src/core/Records.h"

#include "src/core/Utilities.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonValues.h"

namespace Records {

std::string textOrEmpty(const Json& record, std::string_view key)
{
    return text(record, key).value_or("");
}

const Json& contentList(const Json& answer)
{
    // Static, so the reference returned for a malformed answer stays valid after the call.
    static const Json none = Json::array();
    const Json& content = field(answer, "content");
    return Utilities::isValidArray(content) ? content : none;
}

std::optional<std::string> productImagePath(const Json& product, int type)
{
    const Json& images = field(product, "productImages");
    if (!images.is_array())
        return std::nullopt;
    for (const Json& image : images) {
        const Json& imageType = field(image, "type");
        // A type sent as a number or as a text such as "2" counts, and an image of the type
        // without a path is passed over.
        if ((imageType.is_number() || imageType.is_string()) && platform::integerValue(imageType) == type)
            if (std::optional<std::string> path = text(image, "path"))
                return path;
    }
    return std::nullopt;
}

}  // namespace Records
