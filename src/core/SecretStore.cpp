#include "src/core/SecretStore.h"

#include "platform/foundation/JsonValues.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/services/Keychain.h"

namespace {

// A value in user defaults that is a secret's text: a text, or a number or truth value
// read as its text the way the configuration's text getters read it.
std::optional<std::string> clearText(const Json& value)
{
    return platform::textValue(value, platform::BooleanText::AsNumber);
}

bool store(const std::string& key, const std::optional<std::string>& value)
{
    const std::string service = SecretStore::service(key);
    if (!value)
        return Keychain::remove(service) || !Keychain::item(service);
    return Keychain::save(KeychainItem{service, key, platform::dataFromString(*value)});
}

}  // namespace

std::string SecretStore::service(const std::string& key)
{
    return NSBundle::mainBundle().bundleIdentifier().value_or("moravi") + ".config." + key;
}

bool SecretStore::migrate(NSUserDefaults& defaults, const std::string& key)
{
    std::optional<std::string> clear = clearText(defaults.objectForKey(key));
    if (!clear)
        return false;
    if (!store(key, clear)) {
        NSLog("SecretStore: %@ cannot move into the keychain; it stays in user defaults", key);
        return false;
    }
    defaults.removeObjectForKey(key);
    return true;
}

std::optional<std::string> SecretStore::read(NSUserDefaults& defaults, const std::string& key)
{
    // A clear value that cannot move is still the latest one: answer it rather than lose it.
    if (std::optional<std::string> clear = clearText(defaults.objectForKey(key)); clear && !migrate(defaults, key))
        return clear;
    std::optional<KeychainItem> item = Keychain::item(service(key));
    if (!item)
        return std::nullopt;
    return platform::stringFromData(item->data);
}

bool SecretStore::write(NSUserDefaults& defaults, const std::string& key, const std::optional<std::string>& value)
{
    if (!defaults.objectForKey(key).is_null())
        defaults.removeObjectForKey(key);
    if (store(key, value))
        return true;
    NSLog("SecretStore: %@ cannot be stored in the keychain", key);
    return false;
}
