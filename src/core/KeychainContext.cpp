/*
 * Keeps one shared KeychainContext behind a mutex and reads the device identifier from the
 * keychain item named by the bundle identifier, or on first need makes it and stores it there.
 */
#include "src/core/KeychainContext.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUUID.h"
#include "platform/services/Keychain.h"

#include <mutex>

namespace {

std::mutex sharedMutex;
std::shared_ptr<KeychainContext> sharedContext;

}  // namespace

std::shared_ptr<KeychainContext> KeychainContext::sharedKeychainContext()
{
    std::lock_guard lock(sharedMutex);
    if (!sharedContext) {
        sharedContext = std::make_shared<KeychainContext>();
    }
    return sharedContext;
}

void KeychainContext::clearResource()
{
    // Holders of the old instance keep it alive; only later callers get a new one.
    std::lock_guard lock(sharedMutex);
    sharedContext.reset();
}

KeychainContext::KeychainContext() : service_(NSBundle::mainBundle().bundleIdentifier().value_or("")) {}

std::string KeychainContext::getUUID()
{
    KeychainItem item = Keychain::item(service_).value_or(KeychainItem{service_, {}, {}});
    if (!item.account.empty()) {
        return item.account;
    }
    item.account = getDeviceUUID();
    // A failed save is only logged: the new identifier is still returned, and the next call,
    // finding none stored, makes another.
    if (!Keychain::save(item)) {
        NSLog("keychain: the device identifier cannot be stored");
    }
    return item.account;
}

std::string KeychainContext::getDeviceUUID() const
{
    return platform::newUUIDString();
}
