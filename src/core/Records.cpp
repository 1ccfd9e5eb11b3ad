#include "src/core/Records.h"

#include "platform/foundation/JsonValues.h"

namespace Records {
namespace {
const Json& nullValue()
{
    static const Json null;
    return null;
}
}  // namespace

const Json& field(const Json& record, std::string_view key)
{
    if (!record.is_object())
        return nullValue();
    auto found = record.find(std::string(key));
    return found == record.end() ? nullValue() : *found;
}

const Json& element(const Json& list, std::size_t index)
{
    if (!list.is_array() || index >= list.size())
        return nullValue();
    return list[index];
}

std::optional<std::string> text(const Json& record, std::string_view key)
{
    const Json& value = field(record, key);
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number())
        return platform::description(value);
    return std::nullopt;
}

std::string textOrEmpty(const Json& record, std::string_view key)
{
    return text(record, key).value_or("");
}

std::int64_t integer(const Json& record, std::string_view key, std::int64_t fallback)
{
    const Json& value = field(record, key);
    return value.is_null() ? fallback : platform::integerValue(value);
}

double number(const Json& record, std::string_view key, double fallback)
{
    const Json& value = field(record, key);
    return value.is_null() ? fallback : platform::doubleValue(value);
}

const Json& content(const Json& answer)
{
    return field(answer, "content");
}

std::optional<std::string> productImagePath(const Json& product, int type)
{
    const Json& images = field(product, "productImages");
    if (!images.is_array())
        return std::nullopt;
    for (const Json& image : images) {
        const Json& imageType = field(image, "type");
        if ((imageType.is_number() || imageType.is_string()) && platform::integerValue(imageType) == type)
            if (std::optional<std::string> path = text(image, "path"))
                return path;
    }
    return std::nullopt;
}

}  // namespace Records
