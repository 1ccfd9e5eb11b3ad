/*
 * Converts between property-list bytes or files and Json values through libplist node trees.
 * Reading checks the size and nesting of the bytes before libplist parses them, then `toJson`
 * walks the parsed tree recursively. Writing has `fromJson` build a tree, which is then serialized
 * as XML or binary. On either side, a single node that cannot be converted (a text that is not
 * UTF-8, a null, a container nested too deep) makes the whole result none rather than a partial
 * value. The file functions chain these with `dataWithContentsOfFile` and `writeDataToFile`.
 */
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyListNesting.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <plist/plist.h>

namespace platform {

namespace {

// Seconds between the Unix epoch and the property lists' reference date, 2001-01-01 UTC.
constexpr double referenceDateOffset = 978307200.0;

// Frees a whole node tree, so a container that is half built or already parsed is released on
// every early return.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

std::optional<Json> toJson(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Json(b != 0);
    }
    // The 64 bits are taken as a signed integer. A value above INT64_MAX therefore reads back
    // negative, which is why `fromJson` writes such values as reals.
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        return Json(static_cast<std::int64_t>(v));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return Json(d);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        std::string value(text ? text : "", text ? length : 0);
        // A Json text is UTF-8: anything else could not be written again (nor dumped).
        if (!isValidUtf8(value))
            return std::nullopt;
        return Json(std::move(value));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes);
        return Json::binary(NSData(begin, begin + (bytes ? length : 0)));
    }
    // Dates count from 2001, so the offset turns them into Unix seconds. For example, sec 0 and
    // usec 500000 give 978307200.5.
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        return Json(referenceDateOffset + sec + usec / 1e6);
    }
    case PLIST_UID: {
        uint64_t v = 0;
        plist_get_uid_val(node, &v);
        return Json::object({{"CF$UID", v}});
    }
    // One item that cannot be converted fails the whole array.
    case PLIST_ARRAY: {
        Json array = Json::array();
        uint32_t n = plist_array_get_size(node);
        for (uint32_t i = 0; i < n; ++i) {
            auto item = toJson(plist_array_get_item(node, i));
            if (!item)
                return std::nullopt;
            array.push_back(std::move(*item));
        }
        return array;
    }
    case PLIST_DICT: {
        Json dict = Json::object();
        // The keys handed out by the iterator are copied and then freed with `std::free`, as is
        // the iterator itself, on both the error path and the end path; a null key marks the end.
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iter, &key, &value);
            if (!key)
                break;
            std::string name(key);
            std::free(key);
            // A key that is not UTF-8, or a missing value, fails the whole dictionary.
            auto item = value && isValidUtf8(name) ? toJson(value) : std::nullopt;
            if (!item) {
                std::free(iter);
                return std::nullopt;
            }
            dict[name] = std::move(*item);
        }
        std::free(iter);
        return dict;
    }
    default: return std::nullopt;
    }
}

// Returns a new tree owned by the caller, or nullptr for a null, a discarded value, or a container
// at or past the depth limit. Items already appended to a parent are freed with it through its
// PlistPtr.
plist_t fromJson(const Json& value, int depth = 0)
{
    // Containers nest no deeper than a reader accepts: what we write, we can read back.
    const bool container = value.is_array() || value.is_object();
    // The root container is at depth 0, so containers at depths 0 to 511 (512 levels) are
    // accepted, matching what the nesting check allows on reading.
    if (container && depth >= maxPropertyListNesting)
        return nullptr;
    switch (value.type()) {
    case Json::value_t::boolean: return plist_new_bool(value.get<bool>() ? 1 : 0);
    // A negative integer keeps its bits in the unsigned cast; for example, -1 becomes all ones,
    // and `toJson` reads it back as -1.
    case Json::value_t::number_integer: return plist_new_uint(static_cast<uint64_t>(value.get<std::int64_t>()));
    case Json::value_t::number_unsigned: {
        auto v = value.get<std::uint64_t>();
        // libplist writes integers as signed 64 bits; a larger one stays exact only as a real.
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return plist_new_real(static_cast<double>(v));
        return plist_new_uint(v);
    }
    case Json::value_t::number_float: return plist_new_real(value.get<double>());
    case Json::value_t::string: return plist_new_string(value.get_ref<const std::string&>().c_str());
    case Json::value_t::binary: {
        const auto& bytes = value.get_binary();
        return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    case Json::value_t::array: {
        PlistPtr array(plist_new_array());
        for (const auto& item : value) {
            plist_t node = fromJson(item, depth + 1);
            if (!node)
                return nullptr;
            plist_array_append_item(array.get(), node);
        }
        return array.release();
    }
    case Json::value_t::object: {
        PlistPtr dict(plist_new_dict());
        for (auto it = value.begin(); it != value.end(); ++it) {
            plist_t node = fromJson(it.value(), depth + 1);
            if (!node)
                return nullptr;
            plist_dict_set_item(dict.get(), it.key().c_str(), node);
        }
        return dict.release();
    }
    default:  // null, discarded
        return nullptr;
    }
}

}  // namespace

std::optional<Json> propertyListFromData(const NSData& data)
{
    // `plist_from_memory` takes a 32-bit length, so larger data is refused, and empty data is
    // refused without parsing.
    if (data.empty() || data.size() > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    // The nesting is checked on the raw bytes before libplist parses them, so a deeply nested
    // input never reaches its recursive reader.
    if (!propertyListNestingWithin(data, maxPropertyListNesting)) {
        logLine("property list: refused, nested deeper than " + std::to_string(maxPropertyListNesting) +
            " levels or its tables are broken");
        return std::nullopt;
    }
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(data.data()), static_cast<uint32_t>(data.size()), &root);
    if (!root)
        return std::nullopt;
    // Takes ownership of the root before converting, so the tree is freed whichever way `toJson`
    // returns.
    PlistPtr owner(root);
    return toJson(root);
}

std::optional<NSData> dataFromPropertyList(const Json& value, PropertyListFormat format)
{
    PlistPtr root(fromJson(value));
    if (!root)
        return std::nullopt;
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == PropertyListFormat::binary)
        plist_to_bin(root.get(), &bytes, &length);
    else
        plist_to_xml(root.get(), &bytes, &length);
    // No buffer means libplist could not serialize the tree.
    if (!bytes)
        return std::nullopt;
    NSData data(bytes, bytes + length);
    // The libplist buffer is copied into the NSData and then released.
    std::free(bytes);
    return data;
}

std::optional<Json> dictionaryWithContentsOfFile(const std::string& path)
{
    auto data = dataWithContentsOfFile(path);
    if (!data)
        return std::nullopt;
    auto value = propertyListFromData(*data);
    // Any root other than a dictionary yields none, even when the file parses.
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

bool writePropertyListToFile(const Json& value, const std::string& path, bool atomically, PropertyListFormat format)
{
    auto data = dataFromPropertyList(value, format);
    // When conversion fails, nothing is written, so an existing file stays as it was.
    return data && writeDataToFile(*data, path, atomically);
}

}  // namespace platform
