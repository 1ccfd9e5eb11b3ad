/*
 * Holds one shared preferences store, made on first use for the current sandbox home. Lookups go
 * through three layers: values set by the app, then registered defaults, then a global domain
 * built from the device profile. Only the app's values are written, as a binary property list in
 * the Library/Preferences folder, named after the bundle identifier. A change marks the store
 * dirty and queues one zero-delay run-loop timer that calls synchronize, and further changes
 * before it fires share that write. An exit hook writes whatever is still dirty.
 */
#include "platform/foundation/NSUserDefaults.h"

#include "platform/foundation/SandboxUpkeep.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/JsonValues.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

std::unique_ptr<NSUserDefaults>& sharedInstance()
{
    // Held through a pointer so resetStandardUserDefaults can destroy the store and the next
    // access can build a fresh one.
    static std::unique_ptr<NSUserDefaults> instance;
    return instance;
}

std::string preferencesFile()
{
    // Without a bundle identifier the file is named "moravi.plist".
    std::string id = NSBundle::mainBundle().bundleIdentifier().value_or("moravi");
    return Sandbox::library() + "/Preferences/" + id + ".plist";
}

const Json& globalDomain()
{
    // Rebuilt on every call from the current device profile, so a changed profile shows on the
    // next lookup; the static only keeps the returned reference valid.
    static Json domain;
    const DeviceProfile& device = DeviceProfile::current();
    domain = {{"AppleLanguages", device.preferredLanguages}, {"AppleLocale", device.localeIdentifier}};
    return domain;
}

}  // namespace

NSUserDefaults& NSUserDefaults::standardUserDefaults()
{
    auto& instance = sharedInstance();
    // The comma expression registers saveAtExit once, on the first call, after sharedInstance's
    // static has been built.
    static bool registered = (std::atexit(saveAtExit), true);
    (void)registered;
    // A new sandbox (a new test, another home) holds other defaults.
    if (instance && instance->sandbox_ != Sandbox::home())
        resetStandardUserDefaults();
    if (!instance) {
        instance.reset(new NSUserDefaults(preferencesFile()));
        instance->load();
    }
    return *instance;
}

void NSUserDefaults::resetStandardUserDefaults()
{
    auto& instance = sharedInstance();
    // The pending save captures this, so it is cancelled before the store it would write is
    // destroyed.
    if (instance && instance->saveTimer_)
        RunLoop::main().cancelTimer(instance->saveTimer_);
    instance.reset();
}

NSUserDefaults::NSUserDefaults(std::string path) : path_(std::move(path)), sandbox_(Sandbox::home()) {}

void NSUserDefaults::load()
{
    std::error_code ec;
    // A missing file is the normal first-run case: the store starts empty with nothing logged.
    if (!std::filesystem::exists(path_, ec))
        return;
    auto stored = platform::dictionaryWithContentsOfFile(path_);
    if (!stored) {
        NSLog("NSUserDefaults: cannot read %@; starting empty", path_);
        // After an unreadable file is logged and passed to setAsideUnreadableFile, the store
        // starts with no values.
        platform::setAsideUnreadableFile(path_);
        return;
    }
    values_ = std::move(*stored);
}

const Json* NSUserDefaults::find(const std::string& key) const
{
    // The order sets precedence: a key set by the app hides a registered default of the same key,
    // which hides the global domain.
    for (const Json* domain : {&values_, &registered_, &globalDomain()}) {
        auto found = domain->find(key);
        if (found != domain->end())
            return &*found;
    }
    return nullptr;
}

Json NSUserDefaults::objectForKey(const std::string& key) const
{
    const Json* value = find(key);
    return value ? *value : Json(nullptr);
}

std::optional<std::string> NSUserDefaults::stringForKey(const std::string& key) const
{
    const Json* value = find(key);
    // Numbers and booleans are returned as their text description; arrays, dictionaries, data and
    // null give none.
    if (!value || !(value->is_string() || value->is_number() || value->is_boolean()))
        return std::nullopt;
    return platform::description(*value);
}

std::int64_t NSUserDefaults::integerForKey(const std::string& key) const
{
    const Json* value = find(key);
    // A missing key gives 0; a present value's conversion is left to platform::integerValue.
    return value ? platform::integerValue(*value) : 0;
}

double NSUserDefaults::doubleForKey(const std::string& key) const
{
    const Json* value = find(key);
    return value ? platform::doubleValue(*value) : 0;
}

