/*
 * Models the application bundle as a folder path: one lazily built main bundle, resource lookup by
 * file name, a cached Info.plist dictionary and per-table caches of localised words merged across
 * language folders. Both caches are mutable members, so const readers fill them on first use and
 * later calls reuse them.
 */
#include "platform/foundation/NSBundle.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/InstalledData.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringsFile.h"

#include <filesystem>
#include <memory>

namespace {

std::unique_ptr<NSBundle>& mainInstance()
{
    static std::unique_ptr<NSBundle> bundle;
    return bundle;
}

std::string& chosenPath()
{
    static std::string path;
    return path;
}

bool isFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

NSBundle::NSBundle(std::string path) : path_(std::move(path)) {}

NSBundle& NSBundle::mainBundle()
{
    auto& bundle = mainInstance();
    // Built on first use from the path a test chose, or from the default resource folder when none
    // was chosen.
    if (!bundle)
        bundle.reset(new NSBundle(chosenPath().empty() ? platform::defaultResourceFolder() : chosenPath()));
    return *bundle;
}

void NSBundle::setMainBundlePath(const std::string& path)
{
    chosenPath() = path;
    // Dropping the instance makes the next mainBundle call build a bundle at the new path.
    mainInstance().reset();
}

std::optional<std::string> NSBundle::pathForResource(const std::string& name, const std::string& type) const
{
    if (name.empty() && type.empty())
        return std::nullopt;
    std::string file = name;
    // Type "png" and ".png" both give name.png; an empty type leaves the name as it is.
    if (!type.empty())
        file += (type.front() == '.' ? "" : ".") + type;
    std::string path = path_ + "/" + file;
    // Only a regular file counts, so a folder of that name answers none.
    if (!isFile(path))
        return std::nullopt;
    return path;
}

const Json& NSBundle::infoDictionary() const
{
    // Read once; a missing or malformed file is cached as an empty dictionary and not read again.
    if (!info_)
        info_ = platform::dictionaryWithContentsOfFile(path_ + "/Info.plist").value_or(Json::object());
    return *info_;
}

Json NSBundle::objectForInfoDictionaryKey(const std::string& key) const
{
    const Json& info = infoDictionary();
    auto found = info.find(key);
    return found == info.end() ? Json(nullptr) : *found;
}

std::optional<std::string> NSBundle::bundleIdentifier() const
{
    Json id = objectForInfoDictionaryKey("CFBundleIdentifier");
    if (!id.is_string())
        return std::nullopt;
    return id.get<std::string>();
}

const Json& NSBundle::stringTable(const std::string& table) const
{
    auto found = tables_.find(table);
    if (found != tables_.end())
        return *found;
    // Later folders only fill in words the earlier ones lack.
    std::vector<std::string> folders;
    for (const auto& language : DeviceProfile::current().preferredLanguages)
        folders.push_back(path_ + "/" + language + ".lproj");
    folders.push_back(path_ + "/Base.lproj");
    folders.push_back(path_);
    Json words = Json::object();
    for (const auto& folder : folders) {
        auto data = platform::dataWithContentsOfFile(folder + "/" + table + ".strings");
        if (!data)
            continue;
        auto parsed = platform::parseStringsTable(*data);
        if (!parsed)
            continue;
        // The first folder wins: when en.lproj has OK and Base.lproj has OK and Cancel, OK comes
        // from en.lproj and Cancel from Base.lproj.
        for (auto& [key, value] : parsed->items())
            if (!words.contains(key))
                words[key] = value;
    }
    // Cached even when empty, so a table with no files is searched only once per bundle.
    return tables_[table] = std::move(words);
}

std::string NSBundle::localizedStringForKey(
    const std::string& key, const std::string& value, const std::string& table) const
{
    const Json& words = stringTable(table.empty() ? "Localizable" : table);
    auto found = words.find(key);
    if (found != words.end())
        return found->get<std::string>();
    return value.empty() ? key : value;
}

std::string NSLocalizedString(const std::string& key, const std::string& comment)
{
    return NSBundle::mainBundle().localizedStringForKey(key);
}
