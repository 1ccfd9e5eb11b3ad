/*
 * Converts Json values to and from keyed archives in binary property-list form, using libplist.
 * Encoder flattens the value tree into a "$objects" array, in which containers refer to their
 * members and class entries by UID index. archivedDataWithRootObject wraps that array with
 * "$version", "$archiver" and a "$top" root reference. For decoding, the property list is read
 * into Json, where UIDs appear as {"CF$UID": n}. Decoder then follows those references from the
 * root back into a Json tree, refusing anything it cannot resolve.
 */
#include "platform/foundation/NSKeyedArchiver.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"

#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <plist/plist.h>
#include <string>

namespace {

// Frees the libplist nodes held by PlistPtr. A node handed to an array or dictionary is released
// from its pointer first, since the container then owns it.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// Builds the "$objects" table; index 0 is the "$null" marker as in the platform's archives.
class Encoder {
public:
    Encoder() : objects_(plist_new_array()) { plist_array_append_item(objects_.get(), plist_new_string("$null")); }

    // Returns the index of the value's slot in "$objects". Members are encoded before their
    // container. For a fresh encoder, [true] puts true at 1, the array's dictionary at 2 and the
    // NSArray class entry at 3, and returns 2.
    uint64_t encode(const Json& value)
    {
        switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded: return instanceOf("NSNull", PlistPtr(plist_new_dict()));
        case Json::value_t::boolean: return append(plist_new_bool(value.get<bool>() ? 1 : 0));
        case Json::value_t::number_integer:
            // The signed value is stored through its unsigned bit pattern.
            return append(plist_new_uint(static_cast<uint64_t>(value.get<std::int64_t>())));
        case Json::value_t::number_unsigned: {
            auto v = value.get<std::uint64_t>();
            // Unsigned values above the largest int64 are stored as reals instead.
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return append(plist_new_real(static_cast<double>(v)));
            return append(plist_new_uint(v));
        }
        case Json::value_t::number_float: return append(plist_new_real(value.get<double>()));
        case Json::value_t::string: return append(plist_new_string(value.get_ref<const std::string&>().c_str()));
        case Json::value_t::binary: {
            const auto& bytes = value.get_binary();
            return append(plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }
        case Json::value_t::array: {
            PlistPtr uids(plist_new_array());
            for (const auto& item : value)
                plist_array_append_item(uids.get(), plist_new_uid(encode(item)));
            PlistPtr object(plist_new_dict());
            plist_dict_set_item(object.get(), "NS.objects", uids.release());
            return instanceOf("NSArray", std::move(object));
        }
        case Json::value_t::object: {
            PlistPtr keys(plist_new_array());
            PlistPtr values(plist_new_array());
            for (auto it = value.begin(); it != value.end(); ++it) {
                // Each key is encoded as its own string object, so keys and values line up by
                // position in the two lists.
                plist_array_append_item(keys.get(), plist_new_uid(encode(Json(it.key()))));
                plist_array_append_item(values.get(), plist_new_uid(encode(it.value())));
            }
            PlistPtr object(plist_new_dict());
            plist_dict_set_item(object.get(), "NS.keys", keys.release());
            plist_dict_set_item(object.get(), "NS.objects", values.release());
            return instanceOf("NSDictionary", std::move(object));
        }
        }
        return 0;
    }

    // Hands the table to the caller, which then owns it. The encoder holds nothing afterwards, so
    // no encode may follow.
    plist_t releaseObjects() { return objects_.release(); }

private:
    uint64_t append(plist_t node)
    {
        plist_array_append_item(objects_.get(), node);
        // The new item is last, so its index is the size minus one.
        return plist_array_get_size(objects_.get()) - 1;
    }

    uint64_t instanceOf(const std::string& className, PlistPtr object)
    {
        // The object's slot comes first, its class after it, as the platform writes them.
        uint64_t index = append(object.release());
        // The slot is fetched back after append because the released dictionary is now owned by
        // the table.
        plist_t stored = plist_array_get_item(objects_.get(), static_cast<uint32_t>(index));
        plist_dict_set_item(stored, "$class", plist_new_uid(classIndex(className)));
        return index;
    }

    uint64_t classIndex(const std::string& className)
    {
        // Each class name gets one entry, which every later instance reuses through classes_.
        auto found = classes_.find(className);
        if (found != classes_.end())
            return found->second;
        plist_t entry = plist_new_dict();
        plist_dict_set_item(entry, "$classname", plist_new_string(className.c_str()));
        plist_t chain = plist_new_array();
        plist_array_append_item(chain, plist_new_string(className.c_str()));
        plist_array_append_item(chain, plist_new_string("NSObject"));
        plist_dict_set_item(entry, "$classes", chain);
        return classes_[className] = append(entry);
    }

    PlistPtr objects_;
    std::map<std::string, uint64_t> classes_;
};

// Resolves UIDs ({"CF$UID": n} once read into Json) through the "$objects" table.
class Decoder {
public:
    explicit Decoder(const Json& objects) : objects_(objects) {}