bool NSUserDefaults::boolForKey(const std::string& key) const
{
    const Json* value = find(key);
    // A missing key gives false.
    return value && platform::boolValue(*value);
}

std::optional<NSData> NSUserDefaults::dataForKey(const std::string& key) const
{
    const Json* value = find(key);
    return value ? platform::dataFromJson(*value) : std::nullopt;
}

std::optional<Json> NSUserDefaults::arrayForKey(const std::string& key) const
{
    const Json* value = find(key);
    if (!value || !value->is_array())
        return std::nullopt;
    return *value;
}

std::optional<Json> NSUserDefaults::dictionaryForKey(const std::string& key) const
{
    const Json* value = find(key);
    if (!value || !value->is_object())
        return std::nullopt;
    return *value;
}

bool NSUserDefaults::setObject(const Json& value, const std::string& key)
{
    // Setting null removes the key and counts as success.
    if (value.is_null()) {
        removeObjectForKey(key);
        return true;
    }
    // The value is encoded as a binary property list and the bytes are thrown away; a value that
    // cannot be encoded is refused and nothing changes.
    if (!platform::dataFromPropertyList(value, platform::PropertyListFormat::binary)) {
        NSLog("NSUserDefaults: attempt to insert non-property list object %@ for key %@", value, key);
        return false;
    }
    values_[key] = value;
    changed();
    return true;
}

void NSUserDefaults::setInteger(std::int64_t value, const std::string& key)
{
    setObject(Json(value), key);
}

void NSUserDefaults::setDouble(double value, const std::string& key)
{
    setObject(Json(value), key);
}

void NSUserDefaults::setBool(bool value, const std::string& key)
{
    setObject(Json(value), key);
}

void NSUserDefaults::removeObjectForKey(const std::string& key)
{
    // Only removing a key that was present marks the store changed.
    if (values_.erase(key))
        changed();
}

void NSUserDefaults::registerDefaults(const Json& dictionary)
{
    if (!dictionary.is_object())
        return;
    // A later registration of the same key replaces an earlier one; registered values stay in
    // memory and are never written.
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
        registered_[it.key()] = it.value();
}

Json NSUserDefaults::dictionaryRepresentation() const
{
    // Starts from the app's values so they win; the lower layers only fill keys still missing.
    Json all = values_;
    for (const Json* domain : {&registered_, &globalDomain()})
        for (auto it = domain->begin(); it != domain->end(); ++it)
            if (!all.contains(it.key()))
                all[it.key()] = it.value();
    return all;
}

void NSUserDefaults::changed()
{
    dirty_ = true;
    RunLoop& loop = RunLoop::main();
    // If the timer id has already fired or been cancelled, a new write is queued.
    if (saveTimer_ && loop.hasTimer(saveTimer_))
        return;  // a write is already on its way and will carry this change too
    // A zero delay runs the write on a later run-loop pass, after the current code returns, so a
    // burst of changes becomes one write.
    saveTimer_ = loop.addTimer(0, [this] {
        // Cleared before writing so a change made during synchronize queues its own write.
        saveTimer_ = 0;
        synchronize();
    });
}

void NSUserDefaults::saveAtExit()
{
    // Runs before the shared instance's static is destroyed (that static was made first).
    // Quietly: the logger may already be gone. A test's sandbox is removed by now, and a
    // removed sandbox must stay removed.
    auto& instance = sharedInstance();
    std::error_code ec;
    // Writes directly, without synchronize's folder creation and logging, and only when something
    // is unsaved.
    if (instance && instance->dirty_ && std::filesystem::is_directory(instance->sandbox_ + "/Library", ec))
        platform::writePropertyListToFile(
            instance->values_, instance->path_, true, platform::PropertyListFormat::binary);
}

bool NSUserDefaults::synchronize()
{
    // With nothing changed, this reports success without writing.
    if (!dirty_)
        return true;
    try {
        // Creates the Preferences folder if it does not exist yet.
        Sandbox::createPrivateFolder(std::filesystem::path(path_).parent_path().string());
    } catch (const std::filesystem::filesystem_error&) {
        // the write below fails and says so
    }
    if (!platform::writePropertyListToFile(values_, path_, true, platform::PropertyListFormat::binary)) {
        NSLog("NSUserDefaults: cannot write %@", path_);
        return false;
    }
    // The store stays dirty after a failed write, so the next change or the exit hook tries again.
    dirty_ = false;
    return true;
}
