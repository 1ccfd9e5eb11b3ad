// Utilities: the start-up services (paths, device identifier, update check, indicator).
#include "src/core/Utilities.h"

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/NSUUID.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Sandbox.h"
#include "platform/uikit/UIApplication.h"
#include "src/core/Keys.h"
#include "src/core/WyConfig.h"

// With an empty name this gives the sandbox's documents directory itself; otherwise the name is
// joined with "/", so "pwd.plist" gives the documents path followed by "/pwd.plist".
std::string Utilities::documentsPath(const std::string& name)
{
    std::string documents = Sandbox::documents();
    if (name.empty()) {
        return documents;
    }
    return documents + "/" + name;
}

void Utilities::deletePath(const std::string& path)
{
    auto& manager = NSFileManager::defaultManager();
    // The existence check first means a missing path is skipped without a removal attempt.
    if (manager.fileExistsAtPath(path)) {
        manager.removeItemAtPath(path);
    }
}

std::string Utilities::getDeviceUUID()
{
    // Nothing here keeps the identifier, so whatever the platform call returns is handed straight
    // to the caller.
    return platform::newUUIDString();
}

void Utilities::resetLocalCacheWhenUpdated()
{
    Json version = NSBundle::mainBundle().objectForInfoDictionaryKey("CFBundleShortVersionString");
    auto& defaults = NSUserDefaults::standardUserDefaults();
    Json stored = defaults.objectForKey(DefaultsKey::BundleVersion);
    // Returns early only when the bundle's short version is a string and equals the stored one; a
    // first launch with nothing stored, or a missing version, falls through to the reset.
    if (version.is_string() && stored == version) {
        return;
    }
    // Clears the cached file and counters first, then records the current version so the next
    // launch with it returns early, and last resets the configuration.
    deletePath(documentsPath("pwd.plist"));
    defaults.removeObjectForKey(DefaultsKey::LaunchTimes);
    defaults.removeObjectForKey(DefaultsKey::t_req_cache);
    defaults.setBool(false, DefaultsKey::isUpdate);
    defaults.setObject(version, DefaultsKey::BundleVersion);
    WyConfig::currentConfig().rese();
}

void Utilities::showNetworkActivityIndicator()
{
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(true);
}

void Utilities::hideNetworkActivityIndicator()
{
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(false);
}

bool Utilities::isValidArray(const Json& value)
{
    // True only for a JSON array with at least one element; null, an object or [] give false.
    return value.is_array() && !value.empty();
}