    std::optional<Json> decodeReference(const Json& reference, int depth)
    {
        // A reference must be a one-key object whose "CF$UID" is an integer. Anything else fails
        // the whole decode.
        if (!reference.is_object() || reference.size() != 1 || !reference.contains("CF$UID") ||
            !reference["CF$UID"].is_number_integer())
            return std::nullopt;
        auto index = reference["CF$UID"].get<std::int64_t>();
        // The depth limit bounds recursion. A chain of references that loops back on itself ends
        // in none after 256 levels instead of recursing forever.
        if (index < 0 || static_cast<std::size_t>(index) >= objects_.size() || depth > maxDepth)
            return std::nullopt;
        // Index 0 is the "$null" slot and stands for null.
        if (index == 0)
            return Json(nullptr);
        return decodeObject(objects_[static_cast<std::size_t>(index)], depth + 1);
    }

private:
    static constexpr int maxDepth = 256;

    std::optional<Json> decodeObject(const Json& object, int depth)
    {
        if (!object.is_object())
            return object;  // texts, numbers, booleans and bytes are stored as they are
        auto className = classNameOf(object);
        // Every dictionary needs a resolvable "$class"; without one it is refused.
        if (!className)
            return std::nullopt;
        if (*className == "NSNull")
            return Json(nullptr);
        // Mutable and immutable class names decode the same way, though the encoder writes only
        // NSArray and NSDictionary.
        if (*className == "NSArray" || *className == "NSMutableArray") {
            auto items = decodeList(object, "NS.objects", depth);
            return items;
        }
        if (*className == "NSDictionary" || *className == "NSMutableDictionary") {
            auto keys = decodeList(object, "NS.keys", depth);
            auto values = decodeList(object, "NS.objects", depth);
            // Keys and values are matched by position, so both lists must resolve and have equal
            // length.
            if (!keys || !values || keys->size() != values->size())
                return std::nullopt;
            Json dict = Json::object();
            for (std::size_t i = 0; i < keys->size(); ++i) {
                if (!(*keys)[i].is_string())
                    return std::nullopt;
                // Non-string keys are refused, and a repeated key keeps the value that comes last.
                dict[(*keys)[i].get<std::string>()] = (*values)[i];
            }
            return dict;
        }
        if (*className == "NSMutableString" || *className == "NSString") {
            if (object.contains("NS.string") && object["NS.string"].is_string())
                return object["NS.string"];
            return std::nullopt;
        }
        if (*className == "NSMutableData" || *className == "NSData") {
            if (object.contains("NS.data") && object["NS.data"].is_binary())
                return object["NS.data"];
            return std::nullopt;
        }
        return std::nullopt;  // a class this platform does not know
    }

    std::optional<std::string> classNameOf(const Json& object)
    {
        if (!object.contains("$class"))
            return std::nullopt;
        const Json& reference = object["$class"];
        if (!reference.is_object() || !reference.contains("CF$UID") || !reference["CF$UID"].is_number_integer())
            return std::nullopt;
        auto index = reference["CF$UID"].get<std::int64_t>();
        // Index 0 is the null marker and cannot name a class.
        if (index <= 0 || static_cast<std::size_t>(index) >= objects_.size())
            return std::nullopt;
        const Json& entry = objects_[static_cast<std::size_t>(index)];
        if (!entry.is_object() || !entry.contains("$classname") || !entry["$classname"].is_string())
            return std::nullopt;
        return entry["$classname"].get<std::string>();
    }

    std::optional<Json> decodeList(const Json& object, const char* key, int depth)
    {
        // A missing or non-array list, or any member that fails, refuses the object.
        if (!object.contains(key) || !object[key].is_array())
            return std::nullopt;
        Json items = Json::array();
        for (const auto& reference : object[key]) {
            auto item = decodeReference(reference, depth);
            if (!item)
                return std::nullopt;
            items.push_back(std::move(*item));
        }
        return items;
    }

    // Only a reference to the table, so the Json it points to must outlive the decoder, as plist
    // does in unarchiveObjectWithData.
    const Json& objects_;
};

}  // namespace

NSData NSKeyedArchiver::archivedDataWithRootObject(const Json& root)
{
    Encoder encoder;
    // The root is encoded before the archive dictionary exists, since its index goes into "$top".
    uint64_t rootIndex = encoder.encode(root);
    PlistPtr archive(plist_new_dict());
    plist_dict_set_item(archive.get(), "$version", plist_new_uint(100000));
    plist_dict_set_item(archive.get(), "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_t top = plist_new_dict();
    plist_dict_set_item(top, "root", plist_new_uid(rootIndex));
    plist_dict_set_item(archive.get(), "$top", top);
    plist_dict_set_item(archive.get(), "$objects", encoder.releaseObjects());
    char* bytes = nullptr;
    uint32_t length = 0;
    // plist_to_bin allocates the binary buffer, which is copied into the data and released with
    // free.
    plist_to_bin(archive.get(), &bytes, &length);
    NSData data(bytes, bytes + length);
    std::free(bytes);
    return data;
}

std::optional<Json> NSKeyedUnarchiver::unarchiveObjectWithData(const NSData& data)
{
    auto archive = platform::propertyListFromData(data);
    if (!archive || !archive->is_object())
        return std::nullopt;
    const Json& plist = *archive;
    // The archive must name NSKeyedArchiver and carry an "$objects" array and a "$top" dictionary
    // with "root"; otherwise there is no value.
    if (!plist.contains("$archiver") || plist["$archiver"] != "NSKeyedArchiver" || !plist.contains("$objects") ||
        !plist["$objects"].is_array() || !plist.contains("$top") || !plist["$top"].is_object() ||
        !plist["$top"].contains("root"))
        return std::nullopt;
    Decoder decoder(plist["$objects"]);
    return decoder.decodeReference(plist["$top"]["root"], 0);
}
