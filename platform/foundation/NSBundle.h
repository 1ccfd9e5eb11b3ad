#pragma once
// The application bundle: its resources folder, its Info dictionary (version, identifier,
// executable) and its string table of localised words.
#include "platform/foundation/Json.h"

#include <optional>
#include <string>

class NSBundle {
public:
    // The bundle whose resources are platform::defaultResourceFolder() (unless a test
    // chose another).
    static NSBundle& mainBundle();
    // Points the main bundle at another folder (tests); an empty path goes back to the default.
    static void setMainBundlePath(const std::string& path);

    const std::string& bundlePath() const { return path_; }
    const std::string& resourcePath() const { return path_; }

    // The path of "name.type" in the bundle (type may be empty, or name may carry its
    // extension), or none when no such file exists.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type) const;

    // Info.plist of the bundle; an empty dictionary when it is missing or malformed.
    const Json& infoDictionary() const;
    // The value of a key of the Info dictionary; JSON null when absent.
    Json objectForInfoDictionaryKey(const std::string& key) const;
    // "CFBundleIdentifier", or none.
    std::optional<std::string> bundleIdentifier() const;

    // The word for `key` in the string table `table` ("Localizable" when empty): looked up
    // in the folder of each preferred language ("zh-Hans.lproj"), then "Base.lproj", then
    // the bundle's top folder. Missing everywhere: `value` when not empty, else the key.
    std::string localizedStringForKey(
        const std::string& key, const std::string& value = {}, const std::string& table = {}) const;

private:
    explicit NSBundle(std::string path);
    const Json& stringTable(const std::string& table) const;

    std::string path_;
    mutable std::optional<Json> info_;
    mutable Json tables_ = Json::object();
};

// The word for `key` in the main bundle's Localizable table, or the key itself.
std::string NSLocalizedString(const std::string& key, const std::string& comment = {});
